// A screen: one window of the game with its controls. Screens are created on first reference
// (see Run) and live until the run ends.
#pragma once

#include "model/control.hpp"
#include "model/look.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace zarnith {

class Run;

// The game's screens: the one thing the model knows of the game (see the README's layout), so
// that a run keeps its screens in a table by number and everything names a screen the same way.
// A run begins with the Start screen.
// Count is last and names no screen: it is the number of screens.
enum class ScreenId : std::uint8_t { Start, sel, Inst, Stats, inv, Shop, camp, towr, Bat, Count };
inline constexpr int screenCount = static_cast<int>(ScreenId::Count);

std::string_view screenName(ScreenId id);
// A control's full name, as scripts, saved games and messages write it: "Bat.OH".
std::string fullName(ScreenId screen, std::string_view control);

struct ScreenDecl {
    ScreenId id{};
    std::string_view caption{};
    Place client{}; // position and size of the client area, in twips
    bool ownIcon = false;
};

enum class Background : std::uint8_t { Default, Black };

class Screen {
public:
    Screen(Run& run, const ScreenDecl& decl);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    virtual ~Screen() = default;

    const ScreenDecl& decl() const { return decl_; }
    ScreenId id() const { return decl_.id; }
    std::string_view name() const { return screenName(decl_.id); }
    Run& run() const { return run_; }

    bool visible() const { return visible_; }
    // Showing a hidden screen brings it to the front and hands it the focus: on its first
    // showing to the first control of its focus order that can take it, later back to the
    // control that had it last while that one still can.
    void show();
    void hide();

    Background background() const { return background_; }
    void setBackground(Background colour);

    // The controls in their declaration order.
    const std::vector<Control*>& controls() const { return controls_; }
    const std::vector<Timer*>& timers() const { return timers_; }
    Control* find(std::string_view name) const;

    // The control that has, or last had, the focus on this screen.
    Control* focused() const { return focused_; }

    // The Load event; only the start screen handles it.
    virtual Task load() { return {}; }

    // The control whose Click handler the close box of this screen's window runs; none when the
    // close box does nothing. It may create the screen that holds it.
    virtual Control* closeCommand() { return nullptr; }
    // Whether the control is that command; it creates no screen, so that asking changes nothing
    // of the run (the order in which screens are created is the order their timers tick in).
    virtual bool closesWith(const Control& /*control*/) const { return false; }

    // Whether a click, a double click or a key press may reach this control now, beyond its
    // own flags and its frames' (see Run::clickable), or, for no control, whether the window's
    // close box may (see Run::closable). A screen whose rules are in motion refuses them
    // without changing a caption or a flag; everything is accepted by default.
    virtual bool accepts(const Control* /*control*/) const { return true; }

    // The run revision at which the visible flag or the background last changed.
    std::uint64_t changedAt() const { return changedAt_; }

private:
    friend class Control;
    friend class Run;
    friend struct SnapshotAccess;
    void add(Control& control);
    // Links frames and menus to what they hold; runs once every member exists.
    void finishCreation();
    Control* firstInFocusOrder() const;
    void touched();

    Run& run_;
    ScreenDecl decl_;
    std::vector<Control*> controls_;
    std::vector<Control*> byName_; // the controls sorted by name, for find()
    std::vector<Timer*> timers_;
    Control* focused_ = nullptr;
    bool visible_ = false;
    bool everShown_ = false;
    Background background_ = Background::Default;
    std::uint64_t changedAt_ = 0;
};

} // namespace zarnith
