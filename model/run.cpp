#include "model/run.hpp"

#include <cassert>
#include <stdexcept>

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
    }
    return "refused";
}

Run::Run(Host& host, ScreenFactory factory) : host_(host), factory_(std::move(factory)) {}

Run::~Run() = default;

void Run::start() {
    Screen& start = screen(ScreenId::Start);
    start.load();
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

Refusal Run::clickable(const Control& control) const {
    if (!boxes_.empty())
        return Refusal::BoxOpen;
    if (ended_)
        return Refusal::Ended;
    if (!control.screen().visible())
        return Refusal::NotShown;
    if (!control.reachable())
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

Refusal Run::command(Control& control) {
    if (control.kind() != Kind::Button && control.kind() != Kind::MenuItem)
        return Refusal::WrongKind;
    if (!boxes_.empty())
        return Refusal::BoxOpen;
    if (ended_)
        return Refusal::Ended;
    dispatch(control, control.click_);
    return Refusal::None;
}

Refusal Run::moveFocus(Control& control) {
    if (const Refusal refusal = clickable(control); refusal != Refusal::None)
        return refusal;
    if (!control.takesFocus())
        return Refusal::WrongKind;
    focusOn(&control);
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

void Run::dispatch(Control& control, const Handler& handler) {
    if (ended_ || !handler)
        return;
    struct Running {
        Run& run;
        Control& control;
        Running(Run& r, Control& c) : run(r), control(c) {
            run.handlers_.push_back(&control);
            control.busy_ = true;
        }
        ~Running() {
            control.busy_ = false;
            run.handlers_.pop_back();
        }
    } running(*this, control);
    handler();
}

bool Run::tick() {
    if (ended_)
        return false;
    const std::uint64_t before = revision_;
    const std::uint64_t round = ++round_;
    // Only timers that were running when the round began tick in it.
    const auto due = [round](const Timer& timer) {
        return timer.enabled() && !timer.busy_ && timer.startedRound_ < round;
    };
    if (ticking_.size() == depth_)
        ticking_.emplace_back();
    std::vector<Timer*>& ticking = ticking_[depth_];
    ticking.clear();
    struct Deeper {
        std::size_t& depth;
        explicit Deeper(std::size_t& d) : depth(d) { ++depth; }
        ~Deeper() { --depth; }
    } deeper(depth_);
    for (Screen* screen : created_) {
        for (Timer* timer : screen->timers()) {
            if (due(*timer))
                ticking.push_back(timer);
        }
    }
    for (Timer* timer : ticking) {
        if (ended_)
            break;
        if (due(*timer))
            dispatch(*timer, timer->timer_);
    }
    return revision_ != before;
}

void Run::messageBox(std::string_view text, Icon icon, std::string_view title) {
    if (ended_)
        return;
    Box box{std::string(text), icon, std::string(title.empty() ? applicationTitle : title),
            nullptr};
    if (!handlers_.empty() && handlers_.back()->kind() == Kind::Timer)
        box.opener = static_cast<const Timer*>(handlers_.back());
    boxes_.push_back(box);
    changed();
    host_.waitOnBox(*this, box);
    boxes_.pop_back();
    changed();
}

void Run::end() {
    if (ended_)
        return;
    ended_ = true;
    for (Screen* screen : created_)
        screen->hide();
    changed();
    host_.runEnded();
}

} // namespace zarnith
