/*
 * Decides by trial whether a settled main-menu state is a dead end. Facts from the profile rule
 * out some states first; then each way of giving EXP is paired with each open battle, and for each
 * pair the run is reset, the EXP given, the battle opened and its snapshot searched by fight. One
 * victory, or one search that did not finish, ends the trial without a verdict.
 */
#include "tools/solve/stuck.hpp"

#include "tools/solve/battle.hpp"
#include "tools/solve/profile.hpp"

#include <array>
#include <vector>

namespace zarnith::solve {
namespace {

constexpr std::array<const char*, 6> giveButtons = {"Stats.HE", "Stats.MPE", "Stats.FE",
                                                    "Stats.WE", "Stats.AE",  "Stats.EE"};
// The ways to give more EXP than this are not all tried, and no proof is given.
constexpr int unitLimit = 6;
constexpr long tentPrice = 5; // the cheapest goods: with less money nothing can be bought

// Every way of giving `units` clicks of EXP among the six buttons, or fewer.
void allGivings(int units, std::array<int, 6>& give, int from,
                std::vector<std::array<int, 6>>& out) {
    // Stored at every depth, so givings that leave clicks unused are tried too. Going on from
    // `from` keeps the buttons in order and yields each combination once: 2 units make 1 + 6 + 21
    // = 28 givings, 6 units make 924.
    out.push_back(give);
    if (units == 0)
        return;
    for (int b = from; b < 6; ++b) {
        ++give[b];
        allGivings(units - 1, give, b, out);
        --give[b];
    }
}

std::vector<std::string> openBattles(const Run& run, const Profile& p) {
    std::vector<std::string> places;
    if (!(p.campaign == 6 && p.finalWon))
        places.push_back("camp.Option" + std::to_string(p.campaign));
    if (enabledOf(run, "sel.twr")) {
        for (int k = 1; k <= 10; ++k) {
            if (enabledOf(run, "towr.Option" + std::to_string(k)))
                places.push_back("towr.Option" + std::to_string(k));
        }
    }
    return places;
}

} // namespace

std::optional<std::string> stuckBecause(Sim& sim, const Snapshot& state) {
    sim.reset(state);
    if (shownName(sim.run()) != "sel")
        return std::nullopt;
    const Profile p = profileOf(sim.run());
    // A tent, or 5 money to buy one, leaves a way to rest, so no proof is attempted.
    if (p.finalWon || p.items[Tent] > 0 || p.money >= tentPrice || p.campaign == 1)
        return std::nullopt;
    // One click gives 5 EXP: 34 EXP make 6 units and are tried, 35 make 7 and are not.
    const int units = static_cast<int>(p.exp / 5);
    if (units > unitLimit)
        return std::nullopt;
    std::vector<std::array<int, 6>> givings;
    std::array<int, 6> give{};
    allGivings(units, give, 0, givings);
    const std::vector<std::string> places = openBattles(sim.run(), p);
    BattleLimits limits;
    limits.depth = 64;
    limits.states = 2000000;
    limits.keep = 1;
    for (const auto& giving : givings) {
        for (const std::string& place : places) {
            // The clicks and the search of the pair before have moved the run.
            sim.reset(state);
            bool given = true;
            if (giving != std::array<int, 6>{}) {
                given = sim.click("sel.sta", nullptr);
                for (int b = 0; b < 6 && given; ++b) {
                    for (int n = 0; n < giving[b] && given; ++n)
                        given = sim.click(giveButtons[b], nullptr);
                }
                given = given && sim.click("Stats.back", nullptr);
            }
            const std::string menu = place.starts_with("camp") ? "sel.cam" : "sel.twr";
            if (!given || !sim.click(menu, nullptr))
                continue;
            // The menu may lead straight into a battle; then there is no option left to press.
            if (shownName(sim.run()) != "Bat") {
                const bool twice = place != "towr.Option10";
                if (!(twice ? sim.doubleClick(place, nullptr) : sim.click(place, nullptr)))
                    continue;
            }
            if (shownName(sim.run()) != "Bat")
                continue;
            const BattleResult fought = fight(sim, sim.snapshot(), limits);
            if (!fought.victories.empty() || !fought.exhausted)
                return std::nullopt;
        }
    }
    return "no battle open can be won with HP " + std::to_string(p.hp) + " of " +
           std::to_string(p.maxHp) + ", MP " + std::to_string(p.mp) + " of " +
           std::to_string(p.maxMp) +
           " and the items held, whatever EXP is given; no tent is "
           "left to rest, and " +
           std::to_string(p.money) + " money buys nothing (a tent costs 5)";
}

} // namespace zarnith::solve
