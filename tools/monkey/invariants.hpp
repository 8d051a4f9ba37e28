// The rules that nothing a player does may ever break, checked on a run between two lines of
// its script (after every tick round, click and dismissed box).
#pragma once

#include "model/run.hpp"
#include "screens/ranges.hpp"
#include "tools/monkey/player.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarnith::monkey {

class Invariants {
public:
    Invariants();

    // Checks the run as it stands; yields a description of the first rule broken, or the empty
    // text. Checks that need to see a timer's tick watch it from the first call on, so one
    // Invariants serves one run.
    std::string check(const Run& run);
    // Sets up, without checking anything yet, the checks that watch a timer's ticks (the money
    // floor, a victory paid once); check() does it too.
    void watch(const Run& run);

private:
    // A flag that is set once and never cleared: a learned spell, an owned key, a shown spell
    // button, an opened inventory entry, a revealed super spell, the tower button.
    struct Kept {
        ScreenId screen;
        std::string_view control;
        bool visibleFlag; // the visible flag, else the enabled flag
        bool seen = false;
        const Control* found = nullptr;
    };

    void watchMoneyFloor(const Run& run);
    std::string checkState(const Run& run);
    void watchVictories(const Run& run);
    std::string checkKept(const Run& run);
    std::string checkMotion(const Run& run);
    std::string checkLoads(const Run& run);

    std::vector<Kept> kept_;
    // The controls of screens/ranges, each found once its screen exists (a screen lives for the
    // whole run).
    std::array<const Control*, rangedControls.size()> ranged_{};
    TurnWatch turn_;
    bool moneyWatched_ = false;
    std::string moneyBroken_; // set by the tick of sel.Timer2 that left money below 0
    bool victoriesWatched_ = false;
    // A set-up has run and its battle has not been won yet. A run may begin in the middle of a
    // battle, loaded from a saved game, so one victory is due from the start.
    bool victoryDue_ = true;
    std::string victoryBroken_;     // set by a tick of Bat.tk that paid a battle won already
    std::uint64_t motionSince_ = 0; // the round in which the battle's turn began to move
    bool inMotion_ = false;
    bool checked_ = false;              // the state has held once
    std::uint64_t checkedRevision_ = 0; // the run's revision when it last held
    std::uint64_t loadedRevision_ = 0;  // the run's revision when its save last loaded, plus 1
};

} // namespace zarnith::monkey
