#include "replayer.h"

#include "desktophost.h"
#include "messagebox.h"
#include "screens/savegame.hpp"
#include "screenwindow.h"
#include "tools/script/words.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimerEvent>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace zarnith {

namespace {

// The lines that the player's inputs were written as; each waits for its pause.
bool isInput(const std::string& command) {
    return command == "click" || command == "dblclick" || command == "secondclick" ||
           command == "key" || command == "close" || command == "ok";
}

// A bare `tick` is one round and `tick 250` is 250. Anything else, such as `tick -1`, `tick 2x` or
// a number too large for 64 bits, gives nothing, and advance() then hands the line to the console
// to judge.
std::optional<std::uint64_t> roundCount(const std::vector<script::Word>& words) {
    if (words.size() == 1)
        return 1;
    if (words.size() != 2)
        return std::nullopt;
    std::uint64_t count = 0;
    const std::string& text = words[1].text;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return count;
}

// Whether the widget belongs to the game: a screen's window or one of the game's boxes.
bool inGame(const QObject* object) {
    // Events also pass through objects that are not widgets, which are left alone. The replay's
    // own box is a plain QMessageBox, so it does not count as the game's and can be answered.
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (widget == nullptr)
        return false;
    const QWidget* top = widget->window();
    return qobject_cast<const ScreenWindow*>(top) != nullptr ||
           qobject_cast<const MessageBox*>(top) != nullptr;
}

} // namespace

// Speed 4 gives pauses of 125 ms and 4 rounds a beat. Speed 0.2 gives pauses of 2500 ms but still
// one round a beat, since a beat must run at least one. The floor of 0.001 avoids a division by
// zero and bounds the pause at 500000 ms. out_ must be declared before console_, which is built on
// it.
Replayer::Replayer(DesktopHost& host, std::vector<std::string> lines, double speed, QObject* parent)
    : QObject(parent), host_(host), lines_(std::move(lines)), console_(host.run(), out_),
      pause_(static_cast<int>(std::lround(pauseMs / std::max(speed, 0.001)))),
      roundsPerBeat_(std::max(1, static_cast<int>(std::lround(speed)))) {}

Replayer::~Replayer() {
    qApp->removeEventFilter(this);
}

