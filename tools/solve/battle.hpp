// A battle as a search of its own: from a battle that has just been set up (or one under way),
// the fewest actions (spells, items, Focus) that win it, and, when asked, the ways out of it
// without a victory (a Retreat at any turn, or a defeat, which leaves HP 1 and MP as it was).
// The opponent's answer to each action is fixed by the state, so the battle is a tree of states
// that the real game unfolds. The tree is searched best first: by the actions taken plus the
// fewest actions that could still bring the opponent down (its HP against the hardest blow that
// the learned spells and held items can strike, read from the game's tables), so that only
// states that can still win within the shortest victory are looked at. States that are the
// same, or no better than one already met in no more actions, are looked at once.
#pragma once

#include "model/snapshot.hpp"
#include "tools/solve/profile.hpp"
#include "tools/solve/sim.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zarnith::solve {

// What a player does in a battle, as the hint words it: a spell is cast, an item used, Focus
// focused and Retreat retreated.
enum class ActionKind : std::uint8_t { Spell, Item, Focus, Retreat };

struct BattleAction {
    std::string_view button; // SCREEN.CONTROL
    ActionKind kind;
};

// Every action of the battle screen; Retreat last.
inline constexpr auto battleActions = std::to_array<BattleAction>({
    {"Bat.F1", ActionKind::Spell},         {"Bat.F2", ActionKind::Spell},
    {"Bat.F3", ActionKind::Spell},         {"Bat.F4", ActionKind::Spell},
    {"Bat.W1", ActionKind::Spell},         {"Bat.W2", ActionKind::Spell},
    {"Bat.W3", ActionKind::Spell},         {"Bat.W4", ActionKind::Spell},
    {"Bat.A1", ActionKind::Spell},         {"Bat.A2", ActionKind::Spell},
    {"Bat.A3", ActionKind::Spell},         {"Bat.A4", ActionKind::Spell},
    {"Bat.E1", ActionKind::Spell},         {"Bat.E2", ActionKind::Spell},
    {"Bat.E3", ActionKind::Spell},         {"Bat.E4", ActionKind::Spell},
    {"Bat.S1", ActionKind::Spell},         {"Bat.S2", ActionKind::Spell},
    {"Bat.i1", ActionKind::Item},          {"Bat.i2", ActionKind::Item},
    {"Bat.i3", ActionKind::Item},          {"Bat.i4", ActionKind::Item},
    {"Bat.i5", ActionKind::Item},          {"Bat.i6", ActionKind::Item},
    {"Bat.dp", ActionKind::Item},          {"Bat.Command2", ActionKind::Focus},
    {"Bat.Command1", ActionKind::Retreat},
});
inline constexpr int retreatAction = static_cast<int>(battleActions.size()) - 1;

// One action of a way through a battle, with what the player sees before taking it.
struct Turn {
    int action = 0; // index into battleActions
    std::string caption;
    Number hp = 0; // the player's HP and MP before the action
    Number mp = 0;
    std::size_t line = 0; // where its click is in the lines of the battle's move
};

struct BattleEnd {
    Snapshot state;  // the main menu after the battle, settled
    Profile profile; // what it holds
    std::vector<Turn> turns;
    Lines lines;      // the console lines from the state the battle was searched from
    bool won = false; // a victory, else a Retreat or a defeat
};

struct BattleLimits {
    int depth = 14;       // actions at most
    long states = 40000;  // states looked at, at most
    int slack = 0;        // also keep victories this many actions longer than the shortest
    std::size_t keep = 4; // victories kept, the shortest first, none weaker than another
    // Also the ways out without a victory, none weaker than another, at most this many; then
    // the whole tree within the depth is searched, not only the states that can still win.
    std::size_t exits = 0;
};

struct BattleResult {
    std::vector<BattleEnd> victories;
    std::vector<BattleEnd> exits;
    long looked = 0;
    // Every state that could still end in a victory within the depth was looked at (and with
    // exits, every state within the depth), so no victory is shorter and none was left out.
    bool exhausted = false;
};

// The battles searched so far, by what decides them: the battle screen and the inventory as
// the battle begins. A battle met again is played again along the ways found, not searched,
// and counts the states its search looked at, so that what a search finds does not depend on
// what the memo held before it. It holds at most `limit` battles, and starts again past them.
class BattleMemo {
public:
    static constexpr std::size_t limit = 100000;
    struct Entry;
    BattleMemo();
    ~BattleMemo();
    BattleMemo(const BattleMemo&) = delete;
    BattleMemo& operator=(const BattleMemo&) = delete;
    Entry* find(std::uint64_t key);
    Entry& add(std::uint64_t key);

private:
    std::unordered_map<std::uint64_t, std::unique_ptr<Entry>> entries_;
};

// Whether the boxes opened since the sim's last clearBoxes() tell of a defeat.
bool defeated(const Sim& sim);

// Plays the battle's actions from `start` until it ends; none when the game refuses one, or
// the battle has not ended after the last.
std::optional<BattleEnd> playBattle(Sim& sim, const Snapshot& start,
                                    const std::vector<int>& actions);

// `start` is the battle screen, shown and settled: as entering a level or floor leaves it, or
// a battle under way. With a memo, a battle that it holds costs only its replay.
BattleResult fight(Sim& sim, const Snapshot& start, const BattleLimits& limits,
                   BattleMemo* memo = nullptr);

} // namespace zarnith::solve
