// The desktop host of a run: a window for every screen, message boxes that wait without
// blocking, and the clock that keeps the game's timers ticking. It only forwards the player's
// input to the run and draws what the run holds.
#pragma once

#include "boxfocus.h"
#include "clickguard.h"
#include "model/run.hpp"
#include "screens/access.hpp"
#include "tickdriver.h"
#include "tools/script/recording.hpp"
#include "windowplacement.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <memory>
#include <vector>

namespace zarnith {

class MessageBox;
class ScreenWindow;
struct Snapshot;

class DesktopHost : public QObject, public Host {
    Q_OBJECT

public:
    explicit DesktopHost(QObject* parent = nullptr);
    ~DesktopHost() override;

    // Starts the run: the greeting box, then the start screen once it has been answered.
    void start();

    Run& run() { return *run_; }
    TickDriver& driver() { return driver_; }
    // The player's inputs reach the run through the recording, which keeps them.
    script::Recording& recording() { return recording_; }
    // Replaces the run with a fresh one in the snapshot's state, with new windows (see
    // ui/savegames.h); the boxes of the old run are closed unanswered. The recording starts
    // again from the saved game in `file`.
    void restore(const Snapshot& snapshot, const QString& file);

    // The window of a screen, once the screen exists.
    ScreenWindow* window(ScreenId id) const { return windows_[static_cast<std::size_t>(id)].get(); }
    ClickGuard& clickGuard() { return guard_; }
    const ClickGuard& clickGuard() const { return guard_; }

    // View > Readable Colours, on every window; the choice is kept for the next game.
    void setReadableColours(bool readable);
    bool readableColours() const { return readable_; }
    // View > Zoom, on every window and the boxes' font; kept for the next game.
    void setZoom(double factor);

    // Host
    void screenCreated(Screen& screen) override;
    void boxOpened(const Box& box) override;
    void runEnded() override;

    // Brings every window in line with the model.
    void sync();

signals:
    // The run is over: the program may quit.
    void finished();
    // A round has changed nothing: the run is at rest.
    void settled();
    // A screen's window has just been built.
    void windowCreated(zarnith::ScreenWindow* window);
    // The player asks to exit, with Exit or a close box, before the run hears of it.
    void exitRequested();

private:
    void clicked(Control& control);
    void doubleClicked(Control& control);
    void keyPressed(Screen& screen, Key key);
    void closeRequested(Screen& screen);
    void helpRequested(Screen& screen);
    void answered(MessageBox* box);
    // After a player's input: show what changed and let the clock run again.
    void afterInput();
    bool round();
    // The changes of value that a screen reader hears, spoken through the shown window.
    void tellNews();
    QWidget* shownWindow() const;
    std::unique_ptr<Run> run_;
    script::Recording recording_;
    TickDriver driver_;
    std::array<std::unique_ptr<ScreenWindow>, screenCount> windows_;
    std::vector<QPointer<MessageBox>> boxes_; // the open boxes, innermost last, as in the run
    std::uint64_t synced_ = 0;
    ClickGuard guard_;
    BoxFocus boxFocus_; // the keyboard stays with an open box
    Narrator narrator_; // the changes of value that a screen reader hears
    bool readable_ = false;
    WindowPlacement placement_;
};

} // namespace zarnith
