// The rules that nothing a player does may ever break, checked on a run between two lines of
// its script (after every tick round, click and dismissed box).
#pragma once

#include "model/run.hpp"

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

private:
    // A flag that is set once and never cleared: a learned spell, an owned key, a shown spell
    // button, an opened inventory entry, a revealed super spell, the tower button.
    struct Kept {
        ScreenId screen;
        std::string_view control;
        bool visibleFlag; // the visible flag, else the enabled flag
        bool seen = false;
    };

    void watchMoneyFloor(const Run& run);
    std::string checkKept(const Run& run);

    std::vector<Kept> kept_;
    bool moneyWatched_ = false;
    std::string moneyBroken_;       // set by the tick of sel.Timer2 that left money below 0
    std::uint64_t motionSince_ = 0; // the round in which the battle's turn began to move
    bool inMotion_ = false;
};

} // namespace zarnith::monkey
