/*
 * Finds a way to a goal by a search in layers: the nodes of a layer have the same number of
 * battles, so the first layer that holds the goal ends the search. For each node, targetsOf lists
 * the battles and prepGroups the preparations; applyPrep and enter play them, and each victory
 * from fight becomes a candidate for the next layer. Candidates that a kept state dominates are
 * dropped, then promise orders the rest and the beam cuts them. All this shares one Sim, which has
 * to be reset to the node's snapshot before each attempt. For both goals, search runs this twice
 * and joins the ways.
 */
#include "tools/solve/search.hpp"

#include "tools/solve/battle.hpp"
#include "tools/solve/bound.hpp"
#include "tools/solve/stuck.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <tuple>

namespace zarnith::solve {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::array<const char*, 6> giveButtons = {"Stats.HE", "Stats.MPE", "Stats.FE",
                                                    "Stats.WE", "Stats.AE",  "Stats.EE"};
// In the order of Prep::buy, which is not that of the button numbers: index 2, the blast, is
// Command4 and index 3, the tent, is Command3. The prices below follow the same order.
constexpr std::array<const char*, 5> buyButtons = {
    "Shop.Command1", "Shop.Command2", "Shop.Command4", "Shop.Command3", "Shop.Command6"};
constexpr std::array<long, 5> prices = {5, 15, 20, 5, 200}; // to plan purchases, not to pay them
constexpr std::array<const char*, 4> elementButtons = {"Start.fire", "Start.water", "Start.wind",
                                                       "Start.earth"};
// The way back to the main menu from each town screen and map.
constexpr std::array<std::pair<const char*, const char*>, 6> backButtons = {{
    {"Stats", "Stats.back"},
    {"inv", "inv.Command1"},
    {"Shop", "Shop.Command5"},
    {"Inst", "Inst.Command6"},
    {"camp", "camp.Command1"},
    {"towr", "towr.back"},
}};

// The place is also the key under which lost battles are remembered, so two different battles must
// not share one.
struct Target {
    std::string place;  // as the map names it
    std::string menu;   // the main menu's button that opens the map
    std::string option; // the level's or floor's button
    bool twice;         // entered by a double click
};

struct Node {
    Snapshot state; // dropped once the node has been expanded
    Profile profile;
    int battles = 0;
    int actions = 0;
    // An index into the search's node list, not a pointer, because the list moves its nodes when
    // it grows; -1 marks a root.
    int parent = -1;
    Move move;
    Lines lines; // from the parent's state
    std::string element;
    unsigned grown = 0xf; // the elements that the way grows: those strongest at its start
};

// An input that the run accepts can still be answered by an error box, so the result of a click
// alone does not show that a purchase or a gift took place.
bool refusedSomething(const Sim& sim) {
    for (const Box& box : sim.boxes()) {
        if (box.icon == Icon::Error)
            return true;
    }
    return false;
}

// Expects the main menu and must end there: each part opens its screen, clicks and goes back, and
// a screen with nothing to do on it is not opened. On false the sim may be left halfway through,
// so the caller has to reset it before the next attempt.
bool applyPrep(Sim& sim, const Prep& prep, Lines* out) {
    sim.clearBoxes();
    const auto any = [](const auto& counts) {
        return std::any_of(counts.begin(), counts.end(), [](int n) { return n > 0; });
    };
    if (any(prep.give)) {
        if (!sim.click("sel.sta", out))
            return false;
        for (std::size_t i = 0; i < prep.give.size(); ++i) {
            for (int n = 0; n < prep.give[i]; ++n) {
                if (!sim.click(giveButtons[i], out))
                    return false;
            }
        }
        if (!sim.click("Stats.back", out))
            return false;
    }
    if (any(prep.buy)) {
        if (!sim.click("sel.sh", out))
            return false;
        for (std::size_t i = 0; i < prep.buy.size(); ++i) {
            for (int n = 0; n < prep.buy[i]; ++n) {
                if (!sim.click(buyButtons[i], out))
                    return false;
            }
        }
        if (!sim.click("Shop.Command5", out))
            return false;
    }
    if (prep.rest && !sim.click("sel.Command1", out))
        return false;
    return !refusedSomething(sim) && shownName(sim.run()) == "sel";
}

std::vector<Target> targetsOf(const Run& run, const Profile& p, Goal goal) {
    std::vector<Target> targets;
    // Hades again pays 20 EXP and 20 money: a way on to the tower, not to the final level.
    if (!(p.campaign == 6 && p.finalWon && goal == Goal::Final)) {
        const std::string n = std::to_string(p.campaign);
        targets.push_back(
            {p.campaign == 6 ? "Final Level" : "Level" + n, "sel.cam", "camp.Option" + n, true});
    }
    if (enabledOf(run, "sel.twr")) {
        // Of the floors open, the lowest that can still be fought (the cheapest EXP), the
        // newest (the way up) and the two that never close.
        std::vector<int> open;
        for (int k = 1; k <= 10; ++k) {
            if (enabledOf(run, "towr.Option" + std::to_string(k)))
                open.push_back(k);
        }
        // With floors 2, 3 and 5 open this keeps 2 and 5; with 2, 3, 5, 9 and 10 open it keeps 2,
        // 9 and 10, since 5 is then no longer the newest. Floor 10 is the one entered by a single
        // click.
        for (std::size_t i = 0; i < open.size(); ++i) {
            const int k = open[i];
            if (i == 0 || i + 1 == open.size() || k >= 9)
                targets.push_back({"Floor" + std::to_string(k), "sel.twr",
                                   "towr.Option" + std::to_string(k), k < 10});
        }
    }
    return targets;
}

// True only when the battle shown is the target's own. On false the sim may be left on a map or in
// another battle, and has to be reset.
bool enter(Sim& sim, const Target& target, Lines* out) {
    if (!sim.click(target.menu, out))
        return false;
    if (shownName(sim.run()) == "Bat") // the tower gave the focus back to Floor10, which entered it
        return target.option == "towr.Option10";
    const Control* option = controlOf(sim.run(), target.option);
    if (option == nullptr || sim.run().clickable(*option) != Refusal::None)
        return false;
    if (!(target.twice ? sim.doubleClick(target.option, out) : sim.click(target.option, out)))
        return false;
    return shownName(sim.run()) == "Bat";
}

// The ways to prepare for a battle, in groups tried in turn: a group is tried only when no
// prep of the groups before it won the battle, so EXP, money and tents are spent only when
// the battle needs them (spending later is never worse: the same clicks do the same then).
std::vector<std::vector<Prep>> prepGroups(const Profile& p, unsigned grown) {
    std::vector<std::vector<Prep>> groups;
    const bool canRest = p.items[Tent] > 0 || p.money >= prices[3];
    // Adds a rest to a prep, and a tent to its purchases only when none is held. When the player
    // has neither a tent nor the money for one, the prep comes back unchanged.
    const auto withRest = [&](Prep prep) {
        if (canRest) {
            prep.rest = true;
            if (p.items[Tent] == 0)
                prep.buy[3] = 1;
        }
        return prep;
    };
    groups.push_back({Prep{}});
    // A rest by itself is worth a try only when HP or MP is below its maximum; otherwise it would
    // begin the same battle as the empty prep.
    if (canRest && (p.hp < p.maxHp || p.mp < p.maxMp))
        groups.push_back({withRest(Prep{})});

    // EXP is planned in units of 5, one click each: 23 EXP make 4 units and leave 3 unspent.
    const int units = static_cast<int>(p.exp / 5);
    std::vector<Prep> growth;
    // Keeps the first of several preps that give the same. With 2 units, for instance, splits that
    // ask for 2, 3 or all units of MP come out alike, and trying each would repeat the same
    // battle.
    const auto add = [&](Prep prep) {
        if (prep.empty())
            return;
        for (const Prep& other : growth) {
            if (other.give == prep.give)
                return;
        }
        growth.push_back(withRest(prep));
    };
    // Shares the units left between MP and HP, neither maximum going above 25. With maximums of 23
    // HP and 10 MP, 6 units left and toMp 1, it gives 1 to MP and 2 to HP; the other 3 stay
    // unspent.
    const auto split = [&](Prep prep, int left, int toMp) {
        const int mp = std::min({toMp, left, static_cast<int>(25 - p.maxMp)});
        const int hp = std::min(left - mp, static_cast<int>(25 - p.maxHp));
        prep.give[1] += mp;
        prep.give[0] += hp;
        return prep;
    };
    if (units > 0) {
        for (int toMp : {0, 1, 2, 3, units})
            add(split(Prep{}, units, toMp));
        for (int e = 0; e < 4; ++e) {
            if ((grown & (1u << e)) == 0)
                continue;
            const long level = p.elements[e];
            // An element is raised just as far as a threshold, never partway. At level 10 with 4
            // units, 20 needs 2 units and is tried, while 35 needs 5 and is skipped. The 2 units
            // left over are tried unspent, all on HP, and up to 3 on MP, which here takes both.
            for (long threshold : {5L, 20L, 35L, 50L}) {
                const int need = static_cast<int>((threshold - level) / 5);
                if (level >= threshold || need > units)
                    continue;
                Prep prep;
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
    // little for one more of either.
    std::vector<Prep> shopping;
    // Holds back the price of the tent that withRest will add, so that the purchases planned below
    // can be paid together with it: 42 money without a tent leaves a purse of 37.
    const long purse = p.money - (p.items[Tent] == 0 && canRest ? prices[3] : 0);
    if (purse >= prices[0]) {
        Prep herbs;
        herbs.buy[0] = static_cast<int>(purse / prices[0]);
        shopping.push_back(withRest(herbs));
    }
    // A purse of 37 gives two mixes: no blast with 2 fruits, and 1 blast with 1 fruit; 2 blasts
    // would cost 40. A purse below 15 buys neither, and the empty prep is dropped before withRest
    // could turn it into a rest without a purchase.
    for (long blasts = 0; blasts * prices[2] <= purse; ++blasts) {
        Prep prep;
        prep.buy[2] = static_cast<int>(blasts);
        prep.buy[1] = static_cast<int>((purse - blasts * prices[2]) / prices[1]);
        if (!prep.empty())
            shopping.push_back(withRest(prep));
    }
    // Measured against all the money, not the purse, because this prep has no rest and so needs no
    // tent.
    if (p.powderOnSale && p.money >= prices[4]) {
        Prep prep;
        prep.buy[4] = 1;
        shopping.push_back(prep);
    }
    if (!shopping.empty())
        groups.push_back(shopping);
    return groups;
}

// How promising a state is, to choose among states with as many battles: how far on, and how
// much the player holds. It only orders the search; it proves nothing.
double promise(const Profile& p, Goal goal) {
    // Growth is counted in EXP: a point of maximum HP or MP is worth the 5 EXP planned for it, so
    // EXP spent on them weighs as much as EXP still held.
    double grown = static_cast<double>(p.exp + 5 * (p.maxHp - 5) + 5 * (p.maxMp - 5));
    for (long level : p.elements)
        grown += static_cast<double>(level);
    // A cleared tower is stored as 100 and would swamp the sum; it counts as 11 steps, where floor
    // 10 open counts as 9.
    const double tower = p.tower == 100 ? 11 : static_cast<double>(p.tower - 1);
    const double items = static_cast<double>(
        p.items[Herb] + 2 * p.items[Fruit] + 4 * p.items[HolyWater] + 3 * p.items[Blast] +
        5 * p.items[Hurricane] + 4 * p.items[XWeak] + 40 * p.items[DeathPowder] + p.items[Tent]);
    const double campaignWeight = goal == Goal::Tower ? 20.0 : 45.0;
    // The weights follow the goal: for the final level a campaign step counts 45 and a tower step
    // 6, for the tower 20 and 12.
    const double towerWeight = goal == Goal::Final ? 6.0 : goal == Goal::Tower ? 12.0 : 30.0;
    return campaignWeight * static_cast<double>(p.campaign - 1 + (p.finalWon ? 1 : 0)) +
           towerWeight * tower + grown + static_cast<double>(p.money) / 4.0 +
           static_cast<double>(p.hp + p.mp) + items;
}

// Whether a battle begun with `a` has nothing that one begun with `b` lacked: HP, MP, their
// maximums, items, element levels, keys and the tower's Life.
bool noStronger(const Profile& a, const Profile& b) {
    // The mask keeps the keys that a holds and b does not: keys 5 against 1 leave 4, so a is
    // stronger. Money, EXP and tents are not compared, so a difference in these alone does not
    // make a lost battle worth another try.
    if (a.hp > b.hp || a.mp > b.mp || a.maxHp > b.maxHp || a.maxMp > b.maxMp ||
        (a.keys & ~b.keys) != 0 || (a.tower == 100 && b.tower != 100))
        return false;
    for (int i = 0; i < Tent; ++i) {
        if (a.items[i] > b.items[i])
            return false;
    }
    for (int e = 0; e < 4; ++e) {
        if (a.elements[e] > b.elements[e])
            return false;
    }
    return true;
}

using Progress = std::tuple<long, long, unsigned, bool>;

// These are the four values that dominates wants equal. States with different progress can never
// dominate each other, so the archive needs to search only the entry with the same progress.
Progress progressOf(const Profile& p) {
    return {p.campaign, p.tower, p.keys, p.finalWon};
}

} // namespace

// Counts the gifts, the purchases and the rest, but not the clicks that open and leave the
// screens.
int Prep::actions() const {
    int n = rest ? 1 : 0;
    for (int g : give)
        n += g;
    for (int b : buy)
        n += b;
    return n;
}

std::optional<Goal> goalNamed(std::string_view name) {
    if (name == "final")
        return Goal::Final;
    if (name == "tower")
        return Goal::Tower;
    if (name == "both")
        return Goal::Both;
    return std::nullopt;
}

bool reached(const Profile& p, Goal goal) {
    const bool final = p.finalWon;
    const bool tower = p.tower == 100;
    return goal == Goal::Final ? final : goal == Goal::Tower ? tower : final && tower;
}

namespace {

// One goal's search; the lower bound it reports is for `bounded`.
SearchResult searchOnce(const Snapshot* start, const SearchOptions& options, Goal bounded) {
    const auto began = Clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(Clock::now() - began).count();
    };
    SearchResult result;
    // Asked before each layer and each node, not within a node, so the node being expanded can run
    // past the limits.
    const auto over = [&] {
        return elapsed() > options.budget ||
               (options.maxLooked > 0 && result.looked > options.maxLooked);
    };
    Sim sim;
    std::vector<Node> nodes;
    std::vector<int> layer;
    BattleLimits limits;
    limits.states = 12000;
    limits.depth = 12;

    // The roots: the main menu of each element chosen, or of the saved game.
    unsigned strongest = 0;
    // Takes the state from the sim and the elements from strongest as they stand at the call, so
    // both have to be set before it.
    const auto addRoot = [&](Lines lines, std::string element, int battles, Move move) {
        Node node;
        node.grown = strongest;
        node.state = sim.snapshot();
        node.profile = profileOf(sim.run());
        node.battles = battles;
        node.actions = move.actions;
        node.move = std::move(move);
        node.lines = std::move(lines);
        node.element = std::move(element);
        nodes.push_back(std::move(node));
        layer.push_back(static_cast<int>(nodes.size()) - 1);
    };
    Lines opening;
    if (start == nullptr) {
        sim.startNew();
        sim.settle(&opening);
    } else {
        sim.reset(*start);
        // Goes back from a town screen or map to the main menu, where the preps begin. These
        // clicks go into the opening lines and so become part of the way.
        for (const auto& [screen, back] : backButtons) {
            if (shownName(sim.run()) == screen)
                sim.click(back, &opening);
        }
    }
    const Snapshot opened = sim.snapshot();
    {
        const Profile p = profileOf(sim.run());
        const long best = *std::max_element(p.elements.begin(), p.elements.end());
        // Ties all count: levels 20, 20, 5 and 0 set bits 0 and 1, and four equal levels set all
        // four.
        for (int e = 0; e < 4; ++e)
            strongest |= p.elements[e] == best ? 1u << e : 0u;
    }
    if (shownName(sim.run()) == "Start") {
        for (int e = 0; e < 4; ++e) {
            sim.reset(opened);
            Lines lines = opening;
            sim.click(elementButtons[e], &lines);
            sim.click("Start.ok", &lines);
            // From a new game only the chosen element is grown, whatever levels the state shows:
            // choosing wind, at index 2, gives the mask 4.
            strongest = 1u << e;
            addRoot(lines, elementNames[e], 0, {});
        }
    } else if (shownName(sim.run()) == "Bat") {
        // A start in the middle of a battle has to win it first. Each way of winning becomes a
        // root with one battle already counted and the battle's casts as its move.
        const BattleResult fought = fight(sim, opened, limits);
        result.looked += fought.looked;
        for (const Victory& v : fought.victories) {
            sim.reset(v.state);
            Lines lines = opening;
            lines.insert(lines.end(), v.lines.begin(), v.lines.end());
            addRoot(lines, {}, 1,
                    {Prep{}, "the battle under way", v.casts, static_cast<int>(v.casts.size())});
        }
        if (layer.empty())
            result.why = "the battle under way cannot be won";
    } else if (shownName(sim.run()) == "sel") {
        addRoot(opening, {}, 0, {});
    } else {
        result.why = "the game is not at rest on a screen from which it goes on";
    }
    if (!layer.empty()) {
        result.lowerBound = lowerBound(nodes[layer.front()].profile, bounded);
        for (int i : layer)
            result.lowerBound = std::min(result.lowerBound,
                                         nodes[i].battles + lowerBound(nodes[i].profile, bounded));
    }

    std::map<Progress, std::vector<std::pair<Profile, int>>> archive; // kept states, by progress
    const auto weaker = [&](const Profile& p, int actions) {
        const auto found = archive.find(progressOf(p));
        if (found == archive.end())
            return false;
        for (const auto& [other, otherActions] : found->second) {
            // The same profile loses only to one reached with no more actions: kept at 10 actions,
            // it drops a newcomer at 12 but lets one at 9 pass. A profile that is better in some
            // value wins whatever its actions.
            if (dominates(other, p) && (otherActions <= actions || !(p == other)))
                return true;
        }
        return false;
    };

    // The battles that could not be won, by the player's side as they began: a battle begun
    // with nothing more is not tried again.
    std::map<std::string, std::vector<Profile>> failed;
    int goalNode = -1;
    bool truncated = false;
    int leadNode = layer.empty() ? -1 : layer.front();
    // Copied here because a node's snapshot is released once it has been expanded, while
    // stuckBecause wants the state at the end of the search. With several roots no single state
    // could explain the failure, so none is kept.
    std::optional<Snapshot> rootState;
    if (layer.size() == 1)
        rootState = nodes[layer.front()].state;
    while (!layer.empty() && goalNode < 0) {
        leadNode = layer.front();
        // Looks through the whole layer rather than stopping at the first hit: all its nodes have
        // the same number of battles, and the fewest actions decide.
        for (int i : layer) {
            if (reached(nodes[i].profile, options.goal) &&
                (goalNode < 0 || nodes[i].actions < nodes[goalNode].actions))
                goalNode = i;
        }
        if (goalNode >= 0)
            break;
        if (over()) {
            truncated = true;
            break;
        }
        // The whole layer is archived before any of its nodes is expanded, so a child is also
        // measured against its parent's neighbours.
        for (int i : layer)
            archive[progressOf(nodes[i].profile)].emplace_back(nodes[i].profile, nodes[i].actions);

        std::vector<Node> born;
        for (int i : layer) {
            // Stops the expansion only: the children born so far still go through the selection
            // below and form the next layer.
            if (over()) {
                truncated = true;
                break;
            }
            // targetsOf reads which buttons are enabled from the run itself, so the sim must hold
            // this node's state first.
            sim.reset(nodes[i].state);
            const std::vector<Target> targets =
                targetsOf(sim.run(), nodes[i].profile, options.goal);
            const auto groups = prepGroups(nodes[i].profile, nodes[i].grown);
            for (const Target& target : targets) {
                for (const auto& group : groups) {
                    bool won = false;
                    // Once a group has a winner, the later groups are skipped for this target, but
                    // the rest of this group is still tried, since its preps can win with
                    // different things left over.
                    for (const Prep& prep : group) {
                        sim.reset(nodes[i].state);
                        Lines lines;
                        ++result.looked;
                        if (!applyPrep(sim, prep, &lines) || !enter(sim, target, &lines))
                            continue;
                        // Read after the prep and the entry, so that lost battles are compared by
                        // what the player really brought in, not by the node's profile.
                        const Profile entered = profileOf(sim.run());
                        auto& lost = failed[target.place];
                        if (std::any_of(lost.begin(), lost.end(),
                                        [&](const Profile& f) { return noStronger(entered, f); }))
                            continue;
                        const BattleResult fought = fight(sim, sim.snapshot(), limits);
                        result.looked += fought.looked;
                        if (fought.victories.empty())
                            lost.push_back(entered);
                        for (const Victory& v : fought.victories) {
                            won = true;
                            Node child;
                            child.state = v.state;
                            child.profile = v.profile;
                            child.battles = nodes[i].battles + 1;
                            child.move = {prep, target.place, v.casts,
                                          prep.actions() + static_cast<int>(v.casts.size())};
                            child.actions = nodes[i].actions + child.move.actions;
                            child.parent = i;
                            child.grown = nodes[i].grown;
                            // The prep's and the entry's lines come first, then the battle's, so
                            // that the lines played in order lead from the parent's state to the
                            // child's.
                            child.lines = lines;
                            child.lines.insert(child.lines.end(), v.lines.begin(), v.lines.end());
                            born.push_back(std::move(child));
                        }
                    }
                    if (won)
                        break;
                }
            }
            nodes[i].state = {};
        }

        // The next layer: the best of each state, none that a state kept is at least as good
        // as, the most promising first, at most the beam's width.
        std::sort(born.begin(), born.end(),
                  [](const Node& a, const Node& b) { return a.actions < b.actions; });
        std::vector<Node> kept;
        for (Node& child : born) {
            if (weaker(child.profile, child.actions))
                continue;
            bool beaten = false;
            for (const Node& other : kept) {
                if (dominates(other.profile, child.profile)) {
                    beaten = true;
                    break;
                }
            }
            if (!beaten)
                kept.push_back(std::move(child));
        }
        // A stable sort, so that among equally promising states the one with fewer actions stays
        // ahead, also when the beam cuts.
        std::stable_sort(kept.begin(), kept.end(), [&](const Node& a, const Node& b) {
            return promise(a.profile, options.goal) > promise(b.profile, options.goal);
        });
        // States dropped here might have led to a shorter way, so the search can no longer claim
        // to be exhaustive, even if it finds one.
        if (kept.size() > options.beam) {
            truncated = true;
            kept.resize(options.beam);
        }
        if (options.trace) {
            std::fprintf(stderr, "layer %d: %zu born, %zu kept, %.2f s, %ld looked\n",
                         kept.empty() ? -1 : kept.front().battles, born.size(), kept.size(),
                         elapsed(), result.looked);
            for (std::size_t k = 0; k < kept.size() && k < 3; ++k) {
                const Profile& p = kept[k].profile;
                std::fprintf(stderr,
                             "  camp %ld tower %ld exp %ld hp %ld/%ld mp %ld/%ld money %ld el "
                             "%ld/%ld/%ld/%ld "
                             "items %ld %ld %ld %ld %ld %ld tents %ld  via %s (%d actions)\n",
                             p.campaign, p.tower, p.exp, p.hp, p.maxHp, p.mp, p.maxMp, p.money,
                             p.elements[0], p.elements[1], p.elements[2], p.elements[3], p.items[0],
                             p.items[1], p.items[2], p.items[3], p.items[4], p.items[5],
                             p.items[Tent], kept[k].move.place.c_str(), kept[k].move.actions);
            }
        }
        // When nothing was kept the layer stays empty and the loop ends without a goal node.
        layer.clear();
        for (Node& child : kept) {
            nodes.push_back(std::move(child));
            layer.push_back(static_cast<int>(nodes.size()) - 1);
        }
    }
    result.seconds = elapsed();
    result.exhausted = !truncated;
    // Follows the parents back to the root, putting each node in front, so that lines and moves
    // come out in playing order. A root has a move of its own only if it came out of a battle
    // under way, which shows by its casts.
    const auto wayTo = [&](int last) {
        Way way;
        std::vector<int> chain;
        for (int n = last; n >= 0; n = nodes[n].parent)
            chain.insert(chain.begin(), n);
        way.battles = nodes[last].battles;
        way.actions = nodes[last].actions;
        way.element = nodes[chain.front()].element;
        way.end = nodes[last].state;
        for (int n : chain) {
            way.lines.insert(way.lines.end(), nodes[n].lines.begin(), nodes[n].lines.end());
            if (n != chain.front() || !nodes[n].move.casts.empty())
                way.moves.push_back(nodes[n].move);
        }
        return way;
    };
    if (goalNode < 0) {
        // Asked only after a search that left nothing out: a search cut short does not show that
        // the game is stuck.
        if (result.why.empty() && !truncated && rootState) {
            if (const auto stuck = stuckBecause(sim, *rootState))
                result.why = *stuck;
        }
        if (result.why.empty())
            result.why =
                truncated ? "no way found within the budget" : "no battle that leads on can be won";
        if (leadNode >= 0 && truncated)
            result.lead = wayTo(leadNode);
        return result;
    }
    Way way = wayTo(goalNode);
    result.way = std::move(way);
    return result;
}

} // namespace

// For both goals the second search starts in the state where the first way ends, and the result is
// one way with the sums of both. If either half fails there is no way, not even the half that was
// found.
SearchResult search(const Snapshot* start, const SearchOptions& options) {
    if (options.goal != Goal::Both)
        return searchOnce(start, options, options.goal);
    SearchOptions final = options;
    final.goal = Goal::Final;
    SearchResult result = searchOnce(start, final, Goal::Both);
    if (!result.way)
        return result;
    SearchOptions tower = options;
    tower.goal = Goal::Tower;
    // The second search gets what the first left over, but at least a second: of a budget of 60
    // with 45 used, 15 remain.
    tower.budget = std::max(1.0, options.budget - result.seconds);
    if (options.maxLooked > 0)
        tower.maxLooked = std::max(1L, options.maxLooked - result.looked);
    const SearchResult on = searchOnce(&result.way->end, tower, Goal::Tower);
    result.looked += on.looked;
    result.seconds += on.seconds;
    result.exhausted = result.exhausted && on.exhausted;
    if (!on.way) {
        result.way.reset();
        result.why = on.why;
        return result;
    }
    Way& way = *result.way;
    way.lines.insert(way.lines.end(), on.way->lines.begin(), on.way->lines.end());
    way.moves.insert(way.moves.end(), on.way->moves.begin(), on.way->moves.end());
    way.battles += on.way->battles;
    way.actions += on.way->actions;
    way.end = on.way->end;
    return result;
}

} // namespace zarnith::solve
