// The desktop host of a session: a window for every screen of its run, message boxes that wait
// without blocking, the session's questions, and the clock that keeps the game's timers
// ticking. It only forwards the player's input to the session and draws what the run holds.
#pragma once

#include "boxfocus.h"
#include "clickguard.h"
#include "model/run.hpp"
#include "screens/access.hpp"
#include "screens/narrator.hpp"
#include "session/session.hpp"
#include "tickdriver.h"
#include "windowplacement.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zarnith {

class MessageBox;
class QuestionBox;
class ScreenWindow;
struct Snapshot;

class DesktopHost : public QObject, public SessionHost {
    Q_OBJECT

public:
    // A host without storage (a replay, a test) keeps no game and asks nothing.
    explicit DesktopHost(QObject* parent = nullptr, Storage* storage = nullptr);
    ~DesktopHost() override;

    // Starts the run: the greeting box, then the start screen once it has been answered.
    void start();

    Session& session() { return session_; }
    Run& run() { return session_.run(); }
    TickDriver& driver() { return driver_; }
    // The player's inputs reach the run through the session's recording, which keeps them.
    Recording& recording() { return session_.recording(); }
    // Replaces the run with a fresh one in the snapshot's state, with new windows; the boxes
    // of the old run are closed unanswered. The recording starts again from the saved game in
    // `file`.
    void restore(const Snapshot& snapshot, const QString& file);
    // The same, with the timeline given: a replay's game gone back to a point of it.
    void restore(const Snapshot& snapshot, const QString& where, Timeline timeline);
    // The session's open question, if any.
    QuestionBox* question() const { return questions_.empty() ? nullptr : questions_.back(); }

    // The window of a screen, once the screen exists.
    ScreenWindow* window(ScreenId id) const { return windows_[static_cast<std::size_t>(id)].get(); }
    ClickGuard& clickGuard() { return guard_; }
    const ClickGuard& clickGuard() const { return guard_; }

    // The front end's parts of the game's commands (session/commands.hpp): what a command does
    // once the session has let it through, such as Save Game...'s file dialog (Open Game...'s is
    // the dialog of its Another File...); and the worker that works the hint out. A command whose
    // part nobody gives is not offered.
    using Part = std::function<void(std::size_t choice)>;
    void provide(Command command, Part part);
    using HintWorker = std::function<void(std::uint64_t serial, const HintState& state)>;
    void provideHints(HintWorker worker);
    bool offers(Command command) const;

    // View > Readable Colours, on every window; the choice is kept for the next game.
    void setReadableColours(bool readable);
    bool readableColours() const { return readable_; }
    // View > Zoom, on every window and the boxes' font; kept for the next game.
    void setZoom(double factor);

    // Host
    void screenCreated(Screen& screen) override;
    void boxOpened(const Box& box) override;
    void runEnded() override;
    // SessionHost
    void runReplacing() override;
    void runReplaced() override;
    void asked(const Question& question) override;
    void chooseFile() override;
    void withdrawn(const Question& question) override;
    void carryOut(Command command, std::size_t choice) override;
    void workOutHint(std::uint64_t serial, const HintState& state) override;
    void say(const std::string& words) override;

    // Brings every window in line with the model.
    void sync();

signals:
    // The run is over: the program may quit.
    void finished();

private:
    void clicked(Control& control);
    void doubleClicked(Control& control);
    void keyPressed(Screen& screen, Key key);
    void closeRequested(Screen& screen);
    void commandChosen(Command command, std::size_t choice);
    void answered(MessageBox* box);
    // After a player's input: show what changed and let the clock run again.
    void afterInput();
    bool round();
    // News of the other copies of the game: the session hears them.
    void hearOthers();
    // The changes of value that a screen reader hears, spoken through the shown window.
    void tellNews();
    QWidget* shownWindow() const;
    // The available area of the window's screen (the primary screen's without a window).
    static QRect availableArea(const QWidget* window);
    void offerZoomSteps(ScreenWindow& window);

    Session session_;
    TickDriver driver_;
    Storage* storage_ = nullptr;
    QTimer poll_; // hears the other copies of the game where the storage cannot tell
    std::vector<QuestionBox*> questions_;
    std::array<std::unique_ptr<ScreenWindow>, screenCount> windows_;
    std::vector<QPointer<MessageBox>> boxes_; // the open boxes, innermost last, as in the run
    std::uint64_t synced_ = 0;
    ClickGuard guard_;
    BoxFocus boxFocus_; // the keyboard stays with an open box
    Narrator narrator_; // the changes of value that a screen reader hears
    bool readable_ = false;
    WindowPlacement placement_;
    std::array<Part, commandCount> parts_;
    HintWorker hintWorker_;
};

} // namespace zarnith
