// A recording played back in the windows, for a person to watch: each input at the round it was
// recorded at, after a pause; the boxes open on screen and the `ok` lines answer them. The
// expectations are checked as the console checks them, and the first line where the game goes
// another way stops the replay with a box that names it. The exit status is the console's: an
// expectation that fails stops the replay on screen, and the console, which goes on past a FAIL
// line, plays the whole recording headless to say whether it ends in more FAIL lines (1) or an
// error (2). Standard output gets what the console would print last: the line that stopped the
// replay, then the console's "N passed, M failed" (the whole recording's after a FAIL line, the
// lines so far after an error). The viewer's own clicks and keys do not reach the game
// meanwhile.
#pragma once

#include "tools/script/console.hpp"

#include <QBasicTimer>
#include <QMessageBox>
#include <QObject>
#include <QString>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace zarnith {

class DesktopHost;

class Replayer : public QObject {
    Q_OBJECT

public:
    // About half a second between two inputs at speed 1; the rounds between them run at the
    // game's own pace of one a millisecond, `speed` of them a millisecond above 1, however
    // many `tick` lines they are written in: a beat of the clock runs `speed` rounds, from one
    // `tick` line on into the next.
    static constexpr int pauseMs = 500;

    Replayer(DesktopHost& host, std::vector<std::string> lines, double speed,
             QObject* parent = nullptr);
    ~Replayer() override;

    // Reads a recording; false with the reason when it cannot be read.
    static bool read(const QString& path, std::vector<std::string>& lines, QString& error);

    // Starts the host's run and plays the recording over it; the host's own clock stays off,
    // so every round is one of the recording's.
    void start();

    bool done() const { return done_; }
    script::ExitStatus status() const { return status_; }
    // What the console said about the line that stopped the replay; empty while all holds.
    const QString& report() const { return report_; }
    // The beats of the clock that the `tick` lines have waited for so far.
    std::uint64_t beats() const { return beats_; }

signals:
    // The replay is over (the box that tells why has been answered, if there was one).
    void finished(int status);

protected:
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Carries out lines until one has to wait: for its pause, its rounds or the end.
    void advance();
    // Runs the rounds of the `tick` line under way that the beat has left; false when some
    // remain for the next beat.
    bool runRounds();
    // How a replay that stops ends: the exit status, and the "N passed, M failed" line printed
    // after the line that stopped it.
    struct Verdict {
        script::ExitStatus status;
        QString summary;
    };
    // The whole recording's, played in the console, which goes on past a FAIL line.
    Verdict consoleVerdict() const;
    // The lines carried out so far, ending with this status.
    Verdict verdictSoFar(script::ExitStatus status);
    // One line through the console; false when it stopped the replay.
    bool perform(std::uint64_t number, const std::string& line);
    // `load FILE`: the run goes on from the saved game.
    bool load(std::uint64_t number, const std::string& path);
    bool goBack(std::uint64_t number, const std::string& point);
    // Answers the innermost box on screen, as the player did.
    bool answer(std::uint64_t number);
    void stop(const QString& report, const Verdict& verdict);
    // A box of the replay's own, which ends it once answered.
    void tell(QMessageBox::Icon icon, const QString& text);
    void complete();
    void finish();

    DesktopHost& host_;
    std::vector<std::string> lines_;
    std::ostringstream out_;
    script::Console console_;
    std::size_t next_ = 0;         // the next line to carry out
    std::uint64_t roundsLeft_ = 0; // of the `tick` line under way
    int beatRoundsLeft_ = 0;       // of the beat under way
    std::uint64_t beats_ = 0;
    bool paused_ = false; // the pause before the next input is over
    int pause_;
    int roundsPerBeat_;
    QBasicTimer beat_; // the rounds of a `tick` line
    QBasicTimer wait_; // the pause before an input
    bool done_ = false;
    script::ExitStatus status_ = script::ExitStatus::Held;
    QString report_;
};

} // namespace zarnith
