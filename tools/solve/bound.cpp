#include "tools/solve/bound.hpp"

#include <algorithm>
#include <vector>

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
    if (goal == Goal::Tower ? p.tower == 100 : p.tower == 100 && p.finalWon)
        return 0;
    // The tower's floors still to win pay 5 EXP each up to the ninth (the tenth pays once its
    // fight is won) and 5 money, the ninth 10.
    const long openFloors = p.tower == 100 ? 0 : std::max(0L, 10 - p.tower);
    const long floorExp = 5 * openFloors;
    const long floorMoney = 5 * openFloors + (p.tower <= 9 ? 5 : 0);
    const long mp20 = 5 * std::max(0L, 20 - p.maxMp); // the Death spell's 20 MP
    if (goal == Goal::Both) {
        const long needed = floors + levels;
        const long exp = p.exp + floorExp + campaignExp(p);
        const long viaBuild = ceilDiv(buildNeed(p) - exp, 5);
        // The powder for one of the two fights, Death (after Hades) or the build for the other.
        const long money = ceilDiv(moneyShort - campaignMoney(p) - floorMoney, 10);
        const long viaPowder =
            powder || p.powderOnSale
                ? std::max(powder ? 0 : money, ceilDiv(std::min(buildNeed(p), mp20) - exp - 20, 5))
                : viaBuild;
        return static_cast<int>(needed + std::min(viaBuild, viaPowder));
    }
    // The tower alone: the White Key opens it, and a level-4 spell needs a coloured key, the
    // first of which the Water Mage on Level2 gives. Beyond the levels and floors needed, a
    // battle pays at most what a campaign level not yet won pays, each once, then 5 a floor.
    const bool coloured = (p.keys & 30u) != 0;
    const long white = key ? 0 : 1;
    const long toKey = coloured ? 0 : std::max(0L, 3 - p.campaign);
    const long needed = floors + std::max(white, toKey);
    long exp = p.exp + floorExp;
    std::vector<long> pays; // of the campaign levels beyond those needed
    for (long level = p.campaign; level <= 5; ++level) {
        const long pay = level == 5 ? 15 : 10;
        if (level < p.campaign + std::max(white, toKey)) {
            exp += pay;
        } else {
            pays.push_back(pay);
        }
    }
    long need = buildNeed(p);
    if ((p.keys & 32u) != 0) // the Death spell ends the fight
        need = std::min(need, mp20);
    long shortOf = need - exp;
    long extra = 0;
    for (auto pay = pays.rbegin(); pay != pays.rend() && shortOf > 0; ++pay) { // highest first
        shortOf -= *pay;
        ++extra;
    }
    extra += ceilDiv(shortOf, 5);
    // Or the powder for the tenth floor, with no coloured key: 10 money a battle at most.
    const long viaPowder =
        powder           ? floors + white
        : p.powderOnSale ? floors + white + ceilDiv(200 - p.money - floorMoney - 10 * white, 10)
                         : needed + extra;
    return static_cast<int>(std::min(needed + extra, viaPowder));
}

} // namespace zarnith::solve
