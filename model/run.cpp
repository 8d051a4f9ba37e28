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
    open_.clear();
}

namespace {

// Puts a value back as it was at the end of a scope.
template <class T>
struct Restore {
    T& at;
    T before;
    ~Restore() { at = before; }
};

} // namespace

void Run::start() {
    Screen& start = ensure(ScreenId::Start);
    Running running{nullptr};
    Task task;
    {
        const Restore<Running*> outer{running_, std::exchange(running_, &running)};
        task = begin(start);
    }
    hold(running, std::move(task));
}

// The start screen lives as long as the run, which holds this handler while it waits.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task Run::begin(Screen& start) {
    co_await start.load();
    if (!ended_)
        start.show();
}

Screen& Run::ensure(ScreenId id) {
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

void Run::dropNewest() {
    if (created_.empty() || running_ != nullptr || inRound_ || !open_.empty())
        throw std::logic_error("a screen is dropped only between events");
    Screen* newest = created_.back();
    host_.screenDropped(*newest);
    // The timers of the newest screen are the last of the list.
    timers_.resize(timers_.size() - newest->timers().size());
    created_.pop_back();
    screens_[static_cast<std::size_t>(newest->id())].reset();
    changed();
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
    if (!open_.empty())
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

Refusal Run::focus(Control& control) {
    if (const Refusal refusal = clickable(control); refusal != Refusal::None)
        return refusal;
    if (!control.takesFocus())
        return Refusal::WrongKind;
    Screen& screen = control.screen();
    if (screen.focused_ != &control) {
        screen.focused_ = &control;
        changed();
    }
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
    if (open_.empty())
        return ended_ ? Refusal::Ended : Refusal::NoBox;
    OpenBox answered = std::move(open_.back());
    open_.pop_back();
    changed();
    // The handler finishes now, or it waits on its next box.
    Running running{answered.control};
    {
        const Restore<Running*> outer{running_, std::exchange(running_, &running)};
        answered.resume.resume();
    }
    hold(running, std::move(answered.task));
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
    control.busy_ = true;
    Running running{&control};
    Task task;
    try {
        const Restore<Running*> outer{running_, std::exchange(running_, &running)};
        task = handler();
    } catch (...) {
        control.busy_ = false;
        throw;
    }
    hold(running, std::move(task));
}

void Run::hold(const Running& running, Task task) {
    if (!task.done() && running.opened != 0 && !open_.empty() &&
        open_.back().box.serial == running.opened) {
        // It waits on the box it opened, which is the innermost: nothing ran after it opened.
        open_.back().task = std::move(task);
        return;
    }
    if (running.control != nullptr)
        running.control->busy_ = false;
    if (running.opened != 0) {
        // A handler that opened a box and does not wait on it: the part of it that opened the
        // box was dropped without `co_await`, and nothing may resume that part now.
        const auto orphan = std::find_if(open_.begin(), open_.end(), [&](const OpenBox& open) {
            return open.box.serial == running.opened;
        });
        if (orphan != open_.end()) {
            open_.erase(orphan);
            changed();
            throw std::logic_error("a handler opened a message box without waiting on it");
        }
    }
    // It has finished, or the end of the run left it waiting for ever; it goes here.
    task.rethrow();
}

void Run::openBox(Box box, co::handle<> waiting) {
    if (running_ == nullptr)
        throw std::logic_error("a message box opens only in a handler, which waits on it");
    if (running_->opened != 0)
        throw std::logic_error("a handler opened a second message box before the first closed");
    // After the end of the run a handler that asks for a box waits for ever; it is dropped.
    if (ended_)
        return;
    box.serial = ++boxesOpened_;
    running_->opened = box.serial;
    open_.push_back({std::move(box), running_->control, waiting, Task()});
    changed();
    host_.boxOpened(open_.back().box);
}

Run::BoxWait Run::messageBox(std::string_view text, Icon icon, std::string_view title) {
    return BoxWait(*this, Box{std::string(text), icon, std::string(title)});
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
    // The handlers waiting on boxes are dropped, never resumed.
    std::vector<OpenBox> dropped = std::move(open_);
    open_.clear();
    for (OpenBox& open : dropped) {
        if (open.control != nullptr)
            open.control->busy_ = false;
    }
    dropped.clear();
    changed();
    host_.runEnded();
}

} // namespace zarnith