bool Replayer::read(const QString& path, std::vector<std::string>& lines, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    lines.clear();
    while (!file.atEnd()) {
        std::string line = file.readLine().toStdString();
        // Only the line's end is removed; blank lines stay in the list, so that index plus one is
        // the line number given in reports.
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    // A failed read can end the loop as the end of the file does; only the error state tells them
    // apart.
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

void Replayer::start() {
    qApp->installEventFilter(this);
    host_.driver().stop();
    // The recording says which rounds ran between its inputs: none is added.
    host_.session().setPace(Session::Pace::AsGiven);
    // A recording that begins with `load` plays in the saved game's run: no greeting first.
    std::string first;
    for (const std::string& line : lines_) {
        if (script::isBlankOrComment(line))
            continue;
        std::string problem;
        const auto words = script::splitWords(line, problem);
        first = words && !words->empty() ? words->front().text : "";
        break;
    }
    if (first != "load")
        host_.start();
    advance();
}

void Replayer::advance() {
    while (!done_) {
        if (next_ == lines_.size())
            return complete();
        const std::string& line = lines_[next_];
        const std::uint64_t number = next_ + 1;
        std::string problem;
        const auto words = script::splitWords(line, problem);
        const std::string command = words && !words->empty() ? words->front().text : "";
        if (command == "tick") {
            if (const auto rounds = roundCount(*words)) {
                ++next_;
                if (*rounds == 0 || host_.run().ended())
                    continue;
                roundsLeft_ = *rounds;
                if (runRounds())
                    continue;
                beat_.start(1, Qt::PreciseTimer, this);
                return;
            }
        }
        if (isInput(command) && !paused_) {
            wait_.start(pause_, this);
            return;
        }
        paused_ = false;
        ++next_;
        bool goesOn = false;
        if (command == "ok" && words->size() == 1 && !host_.run().boxes().empty())
            goesOn = answer(number);
        else if (command == "load" && words->size() == 2)
            goesOn = load(number, words->back().text);
        else if (command == "goback" && words->size() == 2)
            goesOn = goBack(number, words->back().text);
        else
            goesOn = perform(number, line);
        if (!goesOn)
            return;
    }
}

void Replayer::timerEvent(QTimerEvent* event) {
    if (event->timerId() == wait_.timerId()) {
        // A QBasicTimer repeats until it is stopped, and this pause is wanted once.
        wait_.stop();
        paused_ = true;
        advance();
        return;
    }
    if (event->timerId() != beat_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    ++beats_;
    // At 4 rounds a beat, `tick 1`, `tick 2` and `tick 3` take two beats: the first runs 1, 2 and
    // 1 rounds of them, and the second the 2 that remain, with 2 to spare for the next `tick`.
    beatRoundsLeft_ = roundsPerBeat_;
    if (!runRounds())
        return;
    // Stopped before advance(), which may start the same timer again for another `tick` line.
    beat_.stop();
    advance();
}

// The rounds go through the session, which keeps the game's timeline from them as it would for
// the player (a replay keeps no game, so it writes nothing).
bool Replayer::runRounds() {
    for (; beatRoundsLeft_ > 0 && roundsLeft_ > 0; --beatRoundsLeft_, --roundsLeft_) {
        if (host_.run().ended()) {
            roundsLeft_ = 0;
            break;
        }
        host_.session().tick();
    }
    host_.sync();
    return roundsLeft_ == 0;
}

// The console's "N passed, M failed" is its last line.
Replayer::Verdict Replayer::consoleVerdict() const {
    std::string text;
    for (const std::string& line : lines_)
        text.append(line).append("\n");
    script::TextSource source(std::move(text));
    std::ostringstream said;
    script::Console console(source, said);
    const script::ExitStatus status = console.play();
    const QStringList lines = QString::fromStdString(said.str()).trimmed().split(u'\n');
    return {status, lines.constLast()};
}

Replayer::Verdict Replayer::verdictSoFar(script::ExitStatus status) {
    out_.str({});
    console_.summary();
    return {status, QString::fromStdString(out_.str()).trimmed()};
}

bool Replayer::perform(std::uint64_t number, const std::string& line) {
    const std::uint64_t failed = console_.failed();
    out_.str({});
    const bool carriedOut = console_.perform(number, line);
    host_.sync();
    const QString said = QString::fromStdString(out_.str()).trimmed();
    if (!carriedOut || console_.failed() > failed) {
        stop(said, carriedOut ? consoleVerdict() : verdictSoFar(script::ExitStatus::Error));
        return false;
    }
    if (!said.isEmpty())
        std::printf("%s\n", qPrintable(said));
    return true;
}

// The host replaces its run with the saved game's, with new windows, and the console goes on in
// it.
bool Replayer::load(std::uint64_t number, const std::string& path) {
    std::string problem;
    const auto snapshot = loadGame(path, problem);
    if (!snapshot) {
        stop(QStringLiteral("error line %1: cannot load %2: %3")
                 .arg(number)
                 .arg(QFile::decodeName(path.c_str()), QString::fromStdString(problem)),
             verdictSoFar(script::ExitStatus::Error));
        return false;
    }
    host_.restore(*snapshot, QFile::decodeName(path.c_str()));
    console_.attach(host_.run(), host_.session().timeline());
    return true;
}

// The game went back to a point of its timeline, which the replay's session keeps as the game's
// was, hearing the same rounds: the host goes on in the point's game, and the console with it.
bool Replayer::goBack(std::uint64_t number, const std::string& point) {
    Timeline from;
    std::string problem;
    const auto snapshot =
        script::Console::pointOf(host_.session().timeline(), point, from, problem);
    if (!snapshot) {
        stop(QStringLiteral("error line %1: %2").arg(number).arg(QString::fromStdString(problem)),
             verdictSoFar(script::ExitStatus::Error));
        return false;
    }
    host_.restore(*snapshot, QStringLiteral("point %1").arg(QString::fromStdString(point)), from);
    console_.attach(host_.run(), std::move(from));
    return true;
}

bool Replayer::answer(std::uint64_t number) {
    auto* box = qobject_cast<MessageBox*>(QApplication::activeModalWidget());
    QAbstractButton* ok = box == nullptr ? nullptr : box->button(QMessageBox::Ok);
    if (ok == nullptr) {
        stop(QStringLiteral("error line %1: the box is not on the screen").arg(number),
             verdictSoFar(script::ExitStatus::Error));
        return false;
    }
    ok->click();
    host_.sync();
    return true;
}

void Replayer::stop(const QString& report, const Verdict& verdict) {
    done_ = true;
    status_ = verdict.status;
    report_ = report;
    beat_.stop();
    wait_.stop();
    std::printf("%s\n%s\n", qPrintable(report), qPrintable(verdict.summary));
    std::fflush(stdout);
    tell(QMessageBox::Critical,
         QStringLiteral("The game does not go as recorded; the replay stops here.\n\n%1")
             .arg(report));
}

void Replayer::tell(QMessageBox::Icon icon, const QString& text) {
    auto* box = new QMessageBox(icon, QStringLiteral("Replay"), text, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("replayBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The signal comes however the box is closed, by its button or otherwise, so the replay always
    // gets its ending.
    connect(box, &QDialog::finished, this, &Replayer::finish);
    box->open();
}

void Replayer::complete() {
    done_ = true;
    // Emptied first, so that the summary stands alone in what is printed and shown.
    out_.str({});
    status_ = console_.summary();
    const QString summary = QString::fromStdString(out_.str()).trimmed();
    std::printf("%s\n", qPrintable(summary));
    std::fflush(stdout);
    if (host_.run().ended())
        return finish();
    // A recording of a game that goes on: its last state stays on view until the box is
    // answered.
    tell(QMessageBox::Information, QStringLiteral("The replay is over: %1.").arg(summary));
}

void Replayer::finish() {
    emit finished(static_cast<int>(status_));
}

// While the replay runs, the game's windows and boxes take no input from the viewer; closing a
// screen's window ends the replay at once.
bool Replayer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        return inGame(watched);
    case QEvent::ShortcutOverride:
        // Taken, so that no shortcut of the menus acts; the key press that follows is dropped.
        if (!inGame(watched))
            return false;
        event->accept();
        return true;
    case QEvent::Close:
        // Only the viewer's: the game closes its own boxes as it needs to.
        if (!event->spontaneous() || !inGame(watched))
            return false;
        if (qobject_cast<ScreenWindow*>(watched) != nullptr && !done_) {
            // Keeps a later advance() from carrying out more lines, and a second close from ending
            // the replay twice.
            done_ = true;
            status_ = script::ExitStatus::Failed;
            report_ = QStringLiteral("The replay was stopped at line %1.").arg(next_ + 1);
            std::printf("%s\n", qPrintable(report_));
            std::fflush(stdout);
            finish();
        }
        // A close event starts out accepted, so dropping it alone would still let the window
        // close.
        event->ignore(); // the window stays as it is
        return true;
    default:
        return false;
    }
}

} // namespace zarnith
