// Help > Hint (F2)'s worker on the desktop. The session decides when a hint may be worked out
// and for which state (Session::perform(Command::Hint)); it hands the worker the saved game of a
// game at rest, and the worker works the hint out on a thread of its own (tools/solve), so that
// the windows go on answering clicks and keys meanwhile. The answer goes back to the session,
// which shows it in a box, or asks again when the game has moved on in the meantime. Only the
// latest request is worked out: one that waits is replaced by a later one.
#pragma once

#include "session/hint_request.hpp"

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace zarnith {

class DesktopHost;

class Hinter : public QObject {
    Q_OBJECT

public:
    // Gives the host its hint worker for as long as it lives.
    explicit Hinter(DesktopHost& host, QObject* parent = nullptr);
    // Waits for the hint under way, if any: the solver cannot be stopped half way.
    ~Hinter() override;
    Hinter(const Hinter&) = delete;
    Hinter& operator=(const Hinter&) = delete;

    // Whether a hint is being worked out or waits to be.
    bool working() const;

private:
    struct Request {
        std::uint64_t serial = 0;
        HintState state;
    };
    void ask(std::uint64_t serial, const HintState& state);
    void work();
    void found(std::uint64_t serial, const HintAnswer& answer);

    DesktopHost& host_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Request> next_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_; // last: it starts once the rest is ready
};

} // namespace zarnith
