#include "tools/solve/bound.hpp"

#include <algorithm>

namespace zarnith::solve {
namespace {

// The campaign level whose victory raises each element by 5: water 2, fire 3, wind 4, earth 5.
constexpr std::array<long, 4> temples = {3, 2, 4, 5};

long ceilDiv(long a, long b) {
    return a <= 0 ? 0 : (a + b - 1) / b;
}

// EXP still to give for the fight against Hades or the Wizard of the Darkness.
long buildNeed(const Profile& p) {
    long element = 50;
    for (int e = 0; e < 4; ++e) {
        const long bonus = p.elements[e] < 50 && p.campaign <= temples[e] ? 5 : 0;
        element = std::min(element, std::max(0L, 50 - p.elements[e] - bonus));
    }
    return element + 5 * std::max(0L, 17 - p.maxHp) + 5 * std::max(0L, 8 - p.maxMp);
}

// EXP and money that the campaign levels still to win pay, not counting Hades.
long campaignExp(const Profile& p) {
    long exp = 0;
    for (long level = p.campaign; level <= 5; ++level)
        exp += level == 5 ? 15 : 10;
    return exp;
}

long campaignMoney(const Profile& p) {
    return 10 * std::max(0L, 6 - p.campaign);
}

} // namespace

int lowerBound(const Profile& p, Goal goal) {
    const bool key = (p.keys & 1u) != 0;
    const long floors = p.tower == 100 ? 0 : 11 - p.tower;
    const long levels = p.finalWon ? 0 : 7 - p.campaign;
    const bool powder = p.items[DeathPowder] > 0;
    const long moneyShort = p.powderOnSale && !powder ? 200 - p.money : 0;

    if (goal == Goal::Final) {
        if (p.finalWon)
            return 0;
        if (powder)
            return static_cast<int>(levels);
        const long expShort = buildNeed(p) - p.exp - campaignExp(p);
        // Spent on the tenth floor, the powder pays 5 EXP more than a floor once; bought first.
        const long viaBuild = ceilDiv(expShort, 5);
        const long viaPowderOnTower =
            p.powderOnSale
                ? std::max(ceilDiv(expShort - 5, 5), ceilDiv(moneyShort - campaignMoney(p), 10))
                : viaBuild;
        const long viaPowder =
            p.powderOnSale ? ceilDiv(moneyShort - campaignMoney(p), 10) : viaBuild;
        return static_cast<int>(levels + std::min({viaBuild, viaPowderOnTower, viaPowder}));
    }
    // The tower, alone or with the campaign: the floors and levels still to win; beyond them a
    // battle pays at most 20 EXP (Hades) and 20 money (the tenth floor), a loose bound.
    const long needed = goal == Goal::Tower ? floors + (key ? 0 : 1) : floors + levels;
    if (goal == Goal::Tower ? p.tower == 100 : p.tower == 100 && p.finalWon)
        return 0;
    long exp = p.exp + 5 * floors + (goal == Goal::Both ? campaignExp(p) : (key ? 0 : 10));
    long need = buildNeed(p);
    if ((p.keys & 32u) != 0 && goal == Goal::Tower) // the Death spell, 20 MP, ends the fight
        need = std::min(need, 5 * std::max(0L, 20 - p.maxMp));
    const long viaBuild = ceilDiv(need - exp, 20);
    const long viaPowder = powder           ? 0
                           : p.powderOnSale ? ceilDiv(moneyShort - 5 * floors, 20)
                                            : viaBuild;
    return static_cast<int>(needed +
                            (goal == Goal::Both ? viaBuild : std::min(viaBuild, viaPowder)));
}

} // namespace zarnith::solve
