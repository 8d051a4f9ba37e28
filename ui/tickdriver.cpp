#include "tickdriver.h"

#include <QTimerEvent>

namespace zarnith {

namespace {
constexpr int intervalMs = 1;
}

TickDriver::TickDriver(Round round, QObject* parent) : QObject(parent), round_(std::move(round)) {
    clocks_.push_back(std::make_unique<QBasicTimer>());
}

TickDriver::~TickDriver() = default;

void TickDriver::startInnermost() {
    if (!stopped_ && !clocks_.back()->isActive())
        clocks_.back()->start(intervalMs, Qt::PreciseTimer, this);
}

void TickDriver::wake() {
    startInnermost();
}

void TickDriver::stop() {
    stopped_ = true;
    for (auto& clock : clocks_)
        clock->stop();
}

void TickDriver::enterBox() {
    clocks_.back()->stop();
    clocks_.push_back(std::make_unique<QBasicTimer>());
    startInnermost();
}

void TickDriver::leaveBox() {
    if (clocks_.size() <= 1)
        return;
    clocks_.back()->stop();
    clocks_.pop_back();
    startInnermost();
}

bool TickDriver::isTicking() const {
    return clocks_.back()->isActive();
}

void TickDriver::timerEvent(QTimerEvent* event) {
    QBasicTimer* clock = clocks_.back().get();
    if (event->timerId() != clock->timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // The round may open and close boxes; they are balanced by the time it returns, so `clock`
    // is the innermost clock again.
    if (round_())
        startInnermost();
    else
        clocks_.back()->stop();
}

} // namespace zarnith
