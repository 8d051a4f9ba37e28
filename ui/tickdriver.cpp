/*
 * Repeats the round on a timer that wake() starts, a round returning false halts until the next
 * wake(), and stop() ends for good.
 */
#include "tickdriver.h"

#include <QTimerEvent>

namespace zarnith {

namespace {
constexpr int intervalMs = 1;
}

TickDriver::TickDriver(Round round, QObject* parent) : QObject(parent), round_(std::move(round)) {}

TickDriver::~TickDriver() = default;

void TickDriver::wake() {
    // Starting an active timer again would restart its interval, so frequent wakes could hold back
    // the next round.
    if (!stopped_ && !clock_.isActive())
        clock_.start(intervalMs, Qt::PreciseTimer, this);
}

void TickDriver::stop() {
    stopped_ = true;
    clock_.stop();
}

void TickDriver::timerEvent(QTimerEvent* event) {
    if (event->timerId() != clock_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    if (!round_())
        clock_.stop();
}

} // namespace zarnith
