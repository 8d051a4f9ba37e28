#include "model/run.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace zarnith {

std::string_view iconName(Icon icon) {
    switch (icon) {
    case Icon::None:
        return "none";
    case Icon::Error:
        return "error";
    case Icon::Warning:
        return "warning";
    case Icon::Information:
        return "information";
    }
    return "none";
}

std::string_view refusalText(Refusal refusal) {
    switch (refusal) {
    case Refusal::None:
        return "handled";
    case Refusal::BoxOpen:
        return "a message box is open";
    case Refusal::Ended:
        return "the run has ended";
    case Refusal::NotShown:
        return "its screen is not shown";
    case Refusal::Unreachable:
        return "it is disabled or hidden";
    case Refusal::WrongKind:
        return "it takes no such event";
    case Refusal::NoBox:
        return "no message box is open";
    }
    return "refused";
}

Run::Run(Host& host, ScreenFactory factory) : host_(host), factory_(std::move(factory)) {}

Run::~Run() {
    // The handlers still waiting on boxes are dropped before the screens they belong to.
    waiting_.clear();
}

void Run::start() {
    Screen& start = screen(ScreenId::Start);
    ++depth_;
    Task task = begin(start);
    --depth_;
    hold(nullptr, std::move(task));
    dropWaiting();
}

Task Run::begin(Screen& start) {
    co_await start.load();
    if (!ended_)
        start.show();
}

Screen& Run::screen(ScreenId id) {
    auto& slot = screens_[static_cast<std::size_t>(id)];
    if (!slot) {
        auto made = factory_(id, *this);
        if (!made || made->id() != id)
            throw std::logic_error("the screen factory made no screen " +
                                   std::string(screenName(id)));
        slot = std::move(made);
        created_.push_back(slot.get());
        slot->finishCreation();
        timers_.insert(timers_.end(), slot->timers().begin(), slot->timers().end());
        changed();
        host_.screenCreated(*slot);
    }
    return *slot;
}

Screen* Run::existing(std::string_view name) const {
    for (const auto& screen : screens_) {
        if (screen && screen->name() == name)
            return screen.get();
    }
    return nullptr;
}

Screen* Run::shown() const {
    for (Screen* screen : created_) {
        if (screen->visible())
            return screen;
    }
    return nullptr;
}

Refusal Run::reachable(const Screen& screen) const {
    if (!boxes_.empty())
        return Refusal::BoxOpen;
    if (ended_)
        return Refusal::Ended;
    if (!screen.visible())
        return Refusal::NotShown;
    return Refusal::None;
}

Refusal Run::clickable(const Control& control) const {
    if (const Refusal refusal = reachable(control.screen()); refusal != Refusal::None)
        return refusal;
    if (!control.reachable() || !control.screen().accepts(&control))
        return Refusal::Unreachable;
    return Refusal::None;
}

Refusal Run::click(Control& control) {
    const Kind kind = control.kind();
    if (kind != Kind::Button && kind != Kind::Option && kind != Kind::MenuItem)
        return Refusal::WrongKind;
    if (const Refusal refusal = clickable(control); refusal != Refusal::None)
        return refusal;
    if (kind != Kind::MenuItem && control.screen().focused_ != &control) {
        control.screen().focused_ = &control;
        changed();
    }
    if (kind == Kind::Option)
        control.writeSelected(true);
    dispatch(control, control.click_);
    return Refusal::None;
}

Refusal Run::doubleClick(Control& control) {
    if (control.kind() != Kind::Option)
        return Refusal::WrongKind;
    if (const Refusal refusal = click(control); refusal != Refusal::None)
        return refusal;
    // The second half of a double click reaches the control only if the click left it there.
    secondClick(control);
    return Refusal::None;
}

Refusal Run::secondClick(Control& control) {
    if (control.kind() != Kind::Option)
        return Refusal::WrongKind;
    if (const Refusal refusal = clickable(control); refusal != Refusal::None)
        return refusal;
    dispatch(control, control.dblClick_);
    return Refusal::None;
}

Refusal Run::closable(const Screen& screen) const {
    if (const Refusal refusal = reachable(screen); refusal != Refusal::None)
        return refusal;
    if (!screen.accepts(nullptr))
        return Refusal::Unreachable;
    return Refusal::None;
}

Refusal Run::close(Screen& screen) {
    if (const Refusal refusal = closable(screen); refusal != Refusal::None)
        return refusal;
    if (Control* command = screen.closeCommand())
        dispatch(*command, command->click_);
    return Refusal::None;
}

