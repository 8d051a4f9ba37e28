// The shortest way to a goal: fewest battles first, then fewest player actions. Between two
// battles the game rests on the main menu, where its state is what a saved game holds; the
// search goes from such state to such state one battle at a time, each battle a search of its
// own (tools/solve/battle), the growth, purchases and rest before it chosen as late as they
// are needed (tools/solve/prep). Every state comes from the real game, played in memory.
#pragma once

#include "model/snapshot.hpp"
#include "tools/solve/battle.hpp"
#include "tools/solve/prep.hpp"
#include "tools/solve/profile.hpp"
#include "tools/solve/sim.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zarnith::solve {

enum class Goal { Final, Tower, Both };

std::optional<Goal> goalNamed(std::string_view name);

// One battle of a way, with what comes before it.
struct Move {
    Prep prep;
    std::string place;         // "Level3", "Final Level", "Floor2"; empty for the battle under way
    std::vector<Turn> turns;   // the battle's actions, Retreat included
    bool won = true;           // a victory, else a Retreat or a defeat
    int actions = 0;           // the prep's and the battle's
    Lines lines;               // console lines from the state before it
    std::uint64_t reached = 0; // snapshotHash of the state it leaves the game in
};

struct Way {
    Lines lines;             // console lines from the start (or after `load`)
    Lines opening;           // the first of them, to the main menu: before the first move
    std::vector<Move> moves; // the battles in order
    std::string element;     // the element chosen, when the way starts at the choice
    Snapshot end;            // the state the way ends in
    int battles = 0;
    int actions = 0;
};

struct SearchOptions {
    Goal goal = Goal::Final;
    double budget = 60;    // seconds
    std::size_t beam = 60; // states kept per number of battles
    long maxLooked = 0;    // states looked at, at most (0: no bound), for an answer that
                           // does not depend on the machine's speed
    // Hears each layer's size and best states, as text.
    std::function<void(const std::string&)> trace;
    // The battles already searched, kept from one search to the next (the hint's, one after
    // another); none: the search keeps its own.
    BattleMemo* memo = nullptr;
};

struct SearchResult {
    std::optional<Way> way;  // to the goal, the shortest found
    std::optional<Way> lead; // without a way: towards the most promising state reached
    long looked = 0;         // states looked at, in battles and between them
    double seconds = 0;
    bool budgetCut = false; // the budget (time or states) ended the search before it was done
    bool beamCut = false;   // states were left out to keep each number of battles to the beam
    bool exhausted = false; // neither: no state the moves reach was left out
    int lowerBound = 0;     // battles that every way needs, the battle under way counted
    std::string why;        // why there is no way, when it is proved that there is none
    bool proved() const { return way && way->battles == lowerBound; }
};

// From a new game (no start) or from a settled state (a loaded saved game). Both goals are
// searched in turn: the final level's way first, then the tower's from where it ends.
SearchResult search(const Snapshot* start, const SearchOptions& options);

// The battles that every way from the state needs, the battle under way counted; 0, saying
// nothing, on the start screen.
int lowerBoundFrom(const Snapshot& state, Goal goal);

// Whether the profile has reached the goal.
bool reached(const Profile& profile, Goal goal);

} // namespace zarnith::solve
