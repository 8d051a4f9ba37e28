/*
 * Reads a run's controls into a Profile and compares two profiles value by value. A control that
 * does not exist yet gets a starting value instead. The comparison is a partial order: of two
 * states that each hold something the other lacks, neither dominates.
 */
#include "tools/solve/profile.hpp"

#include "tools/solve/sim.hpp"

namespace zarnith::solve {
namespace {

// Tells a missing control from one that shows 0, since numberOf gives 0 for both.
long valueOr(const Run& run, std::string_view target, long absent) {
    return controlOf(run, target) == nullptr ? absent : numberOf(run, target);
}

long levelOf(const Run& run, std::string_view target) {
    return captionOf(run, target) == "100%" ? 50 : numberOf(run, target);
}

constexpr std::array<const char*, itemCount> counts = {"inv.i1", "inv.i2", "inv.i3", "inv.i4",
                                                       "inv.i5", "inv.i6", "inv.id", "inv.if"};
// The position here is the bit in Profile::keys: Stats.rk, at index 2, sets the value 4.
constexpr std::array<const char*, 6> keyControls = {"Stats.wk", "Stats.blk", "Stats.rk",
                                                    "Stats.gk", "Stats.yk",  "Stats.bk"};
constexpr std::array<const char*, 4> levels = {"Stats.FX", "Stats.WX", "Stats.AX", "Stats.EX"};

} // namespace

Profile profileOf(const Run& run) {
    Profile p;
    p.exp = numberOf(run, "Stats.exp");
    p.maxHp = valueOr(run, "Stats.HP", 5);
    p.maxMp = valueOr(run, "Stats.MP", 5);
    p.hp = valueOr(run, "Bat.HP", 5);
    p.mp = valueOr(run, "Bat.MP", 5);
    p.money = valueOr(run, "sel.money", 10);
    for (int i = 0; i < itemCount; ++i)
        p.items[i] = valueOr(run, counts[i], i == Tent ? 2 : 0);
    for (int e = 0; e < 4; ++e)
        p.elements[e] = levelOf(run, levels[e]);
    for (int k = 0; k < 6; ++k)
        p.keys |= enabledOf(run, keyControls[k]) ? 1u << k : 0u;
    p.campaign = valueOr(run, "camp.lv", 1);
    p.tower = valueOr(run, "towr.l", 1);
    for (int f = 0; f < 8; ++f)
        p.fights[f] = numberOf(run, "towr.to" + std::to_string(f + 1));
    p.finalWon = visibleOf(run, "sel.me");
    p.powderOnSale = controlOf(run, "Shop.Command6") == nullptr || visibleOf(run, "Shop.Command6");
    return p;
}

bool dominates(const Profile& a, const Profile& b) {
    // Progress must be equal, not merely further: targetsOf offers only the open campaign level,
    // so a later one gives other battles, not more.
    if (a.campaign != b.campaign || a.tower != b.tower || a.keys != b.keys ||
        a.finalWon != b.finalWon)
        return false;
    // Compared the other way round from the values below: fewer fights is the better side.
    for (int f = 0; f < 8; ++f) {
        if (a.fights[f] > b.fights[f])
            return false;
    }
    for (int i = 0; i < itemCount; ++i) {
        if (a.items[i] < b.items[i])
            return false;
    }
    for (int e = 0; e < 4; ++e) {
        if (a.elements[e] < b.elements[e])
            return false;
    }
    return a.exp >= b.exp && a.maxHp >= b.maxHp && a.maxMp >= b.maxMp && a.hp >= b.hp &&
           a.mp >= b.mp && a.money >= b.money && (a.powderOnSale || !b.powderOnSale);
}

} // namespace zarnith::solve
