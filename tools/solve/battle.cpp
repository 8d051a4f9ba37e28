/*
 * Searches a battle breadth first by playing it on the simulator, one layer of states for each
 * further action. A state is restored from its snapshot and its open actions are tried; an outcome
 * is recorded as a victory, queued for the next layer or dropped. Two filters prune the queue:
 * seen drops a state whose hash was met before, and met drops one whose player's side is covered
 * by an earlier side against the same opponent captions. Parent links in nodes then give the way
 * to each kept victory, which is replayed from the start to collect captions and console lines.
 */
#include "tools/solve/battle.hpp"

#include <array>
#include <map>
#include <tuple>
#include <unordered_set>

namespace zarnith::solve {
namespace {

// Every action of the battle screen but Retreat, which never wins a battle.
constexpr std::array<const char*, 26> actions = {
    "Bat.F1", "Bat.F2", "Bat.F3", "Bat.F4", "Bat.W1", "Bat.W2", "Bat.W3", "Bat.W4",      "Bat.A1",
    "Bat.A2", "Bat.A3", "Bat.A4", "Bat.E1", "Bat.E2", "Bat.E3", "Bat.E4", "Bat.S1",      "Bat.S2",
    "Bat.i1", "Bat.i2", "Bat.i3", "Bat.i4", "Bat.i5", "Bat.i6", "Bat.dp", "Bat.Command2"};

// parent is an index into nodes, action an index into actions. The root has -1 for both, and its
// parent of -1 is what ends the walk back from a victory.
struct Node {
    int parent;
    int action;
};

// What the opponent's side of a battle state is; the player's side is compared by dominance.
using Foe = std::tuple<std::string, std::string, std::string, std::string, std::string>;

Foe foeOf(const Run& run) {
    return {std::string(captionOf(run, "Bat.OH")), std::string(captionOf(run, "Bat.of")),
            std::string(captionOf(run, "Bat.ow")), std::string(captionOf(run, "Bat.oa")),
            std::string(captionOf(run, "Bat.oe"))};
}

// The player's side: HP, MP and the counts of the battle items.
using Side = std::array<long, 9>;

Side sideOf(const Run& run) {
    static constexpr std::array<const char*, 9> homes = {
        "Bat.HP", "Bat.MP", "inv.i1", "inv.i2", "inv.i3", "inv.i4", "inv.i5", "inv.i6", "inv.id"};
    Side side{};
    for (std::size_t i = 0; i < homes.size(); ++i)
        side[i] = numberOf(run, homes[i]);
    return side;
}

// True when a is at least as high in all nine numbers, equal sides included. HP 10 with MP 5
// covers HP 10 with MP 4, but neither of HP 10, MP 5 and HP 12, MP 3 covers the other, so both
// stay in the search.
bool covers(const Side& a, const Side& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] < b[i])
            return false;
    }
    return true;
}

bool defeated(const Sim& sim) {
    for (const Box& box : sim.boxes()) {
        if (box.title == "R.I.P.")
            return true;
    }
    return false;
}

} // namespace

BattleResult fight(Sim& sim, const Snapshot& start, const BattleLimits& limits) {
    BattleResult result;
    std::vector<Node> nodes{{-1, -1}};
    std::vector<std::pair<int, Snapshot>> frontier{{0, start}};
    std::unordered_set<std::uint64_t> seen;
    std::map<Foe, std::vector<Side>> met;
    sim.reset(start);
    seen.insert(stateHash(sim.run()));
    met[foeOf(sim.run())].push_back(sideOf(sim.run()));

    struct Found {
        int node;
        Profile profile;
        Snapshot state;
    };
    std::vector<Found> found;
    int shortest = -1;
    bool cut = false;
    for (int depth = 1; depth <= limits.depth && !frontier.empty(); ++depth) {
        // With the shortest victory at depth 5 and a slack of 1, depth 6 is still played and depth
        // 7 is not.
        if (shortest >= 0 && depth > shortest + limits.slack)
            break;
        std::vector<std::pair<int, Snapshot>> next;
        for (const auto& [index, state] : frontier) {
            // The actions open in this state, found once; each is then played from the state.
            sim.reset(state);
            std::vector<int> open;
            for (int a = 0; a < static_cast<int>(actions.size()); ++a) {
                const Control* control = controlOf(sim.run(), actions[a]);
                if (control != nullptr && sim.run().clickable(*control) == Refusal::None)
                    open.push_back(a);
            }
            bool fresh = true;
            for (int a : open) {
                // Finding the open actions clicked nothing, so the first action can use the state
                // as it stands; each later one must undo the click before it.
                if (!fresh)
                    sim.reset(state);
                fresh = false;
                if (result.looked >= limits.states) {
                    cut = true;
                    break;
                }
                // defeated looks through the open boxes after the click, so a box left from
                // earlier must not be there to be taken for this outcome.
                sim.clearBoxes();
                sim.click(actions[a], nullptr);
                ++result.looked;
                const std::string_view shown = shownName(sim.run());
                if (shown == "sel") {
                    if (defeated(sim))
                        continue;
                    // A victory gets a node, for its way back, but no place in next: nothing is
                    // played beyond it.
                    nodes.push_back({index, a});
                    found.push_back(
                        {static_cast<int>(nodes.size()) - 1, profileOf(sim.run()), sim.snapshot()});
                    if (shortest < 0)
                        shortest = depth;
                    continue;
                }
                // The hash goes into seen even if the state is then dropped as weaker, so meeting
                // it again costs no second comparison.
                if (shown != "Bat" || !seen.insert(stateHash(sim.run())).second)
                    continue;
                const Side side = sideOf(sim.run());
                auto& sides = met[foeOf(sim.run())];
                bool weaker = false;
                for (const Side& other : sides) {
                    if (covers(other, side)) {
                        weaker = true;
                        break;
                    }
                }
                if (weaker)
                    continue;
                sides.push_back(side);
                nodes.push_back({index, a});
                next.emplace_back(static_cast<int>(nodes.size()) - 1, sim.snapshot());
            }
            if (cut)
                break;
        }
        if (cut)
            break;
        frontier = std::move(next);
    }
    // Without a victory, states still waiting at the depth limit mean the search was not
    // exhausted. Once there is a victory, states left unplayed beyond its slack do not count
    // against it.
    result.exhausted = !cut && (frontier.empty() || shortest >= 0);

    // The victories kept: the shortest first, none that another kept one is at least as good as.
    std::vector<const Found*> kept;
    // Breadth-first order filled found, so victories with fewer actions come first here. found
    // grows no more from this point, which keeps the pointers in kept valid.
    for (const Found& f : found) {
        if (kept.size() >= limits.keep)
            break;
        bool weaker = false;
        for (const Found* other : kept) {
            if (dominates(other->profile, f.profile)) {
                weaker = true;
                break;
            }
        }
        if (!weaker)
            kept.push_back(&f);
    }
    for (const Found* f : kept) {
        std::vector<int> path;
        // The links lead from the victory back to the root, so each action goes in at the front to
        // give playing order.
        for (int n = f->node; nodes[n].parent >= 0; n = nodes[n].parent)
            path.insert(path.begin(), nodes[n].action);
        Victory victory{f->state, f->profile, {}, {}};
        sim.reset(start);
        for (int a : path) {
            // The caption is read before the click, which may change the control. The lookup
            // relies on the replay passing through the states in which the search found this
            // action open.
            victory.casts.emplace_back(controlOf(sim.run(), actions[a])->caption());
            sim.click(actions[a], &victory.lines);
        }
        result.victories.push_back(std::move(victory));
    }
    return result;
}

} // namespace zarnith::solve
