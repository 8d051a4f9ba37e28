// What the controls mean to a player who hears the game rather than sees it: the words a screen
// reader speaks for each control, the groups its option buttons form, and the changes of value
// that it tells as they happen. Both front ends read this one table, so that the desktop and
// the page say the same; none of it changes the game.
#pragma once

#include "model/control.hpp"
#include "model/run.hpp"
#include "model/screen.hpp"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarnith {

// One control's meaning. `words` is its spoken name: `{}` stands for its own caption and
// `{NAME}` for the caption of the control NAME of the same screen ("Current HP {} of {mh}").
// A change of a `told` value while its screen is shown is spoken. `holder` names a frame that
// holds the control for a screen reader where the declarations place it beside the frame.
struct Meaning {
    ScreenId screen;
    std::string_view control;
    std::string_view words;
    bool told = false;
    std::string_view holder{};
};

std::span<const Meaning> meanings();
const Meaning* meaningOf(const Control& control);

// The control's spoken name, from its screen's captions as they are now: its meaning, or its
// own caption, with runs of blanks made one and no blank at either end.
std::string spokenName(const Control& control);

// The frame that holds the control for a screen reader: its declared frame, or the frame the
// table names; none for a control that stands on the screen itself.
const Control* holderOf(const Control& control);

// The name of the group that an option button belongs to: its frame's caption, or the name of
// its screen's group of option buttons.
std::string groupName(const Control& option);

// A short description of the screen for a screen reader: what it is for, in a sentence.
std::string_view screenPurpose(ScreenId id);

// Tells the changes of the shown screen's values, each once, after the boxes: what a screen
// reader speaks politely. It only reads the run.
class Narrator {
public:
    // The spoken names of the told values of the shown screen that changed since the last
    // call, in declaration order, once the run is at rest. A screen says nothing as it
    // arrives: from its showing until the run comes to rest or a box opens, its timers only
    // fill it in. What changes behind a box is told once the boxes are answered and the game
    // has come to rest, and a value that went back to what was last told says nothing. Call it
    // after every change and at every rest.
    std::vector<std::string> news(const Run& run);
    // Forgets what was told, as for a run that replaced another.
    void reset();

private:
    void listen(const Screen& screen);

    const Screen* screen_ = nullptr;
    bool arriving_ = false;
    std::vector<std::pair<const Control*, std::string>> heard_;
};

} // namespace zarnith