Refusal Run::dismiss() {
    if (boxes_.empty())
        return ended_ ? Refusal::Ended : Refusal::NoBox;
    Held held = held_.back(); // not const: older libc++ resumes through a non-const handle
    boxes_.pop_back();
    held_.pop_back();
    changed();
    Control* outer = std::exchange(running_, held.control);
    ++depth_;
    held.resume.resume();
    --depth_;
    running_ = outer;
    // The handler has finished now, or it waits on its next box.
    const auto at = std::find_if(waiting_.begin(), waiting_.end(),
                                 [&](const Waiting& w) { return w.control == held.control; });
    if (at != waiting_.end() && at->task.done()) {
        Task finished = std::move(at->task);
        waiting_.erase(at);
        if (held.control != nullptr)
            held.control->busy_ = false;
        finished.rethrow();
    }
    dropWaiting();
    return Refusal::None;
}

void Run::focusOn(Control* control) {
    if (control == nullptr)
        return;
    Screen& screen = control->screen();
    if (screen.focused_ != control) {
        screen.focused_ = control;
        changed();
    }
    if (control->kind() == Kind::Option && !control->selected()) {
        control->writeSelected(true);
        dispatch(*control, control->click_);
    }
}

// A handler never runs inside itself: a timer waiting on its box drops its ticks, and no other
// event reaches a control whose handler still runs.
void Run::dispatch(Control& control, const Handler& handler) {
    if (ended_ || !handler || control.busy_)
        return;
    struct Running {
        Run& run;
        Control& control;
        Control* outer;
        Running(Run& r, Control& c) : run(r), control(c), outer(std::exchange(r.running_, &c)) {
            ++run.depth_;
            control.busy_ = true;
        }
        ~Running() {
            --run.depth_;
            run.running_ = outer;
        }
    };
    Task task;
    {
        Running running(*this, control);
        try {
            task = handler();
        } catch (...) {
            control.busy_ = false;
            throw;
        }
    }
    hold(&control, std::move(task));
    dropWaiting();
}

void Run::hold(Control* control, Task task) {
    if (task.done()) {
        if (control != nullptr)
            control->busy_ = false;
        task.rethrow();
        return;
    }
    waiting_.push_back({control, std::move(task)});
}

void Run::openBox(Box box, co::handle<> waiting) {
    // After the end of the run a handler that asks for a box waits for ever; it is dropped.
    if (ended_)
        return;
    box.serial = ++boxesOpened_;
    boxes_.push_back(std::move(box));
    held_.push_back({waiting, running_});
    changed();
    host_.boxOpened(boxes_.back());
}

Run::BoxWait Run::messageBox(std::string_view text, Icon icon, std::string_view title) {
    return BoxWait(
        *this, Box{std::string(text), icon, std::string(title.empty() ? applicationTitle : title)});
}

void Run::dropWaiting() {
    if (!ended_ || depth_ > 0 || waiting_.empty())
        return;
    std::vector<Waiting> dropped;
    dropped.swap(waiting_);
    for (Waiting& w : dropped) {
        if (w.control != nullptr)
            w.control->busy_ = false;
    }
}

bool Run::tick() {
    if (ended_)
        return false;
    if (inRound_)
        throw std::logic_error("a tick round cannot run inside another");
    const std::uint64_t before = revision_;
    const std::uint64_t round = ++round_;
    // Only timers that were running when the round began tick in it.
    const auto due = [round](const Timer& timer) {
        return timer.enabled() && !timer.busy_ && timer.startedRound_ < round;
    };
    inRound_ = true;
    ticking_.clear();
    for (Timer* timer : timers_) {
        if (due(*timer))
            ticking_.push_back(timer);
    }
    try {
        for (Timer* timer : ticking_) {
            if (ended_)
                break;
            if (due(*timer))
                dispatch(*timer, timer->timer_);
        }
    } catch (...) {
        inRound_ = false;
        throw;
    }
    inRound_ = false;
    if (revision_ == before) {
        quiet_ = true;
        quietAt_ = revision_;
    }
    return revision_ != before;
}

void Run::end() {
    if (ended_)
        return;
    ended_ = true;
    for (Screen* screen : created_)
        screen->hide();
    boxes_.clear();
    held_.clear();
    changed();
    host_.runEnded();
    dropWaiting();
}

} // namespace zarnith
