/*
 * Lists the preparations worth trying before a battle and plays a chosen one on a sim. prepGroups
 * works from the profile's numbers alone and clicks nothing; applyPrep later turns the counts of
 * one Prep into clicks, and there the game has the last word on whether they are allowed. The
 * counts are positions in the button arrays, so the order of goods and of giveButtons must match
 * the indexes used here.
 */
#include "tools/solve/prep.hpp"

#include "screens/goods.hpp"
#include "screens/ranges.hpp"

#include <algorithm>

namespace zarnith::solve {
namespace {

// The shop's buttons in the order of its goods (screens/goods.hpp).
constexpr std::array<const char*, goodCount> buyButtons = {
    "Shop.Command1", "Shop.Command2", "Shop.Command4", "Shop.Command3", "Shop.Command6"};
long cost(Good good) {
    return static_cast<long>(price(good));
}

bool refusedSomething(const Sim& sim) {
    return std::any_of(sim.boxes().begin(), sim.boxes().end(),
                       [](const Box& box) { return box.icon == Icon::Error; });
}

} // namespace

std::array<long, 4> spellLevels() {
    return {spellLearnedAt[0], spellLearnedAt[1], spellLearnedAt[2], elementRange.high};
}

// EXP short of a full step is left out, as no click can spend it.
int expUnits(const Profile& p) {
    return static_cast<int>(p.exp / expRange.step);
}

int roomToGrow(long maximum) {
    return static_cast<int>(std::max<Number>(0, maximumRange.high - maximum));
}

// Counts the gifts, the purchases and the rest, but not the clicks that open and leave a screen.
int Prep::actions() const {
    int n = rest ? 1 : 0;
    for (int g : give)
        n += g;
    for (int b : buy)
        n += b;
    return n;
}

bool canRest(const Profile& p) {
    return p.items[Tent] > 0 || p.money >= cost(Good::Tent);
}

bool applyPrep(Sim& sim, const Prep& prep, Lines* out) {
    // Boxes from earlier steps would otherwise be taken for refusals of this prep at the end.
    sim.clearBoxes();
    const auto any = [](const auto& counts) {
        return std::any_of(counts.begin(), counts.end(), [](int n) { return n > 0; });
    };
    const auto press = [&](const char* open, const auto& counts, const auto& buttons,
                           const char* back) {
        // A screen with nothing to do on it is never opened, so an empty prep makes no click at
        // all.
        if (!any(counts))
            return true;
        if (!sim.click(open, out))
            return false;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            for (int n = 0; n < counts[i]; ++n) {
                if (!sim.click(buttons[i], out))
                    return false;
            }
        }
        return sim.click(back, out);
    };
    if (!press("sel.sta", prep.give, giveButtons, "Stats.back") ||
        !press("sel.sh", prep.buy, buyButtons, "Shop.Command5"))
        return false;
    // The rest comes after the shop because the tent it uses may have just been bought there.
    if (prep.rest && !sim.click("sel.Command1", out))
        return false;
    return !refusedSomething(sim) && shownName(sim.run()) == "sel";
}

std::vector<std::vector<Prep>> prepGroups(const Profile& p) {
    std::vector<std::vector<Prep>> groups;
    const bool rests = canRest(p);
    // Adds a rest where one can be had, buying a tent only when none is held.
    const auto withRest = [&](Prep prep) {
        if (rests) {
            prep.rest = true;
            if (p.items[Tent] == 0)
                prep.buy[static_cast<std::size_t>(Good::Tent)] = 1;
        }
        return prep;
    };
    groups.push_back({Prep{}});
    if (rests && (p.hp < p.maxHp || p.mp < p.maxMp))
        groups.push_back({withRest(Prep{})});

    const int units = expUnits(p);
    std::vector<Prep> growth;
    const auto add = [&](Prep prep) {
        // Tested before the rest is added, or a mix that gives nothing would come back as a plain
        // rest, which has its own group.
        if (prep.empty())
            return;
        prep = withRest(prep);
        if (std::find(growth.begin(), growth.end(), prep) == growth.end())
            growth.push_back(prep);
    };
    // MP takes its share first, up to its room, and HP gets what is left. With 5 clicks left, 3
    // meant for MP and room for only 2, MP gets 2 and HP 3; clicks that fit in neither stay
    // unspent.
    const auto split = [&](Prep prep, int left, int toMp) {
        const int mp = std::min({toMp, left, roomToGrow(p.maxMp)});
        const int hp = std::min(left - mp, roomToGrow(p.maxHp));
        prep.give[1] += mp;
        prep.give[0] += hp;
        return prep;
    };
    if (units > 0) {
        // The last entry puts everything into MP. With 2 units, the entries 2, 3 and units all
        // give the same mix, and add keeps it once.
        for (int toMp : {0, 1, 2, 3, units})
            add(split(Prep{}, units, toMp));
        for (std::size_t e = 0; e < 4; ++e) {
            const long level = p.elements[e];
            for (long threshold : spellLevels()) {
                const int need = static_cast<int>((threshold - level) / expRange.step);
                if (level >= threshold || need > units)
                    continue;
                Prep prep;
                // The first two counts are HP and MP, so the elements start at 2.
                prep.give[2 + e] = need;
                add(prep);
                for (int toMp : {0, 3})
                    add(split(prep, units - need, toMp));
            }
        }
    }
    if (!growth.empty())
        groups.push_back(growth);

    // Shopping: all the money on herbs, or on blasts and fruits in every mix that leaves too
    // little for one more of either, or the Death Powder.
    std::vector<Prep> shopping;
    // The tent that withRest will buy is set aside first. It cannot push the purse below zero:
    // without a tent held, rests is true only when the money covers one.
    const long purse = p.money - (p.items[Tent] == 0 && rests ? cost(Good::Tent) : 0);
    if (purse >= cost(Good::Herb)) {
        Prep herbs;
        herbs.buy[static_cast<std::size_t>(Good::Herb)] =
            static_cast<int>(purse / cost(Good::Herb));
        shopping.push_back(withRest(herbs));
    }
    // If a blast cost 30 and a fruit 20, a purse of 100 would give 0 blasts with 5 fruits, 1 with
    // 3, 2 with 2 and 3 with none.
    for (long blasts = 0; blasts * cost(Good::Blast) <= purse; ++blasts) {
        Prep prep;
        prep.buy[static_cast<std::size_t>(Good::Blast)] = static_cast<int>(blasts);
        prep.buy[static_cast<std::size_t>(Good::Fruit)] =
            static_cast<int>((purse - blasts * cost(Good::Blast)) / cost(Good::Fruit));
        if (!prep.empty())
            shopping.push_back(withRest(prep));
    }
    // Weighed against all the money rather than the purse, since this prep has no rest and so
    // needs no tent.
    if (p.powderOnSale && p.money >= cost(Good::DeathPowder)) {
        Prep prep;
        prep.buy[static_cast<std::size_t>(Good::DeathPowder)] = 1;
        shopping.push_back(prep);
    }
    if (!shopping.empty())
        groups.push_back(shopping);
    return groups;
}

} // namespace zarnith::solve
