/*
 * Passes hint requests from the host to one worker thread through a single slot, `next_`, which
 * `mutex_` guards together with `busy_` and `stopping_`. The worker sleeps until the slot is
 * filled or the destructor stops it. The answer comes back as a queued call, so `found` runs on
 * this object's thread, where the session and windows are used.
 */
#include "hinter.h"

#include "desktophost.h"
#include "tools/solve/saved_hint.hpp"

#include <QMetaObject>

namespace zarnith {

Hinter::Hinter(DesktopHost& host, QObject* parent)
    : QObject(parent), host_(host), thread_([this] { work(); }) {
    host_.provideHints(
        [this](std::uint64_t serial, const HintState& state) { ask(serial, state); });
}

Hinter::~Hinter() {
    // The host's callback captures `this`, so it is withdrawn first.
    host_.provideHints({});
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        next_.reset();
    }
    wake_.notify_one();
    thread_.join();
}

bool Hinter::working() const {
    const std::lock_guard lock(mutex_);
    return busy_ || next_.has_value();
}

void Hinter::ask(std::uint64_t serial, const HintState& state) {
    {
        const std::lock_guard lock(mutex_);
        next_ = Request{serial, state};
    }
    wake_.notify_one();
}

// The worker's thread: it touches nothing of the game's but the copy it restores.
void Hinter::work() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            // On later rounds the answer is already queued here, so `working` can be false before
            // `found` has run.
            busy_ = false;
            wake_.wait(lock, [this] { return stopping_ || next_.has_value(); });
            if (stopping_)
                return;
            request = std::move(*next_);
            next_.reset();
            busy_ = true;
        }
        // Solved with the mutex free, so `ask` need not wait for it.
        HintAnswer answer = solve::hintForSavedGame(request.state);
        // Back on the thread that draws; dropped if the worker has gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, serial = request.serial, answer = std::move(answer)] { found(serial, answer); },
            Qt::QueuedConnection);
    }
}

void Hinter::found(std::uint64_t serial, const HintAnswer& answer) {
    host_.session().hintFound(serial, answer);
    host_.sync();
}

} // namespace zarnith
