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

// The screen's name as its window shows it, a battle's with the level or floor it is fought on
// ("Battle, Level2").
std::string screenTitle(const Screen& screen);

// The values a sighted player sees first on the screen, in the order they are said: a battle's
// opponent, its HP and the player's HP and MP; the main menu's HP, MP and money. Those on show.
std::vector<const Control*> firstSeen(const Screen& screen);

// Where the player is and the numbers a sighted player sees there, in one sentence: "Battle,
// Level2: Opponent Water Mage, Opponent's HP 6, Current HP 4 of 6, Current MP 2 of 5". Empty
// while no screen is shown.
std::string whereabouts(const Run& run);

// The values that a battle's turn always tells, changed or not: the player's HP and MP and the
// opponent's HP.
bool toldEveryTurn(const Control& control);

} // namespace zarnith
