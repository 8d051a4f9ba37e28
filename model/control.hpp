// Controls: the labels, buttons, option buttons, frames, images, menus and timers of a screen.
// Every game value is a caption or a flag of one of them.
#pragma once

#include "model/look.hpp"
#include "model/task.hpp"
#include "model/text.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace zarnith {

class Screen;
class Run;

// Count is last and names no kind: it is the number of kinds.
enum class Kind : std::uint8_t {
    Label,
    Button,
    Option,
    Frame,
    Image,
    Menu,
    MenuItem,
    Timer,
    Count
};
inline constexpr std::size_t kindCount = static_cast<std::size_t>(Kind::Count);

// The names of each kind: its name (as the web page reads a declaration) and the noun that
// messages use, with its article.
struct KindNames {
    Kind kind;
    std::string_view name;
    std::string_view noun;
};
inline constexpr auto kindNames = std::to_array<KindNames>({
    {Kind::Label, "label", "a label"},
    {Kind::Button, "button", "a button"},
    {Kind::Option, "option", "an option button"},
    {Kind::Frame, "frame", "a frame"},
    {Kind::Image, "image", "an image"},
    {Kind::Menu, "menu", "a menu"},
    {Kind::MenuItem, "menuItem", "a menu item"},
    {Kind::Timer, "timer", "a timer"},
});
static_assert(kindNames.size() == kindCount, "one row per kind");
static_assert([] {
    for (std::size_t i = 0; i < kindNames.size(); ++i) {
        if (static_cast<std::size_t>(kindNames[i].kind) != i)
            return false;
    }
    return true;
}());
constexpr std::string_view kindName(Kind kind) {
    return kindNames[static_cast<std::size_t>(kind)].name;
}
constexpr std::string_view kindNoun(Kind kind) {
    return kindNames[static_cast<std::size_t>(kind)].noun;
}

// The declaration of a control: everything about it that holds from the moment its screen is
// created. Places are in twips, relative to the enclosing frame when `parent` names one; a menu
// item's `parent` is its menu.
struct Decl {
    std::string_view name;
    std::string_view caption{};
    Place place{};
    std::string_view parent{};
    bool enabled = true;
    bool visible = true;
    int focus = -1; // place in the screen's focus order; -1 takes no focus
    Look look{};
};

// What an event runs. A handler that may open a message box is a coroutine returning its Task;
// one that never does is a plain function, taken as a task that is over when it returns.
using Handler = std::function<Task()>;

template <class F>
Handler asHandler(F f) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&>>)
        return [f = std::move(f)]() mutable -> Task {
            f();
            return {};
        };
    else
        return Handler(std::move(f));
}

class Control {
public:
    Control(Screen& screen, Kind kind, const Decl& decl);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    Kind kind() const { return kind_; }
    const Decl& decl() const { return decl_; }
    std::string_view name() const { return decl_.name; }
    // "SCREEN.CONTROL", as scripts and saved games name it.
    std::string fullName() const;
    Screen& screen() const { return screen_; }
    // The frame or menu that holds this control, or none.
    Control* parent() const { return parent_; }

    const std::string& caption() const { return caption_; }
    // The caption read as a number by the rules of model/text.hpp: the strict parse, whether
    // the strict parse accepts it, and the lenient parse. A caption is parsed once, when it is
    // written, however often it is read.
    Number number() const { return number_; }
    bool holdsNumber() const { return holdsNumber_; }
    Number leadingNumber() const { return leadingNumber_; }
    bool enabled() const { return enabled_; }
    bool visible() const { return visible_; }
    bool selected() const { return selected_; }

    // The run revision at which a caption or flag of this control last changed.
    std::uint64_t changedAt() const { return changedAt_; }

    // Whether a click may reach the control: it and every frame or menu that holds it are
    // enabled and visible.
    bool reachable() const;
    bool takesFocus() const { return decl_.focus >= 0 && reachable(); }

    const Handler& clickHandler() const { return click_; }
    const Handler& dblClickHandler() const { return dblClick_; }
    const Handler& timerHandler() const { return timer_; }

protected:
    void writeCaption(std::string_view text);
    void writeEnabled(bool on);
    void writeVisible(bool on);

    Handler click_;
    Handler dblClick_;
    Handler timer_;

private:
    friend class Screen;
    friend class Run;
    friend struct SnapshotAccess;
    friend class Timer;
    void writeSelected(bool on);
    void touched();
    void parseCaption();

    Screen& screen_;
    Kind kind_;
    Decl decl_;
    Control* parent_ = nullptr;
    std::string caption_;
    Number number_ = 0;
    Number leadingNumber_ = 0;
    bool holdsNumber_ = false;
    bool enabled_;
    bool visible_;
    bool selected_ = false;
    std::uint64_t changedAt_ = 0;

    // Whether a handler of this control runs now, or waits on its box.
    bool busy_ = false;
    // Timers only: the round in which the timer last started.
    std::uint64_t startedRound_ = 0;
};

class Label final : public Control {
public:
    Label(Screen& screen, const Decl& decl) : Control(screen, Kind::Label, decl) {}
    void setCaption(std::string_view text) { writeCaption(text); }
    // A change of a number kept as the caption: read it (strict parse), add the amount and
    // write the sum back. A sum past the range of a Number stops at its end.
    void add(std::int64_t amount);
    // The same for a count that has a limit, by an amount of 0 or more: a sum above `limit`
    // stops at it.
    void addUpTo(std::int64_t amount, Number limit);
    void setVisible(bool on) { writeVisible(on); }
};

class Button final : public Control {
public:
    Button(Screen& screen, const Decl& decl) : Control(screen, Kind::Button, decl) {}
    void setEnabled(bool on) { writeEnabled(on); }
    void setVisible(bool on) { writeVisible(on); }
    template <class F>
    void onClick(F f) {
        click_ = asHandler(std::move(f));
    }
};

class OptionButton final : public Control {
public:
    OptionButton(Screen& screen, const Decl& decl) : Control(screen, Kind::Option, decl) {}
    void setEnabled(bool on) { writeEnabled(on); }
    void setVisible(bool on) { writeVisible(on); }
    template <class F>
    void onClick(F f) {
        click_ = asHandler(std::move(f));
    }
    template <class F>
    void onDblClick(F f) {
        dblClick_ = asHandler(std::move(f));
    }
};

class Frame final : public Control {
public:
    Frame(Screen& screen, const Decl& decl) : Control(screen, Kind::Frame, decl) {}
};

class Image final : public Control {
public:
    Image(Screen& screen, const Decl& decl) : Control(screen, Kind::Image, decl) {}
    void setVisible(bool on) { writeVisible(on); }
};

class Menu final : public Control {
public:
    Menu(Screen& screen, const Decl& decl) : Control(screen, Kind::Menu, decl) {}
};

class MenuItem final : public Control {
public:
    MenuItem(Screen& screen, const Decl& decl) : Control(screen, Kind::MenuItem, decl) {}
    template <class F>
    void onClick(F f) {
        click_ = asHandler(std::move(f));
    }
};

// A timer ticks about once a millisecond while enabled (see Run::tick).
class Timer final : public Control {
public:
    Timer(Screen& screen, const Decl& decl) : Control(screen, Kind::Timer, decl) {}
    void setEnabled(bool on);
    template <class F>
    void onTick(F f) {
        timer_ = asHandler(std::move(f));
    }
};

} // namespace zarnith
