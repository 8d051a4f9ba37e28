// The rules that nothing a player does may ever break, checked on a run between two lines of
// its script (after every tick round, click and dismissed box).
#pragma once

#include "model/run.hpp"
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
    // Controls of one screen, found once the screen exists (a screen lives for the whole run).
    template <std::size_t N>
    struct Found {
        ScreenId screen;
        std::array<std::string_view, N> names;
        std::array<const Control*, N> controls{};
        // Whether the screen exists; the controls are found on its first call that says so.
        bool present(const Run& run) {
            if (controls[0] == nullptr) {
                const Screen* found = run.existing(screen);
                if (found == nullptr)
                    return false;
                for (std::size_t i = 0; i < N; ++i)
                    controls[i] = found->find(names[i]);
            }
            return true;
        }
        const Control& operator[](std::size_t i) const { return *controls[i]; }
    };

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

    std::vector<Kept> kept_;
    Found<9> stats_{ScreenId::Stats, {"exp", "FX", "WX", "AX", "EX", "HX", "MX", "HP", "MP"}};
    Found<8> inv_{ScreenId::inv, {"i1", "i2", "i3", "i4", "i5", "i6", "id", "if"}};
    Found<1> sel_{ScreenId::sel, {"money"}};
    Found<2> bat_{ScreenId::Bat, {"HP", "MP"}};
    Found<1> camp_{ScreenId::camp, {"lv"}};
    Found<9> towr_{ScreenId::towr, {"l", "to1", "to2", "to3", "to4", "to5", "to6", "to7", "to8"}};
    TurnWatch turn_;
    bool moneyWatched_ = false;
    std::string moneyBroken_; // set by the tick of sel.Timer2 that left money below 0
    bool victoriesWatched_ = false;
    bool victoryDue_ = false;       // a set-up has run and its battle has not been won yet
    std::string victoryBroken_;     // set by a tick of Bat.tk that paid a battle won already
    std::uint64_t motionSince_ = 0; // the round in which the battle's turn began to move
    bool inMotion_ = false;
    bool checked_ = false;              // the state has held once
    std::uint64_t checkedRevision_ = 0; // the run's revision when it last held
};

} // namespace zarnith::monkey
