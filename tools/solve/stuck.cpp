#include "tools/solve/stuck.hpp"

#include "tools/solve/battle.hpp"
#include "tools/solve/place.hpp"
#include "tools/solve/prep.hpp"
#include "tools/solve/profile.hpp"

#include "screens/goods.hpp"
#include "screens/ranges.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>
#include <vector>

namespace zarnith::solve {
namespace {

// The battles of the proof are searched whole, every way out kept; more than this many ways out
// of one battle that no other is at least as good as, and no proof is given.
constexpr std::size_t exitLimit = 256;

// The ways of giving the EXP at hand that can change a battle: each element raised to one of
// the levels where it teaches a spell (or left), all the rest between maximum HP and MP in
// every split. EXP given to an element between those levels changes no battle, and more maximum
// HP or MP never makes one harder, so every other way is weaker than one of these.
std::vector<std::array<int, 6>> givingsOf(const Profile& p) {
    const int units = expUnits(p);
    std::vector<std::array<int, 6>> givings;
    std::array<int, 6> give{};
    const auto splits = [&](int left) {
        const int hpRoom = roomToGrow(p.maxHp);
        const int mpRoom = roomToGrow(p.maxMp);
        for (int hp = std::min(left, hpRoom); hp >= 0; --hp) {
            const int mp = std::min(left - hp, mpRoom);
            if (hp + mp < std::min(left, hpRoom + mpRoom))
                continue;
            give[0] = hp;
            give[1] = mp;
            givings.push_back(give);
        }
    };
    const auto elements = [&](auto& self, std::size_t e, int left) -> void {
        if (e == 4) {
            splits(left);
            return;
        }
        give[2 + e] = 0;
        self(self, e + 1, left);
        for (long level : spellLevels()) {
            const int need = static_cast<int>((level - p.elements[e]) / expRange.step);
            if (p.elements[e] >= level || need > left)
                continue;
            give[2 + e] = need;
            self(self, e + 1, left - need);
        }
        give[2 + e] = 0;
    };
    elements(elements, 0, units);
    return givings;
}

bool give(Sim& sim, const std::array<int, 6>& giving) {
    if (giving == std::array<int, 6>{})
        return true;
    bool given = sim.click("sel.sta", nullptr);
    for (std::size_t b = 0; b < giving.size() && given; ++b) {
        for (int n = 0; n < giving[b] && given; ++n)
            given = sim.click(giveButtons[b], nullptr);
    }
    return given && sim.click("Stats.back", nullptr);
}

// What a battle begins with, beyond what the giving fixed: HP, MP and the battle items.
using Holding = std::array<long, 9>;

Holding holdingOf(const Profile& p) {
    Holding h{p.hp, p.mp};
    for (int i = 0; i < Tent; ++i)
        h[2 + static_cast<std::size_t>(i)] = p.items[static_cast<std::size_t>(i)];
    return h;
}

bool atLeast(const Holding& a, const Holding& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] < b[i])
            return false;
    }
    return true;
}

enum class Proof { Stuck, Wins, OutOfReach };

// From the main menu after a giving: every battle open, searched whole, then the same from each
// way out of it, until nothing new is left. HP, MP and items only fall, money too, and a
// battle left behind changes nothing else, so the states are few.
Proof closure(Sim& sim, const Snapshot& given) {
    BattleLimits limits;
    limits.depth = 64;
    limits.states = 2000000;
    limits.keep = 1;
    limits.exits = exitLimit;
    std::vector<Snapshot> todo{given};
    std::vector<Holding> done;
    while (!todo.empty()) {
        const Snapshot state = std::move(todo.back());
        todo.pop_back();
        sim.reset(state);
        const Profile p = profileOf(sim.run());
        const Holding holding = holdingOf(p);
        if (std::any_of(done.begin(), done.end(),
                        [&](const Holding& d) { return atLeast(d, holding); }))
            continue;
        done.push_back(holding);
        for (const Place& place : openPlaces(sim.run(), p, true)) {
            sim.reset(state);
            if (!enter(sim, place, nullptr))
                continue;
            const BattleResult fought = fight(sim, sim.snapshot(), limits);
            if (!fought.victories.empty())
                return Proof::Wins;
            if (!fought.exhausted || fought.exits.size() >= exitLimit)
                return Proof::OutOfReach;
            for (const BattleEnd& end : fought.exits)
                todo.push_back(end.state);
        }
    }
    return Proof::Stuck;
}

} // namespace

std::optional<std::string> stuckBecause(Sim& sim, const Snapshot& state) {
    sim.reset(state);
    if (shownName(sim.run()) != "sel")
        return std::nullopt;
    const Profile p = profileOf(sim.run());
    if (p.finalWon || canRest(p) || p.campaign == 1)
        return std::nullopt;
    for (const auto& giving : givingsOf(p)) {
        sim.reset(state);
        if (!give(sim, giving) || shownName(sim.run()) != "sel")
            return std::nullopt;
        if (closure(sim, sim.snapshot()) != Proof::Stuck)
            return std::nullopt;
    }
    return "no battle open can be won with HP " + std::to_string(p.hp) + " of " +
           std::to_string(p.maxHp) + ", MP " + std::to_string(p.mp) + " of " +
           std::to_string(p.maxMp) +
           " and the items held, whatever EXP is given, nor after a battle left by Retreat or "
           "lost; no tent is left to rest, and " +
           std::to_string(p.money) + " money buys nothing (a tent costs " +
           std::to_string(price(Good::Tent)) + ")";
}

} // namespace zarnith::solve
