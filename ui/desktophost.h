// The desktop host of a run: a window for every screen, real message boxes, and the clock that
// keeps the game's timers ticking.
#pragma once

#include "model/run.hpp"
#include "tickdriver.h"

#include <QObject>

#include <array>
#include <memory>

namespace zarnith {

class ScreenWindow;

class DesktopHost : public QObject, public Host {
    Q_OBJECT

public:
    explicit DesktopHost(QObject* parent = nullptr);
    ~DesktopHost() override;

    // Starts the run: the greeting box, then the start screen.
    void start();

    Run& run() { return *run_; }
    TickDriver& driver() { return driver_; }
    // The window of a screen, once the screen exists.
    ScreenWindow* window(ScreenId id) const { return windows_[static_cast<std::size_t>(id)].get(); }

    // Host
    void waitOnBox(Run& run, const Box& box) override;
    void screenCreated(Screen& screen) override;
    void runEnded() override;

signals:
    // The run is over: the program may quit.
    void finished();

private:
    void clicked(Control& control);
    void doubleClicked(Control& control);
    void focusMoved(Control& control);
    void closeRequested();
    // After a player's event: show what changed and let the clock run again.
    void afterInput();
    bool round();
    // Brings every window in line with the model.
    void sync();
    QWidget* shownWindow() const;

    std::unique_ptr<Run> run_;
    TickDriver driver_;
    std::array<std::unique_ptr<ScreenWindow>, screenCount> windows_;
    std::uint64_t synced_ = 0;
};

} // namespace zarnith
