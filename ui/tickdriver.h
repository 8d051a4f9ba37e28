// The clock of the game's timers: one tick round about every millisecond while something changes.
#pragma once

#include <QBasicTimer>
#include <QObject>

#include <functional>

namespace zarnith {

// Runs rounds at a 1 ms cadence. A round that reports no change proves that the next one would
// change nothing either, so the driver then falls idle until wake() (an input or an answered
// box). Message boxes wait without blocking, so this one clock carries every round.
class TickDriver : public QObject {
    Q_OBJECT

public:
    using Round = std::function<bool()>; // runs one round; returns whether it changed anything

    explicit TickDriver(Round round, QObject* parent = nullptr);
    ~TickDriver() override;

    void wake();
    void stop();
    bool isTicking() const { return clock_.isActive(); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    Round round_;
    QBasicTimer clock_;
    bool stopped_ = false;
};

} // namespace zarnith
