// The clock of the game's timers: one tick round about every millisecond while something changes.
#pragma once

#include <QBasicTimer>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace zarnith {

// Runs rounds at a 1 ms cadence. A round that reports no change proves that the next one would
// change nothing either, so the driver then falls idle until wake() (an input or a box event).
//
// Qt never delivers a timer's event again while that timer's own handler runs, and a message box
// opened inside a round waits in a nested event loop inside that handler. So every open box gets
// a clock of its own: enterBox() starts a new clock that keeps the rounds going inside the box's
// wait, leaveBox() returns to the clock below. Only the innermost clock ticks.
class TickDriver : public QObject {
    Q_OBJECT

public:
    using Round = std::function<bool()>; // runs one round; returns whether it changed anything

    explicit TickDriver(Round round, QObject* parent = nullptr);
    ~TickDriver() override;

    void wake();
    void stop();
    void enterBox();
    void leaveBox();

    bool isTicking() const;
    int boxDepth() const { return static_cast<int>(clocks_.size()) - 1; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void startInnermost();

    Round round_;
    std::vector<std::unique_ptr<QBasicTimer>> clocks_;
    bool stopped_ = false;
};

} // namespace zarnith
