#include "tools/solve/search.hpp"

#include "tools/solve/bound.hpp"
#include "tools/solve/place.hpp"
#include "tools/solve/stuck.hpp"

#include <algorithm>
#include <chrono>
#include <map>
#include <tuple>

namespace zarnith::solve {
namespace {

using Clock = std::chrono::steady_clock;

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

// The narrow first pass, which finds a way soon so that a search cut short still has one.
constexpr std::size_t quickBeam = 3;

struct Node {
    Snapshot state; // dropped once the node has been expanded
    Profile profile;
    int battles = 0;
    int actions = 0;
    int parent = -1;
    Move move; // its lines from the parent's state
    std::string element;
    int bound = 0; // battles + the lower bound from here
    double promise = 0;
};

// Of the places open: the campaign level (Hades again pays 20 EXP and 20 money: a way on to
// the tower, not to the final level), and of the floors the lowest that can still be fought
// (the cheapest EXP), the newest (the way up) and the two that never close.
std::vector<Place> targetsOf(const Run& run, const Profile& p, Goal goal) {
    std::vector<Place> open = openPlaces(run, p, goal == Goal::Final);
    std::vector<Place> targets;
    std::vector<Place> floors;
    for (const Place& place : open)
        (place.menu == "sel.cam" ? targets : floors).push_back(place);
    for (std::size_t i = 0; i < floors.size(); ++i) {
        if (i == 0 || i + 1 == floors.size() || floors[i].name == "Floor9" ||
            floors[i].name == "Floor10")
            targets.push_back(floors[i]);
    }
    return targets;
}

// How promising a state is, to choose among states as near the goal by the lower bound: how
// far on, and how much the player holds. It only orders the search; it proves nothing.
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

// The search of one goal with one beam, from the roots it is given.
class Pass {
public:
    Pass(SearchOptions options, Clock::time_point began, long lookedBefore)
        : options_(options), began_(began), lookedBefore_(lookedBefore) {
        limits_.states = 12000;
        limits_.depth = 12;
    }

    double elapsed() const { return std::chrono::duration<double>(Clock::now() - began_).count(); }
    bool over() const {
        return elapsed() > options_.budget ||
               (options_.maxLooked > 0 && lookedBefore_ + looked_ > options_.maxLooked);
    }

    void addRoot(Node node) {
        node.bound = node.battles + lowerBound(node.profile, bounded_);
        node.promise = promise(node.profile, options_.goal);
        nodes_.push_back(std::move(node));
        layer_.push_back(static_cast<int>(nodes_.size()) - 1);
    }
    void boundFor(Goal goal) { bounded_ = goal; }
    void countLooked(long n) { looked_ += n; }

    // Searches layer after layer until a layer holds a state at the goal, or nothing is left,
    // or the budget is spent.
    void run(Sim& sim) {
        int leadNode = layer_.empty() ? -1 : layer_.front();
        while (!layer_.empty() && goalNode_ < 0) {
            leadNode = layer_.front();
            for (int i : layer_) {
                if (reached(nodes_[i].profile, options_.goal) &&
                    (goalNode_ < 0 || nodes_[i].actions < nodes_[goalNode_].actions))
                    goalNode_ = i;
            }
            if (goalNode_ >= 0)
                break;
            if (over()) {
                budgetCut_ = true;
                break;
            }
            for (int i : layer_)
                archive_[progressOf(nodes_[i].profile)].emplace_back(nodes_[i].profile,
                                                                     nodes_[i].actions);
            std::vector<Node> born;
            for (int i : layer_) {
                if (over()) {
                    budgetCut_ = true;
                    break;
                }
                expand(sim, i, born);
                nodes_[i].state = {};
            }
            keep(std::move(born));
        }
        leadNode_ = leadNode;
    }

    std::optional<Way> wayTo(int last) const {
        if (last < 0)
            return std::nullopt;
        Way way;
        std::vector<int> chain;
        for (int n = last; n >= 0; n = nodes_[n].parent)
            chain.insert(chain.begin(), n);
        way.battles = nodes_[last].battles;
        way.actions = nodes_[last].actions;
        way.element = nodes_[chain.front()].element;
        way.end = nodes_[last].state;
        for (int n : chain) {
            const Move& move = nodes_[n].move;
            way.lines.insert(way.lines.end(), move.lines.begin(), move.lines.end());
            if (n != chain.front() || !move.turns.empty())
                way.moves.push_back(move);
            else
                way.opening = move.lines;
        }
        return way;
    }

    std::optional<Way> way() const { return wayTo(goalNode_); }
    std::optional<Way> lead() const { return wayTo(leadNode_); }
    long looked() const { return looked_; }
    bool budgetCut() const { return budgetCut_; }
    bool beamCut() const { return beamCut_; }

private:
    // The children of a node: for each place, the preps of each group in turn, each battle
    // searched; the ways out without a victory too where nothing else can restore HP and MP.
    void expand(Sim& sim, int i, std::vector<Node>& born) {
        sim.reset(nodes_[i].state);
        const Profile& p = nodes_[i].profile;
        const std::vector<Place> targets = targetsOf(sim.run(), p, options_.goal);
        const auto groups = prepGroups(p);
        const bool stranded = !canRest(p);
        for (const Place& target : targets) {
            for (const auto& group : groups) {
                bool won = false;
                for (const Prep& prep : group) {
                    sim.reset(nodes_[i].state);
                    Lines lines;
                    ++looked_;
                    if (!applyPrep(sim, prep, &lines) || !enter(sim, target, &lines))
                        continue;
                    const Profile entered = profileOf(sim.run());
                    BattleLimits limits = limits_;
                    if (stranded && prep.empty())
                        limits.exits = 4;
                    auto& lost = failed_[target.name];
                    if (limits.exits == 0 &&
                        std::any_of(lost.begin(), lost.end(),
                                    [&](const Profile& f) { return noStronger(entered, f); }))
                        continue;
                    const BattleResult fought =
                        fight(sim, sim.snapshot(), limits,
                              options_.memo != nullptr ? options_.memo : &memo_);
                    looked_ += fought.looked;
                    if (fought.victories.empty() && fought.exhausted)
                        lost.push_back(entered);
                    for (const auto* ends : {&fought.victories, &fought.exits}) {
                        for (const BattleEnd& end : *ends) {
                            won = won || end.won;
                            born.push_back(child(i, prep, target.name, lines, end));
                        }
                    }
                }
                if (won)
                    break;
            }
        }
    }

    Node child(int parent, const Prep& prep, const std::string& place, const Lines& lines,
               const BattleEnd& end) const {
        Node node;
        node.state = end.state;
        node.profile = end.profile;
        node.battles = nodes_[parent].battles + 1;
        node.move = {
            prep, place, end.turns, end.won, prep.actions() + static_cast<int>(end.turns.size()),
            lines};
        node.move.lines.insert(node.move.lines.end(), end.lines.begin(), end.lines.end());
        for (Turn& turn : node.move.turns)
            turn.line += lines.size();
        node.move.reached = snapshotHash(end.state);
        node.actions = nodes_[parent].actions + node.move.actions;
        node.parent = parent;
        node.bound = node.battles + lowerBound(node.profile, bounded_);
        node.promise = promise(node.profile, options_.goal);
        return node;
    }

    bool weaker(const Profile& p, int actions) const {
        const auto found = archive_.find(progressOf(p));
        if (found == archive_.end())
            return false;
        return std::any_of(found->second.begin(), found->second.end(), [&](const auto& other) {
            return dominates(other.first, p) && (other.second <= actions || !(p == other.first));
        });
    }

    // The next layer: the best of each state, none that a state kept is at least as good as,
    // those that can still meet the lowest bound first, then the most promising, at most the
    // beam's width.
    void keep(std::vector<Node> born) {
        std::stable_sort(born.begin(), born.end(),
                         [](const Node& a, const Node& b) { return a.actions < b.actions; });
        std::vector<Node> kept;
        for (Node& node : born) {
            if (weaker(node.profile, node.actions))
                continue;
            if (std::none_of(kept.begin(), kept.end(), [&](const Node& other) {
                    return dominates(other.profile, node.profile);
                }))
                kept.push_back(std::move(node));
        }
        std::stable_sort(kept.begin(), kept.end(), [](const Node& a, const Node& b) {
            if (a.bound != b.bound)
                return a.bound < b.bound;
            return a.promise > b.promise;
        });
        if (kept.size() > options_.beam) {
            beamCut_ = true;
            kept.resize(options_.beam);
        }
        if (options_.trace)
            trace(born.size(), kept);
        layer_.clear();
        for (Node& node : kept) {
            nodes_.push_back(std::move(node));
            layer_.push_back(static_cast<int>(nodes_.size()) - 1);
        }
    }

    // Each layer's size, and its first states, for the trace; numbers only, so that the page's
    // hint carries no formatted printing.
    void trace(std::size_t born, const std::vector<Node>& kept) const {
        const auto n = [](auto value) { return std::to_string(value); };
        std::string text = "layer " + n(kept.empty() ? -1 : kept.front().battles) + " (beam " +
                           n(options_.beam) + "): " + n(born) + " born, " + n(kept.size()) +
                           " kept, " + n(static_cast<long>(elapsed() * 1000)) + " ms, " +
                           n(lookedBefore_ + looked_) + " looked\n";
        for (std::size_t k = 0; k < kept.size() && k < 3; ++k) {
            const Profile& p = kept[k].profile;
            text += "  bound " + n(kept[k].bound) + " camp " + n(p.campaign) + " tower " +
                    n(p.tower) + " exp " + n(p.exp) + " hp " + n(p.hp) + "/" + n(p.maxHp) + " mp " +
                    n(p.mp) + "/" + n(p.maxMp) + " money " + n(p.money) + " el";
            for (long level : p.elements)
                text += " " + n(level);
            text += " items";
            for (int i = 0; i < Tent; ++i)
                text += " " + n(p.items[static_cast<std::size_t>(i)]);
            text += " tents " + n(p.items[Tent]) + "  via " + kept[k].move.place + " (" +
                    n(kept[k].move.actions) + " actions)\n";
        }
        options_.trace(text);
    }

    SearchOptions options_;
    Clock::time_point began_;
    long lookedBefore_;
    Goal bounded_ = Goal::Final;
    BattleLimits limits_;
    BattleMemo memo_;
    std::vector<Node> nodes_;
    std::vector<int> layer_;
    std::map<Progress, std::vector<std::pair<Profile, int>>> archive_; // kept states, by progress
    // The battles that could not be won, by the player's side as they began: a battle begun
    // with nothing more is not tried again.
    std::map<std::string, std::vector<Profile>> failed_;
    long looked_ = 0;
    int goalNode_ = -1;
    int leadNode_ = -1;
    bool budgetCut_ = false;
    bool beamCut_ = false;
};

// Where the search begins: the main menu of each element chosen, the main menu of the saved
// game, or the ways out of the battle under way (each a battle already).
struct Roots {
    std::vector<Node> nodes;
    Lines opening;
    long looked = 0;
    bool battleUnderWay = false;
    bool battleExhausted = true;
    std::string why; // when there is nowhere to go on from
};

Node rootNode(const Sim& sim, Lines lines, std::string element) {
    Node node;
    node.state = sim.snapshot();
    node.profile = profileOf(sim.run());
    node.move.lines = std::move(lines);
    node.element = std::move(element);
    return node;
}

Roots rootsOf(Sim& sim, const Snapshot* start) {
    Roots roots;
    if (start == nullptr) {
        sim.startNew();
        sim.settle(&roots.opening);
    } else {
        sim.reset(*start);
        for (const auto& [screen, back] : backButtons) {
            if (shownName(sim.run()) == screen)
                sim.click(back, &roots.opening);
        }
    }
    const Snapshot opened = sim.snapshot();
    const std::string_view shown = shownName(sim.run());
    if (shown == "Start") {
        for (std::size_t e = 0; e < elementButtons.size(); ++e) {
            sim.reset(opened);
            Lines lines = roots.opening;
            sim.click(elementButtons[e], &lines);
            sim.click("Start.ok", &lines);
            roots.nodes.push_back(rootNode(sim, std::move(lines), elementNames[e]));
        }
    } else if (shown == "Bat") {
        // Won, left by Retreat at any turn, or lost: each way out is one battle.
        roots.battleUnderWay = true;
        BattleLimits limits;
        limits.states = 60000;
        limits.depth = 16;
        limits.exits = 6;
        const BattleResult fought = fight(sim, opened, limits);
        roots.looked += fought.looked;
        roots.battleExhausted = fought.exhausted;
        for (const auto* ends : {&fought.victories, &fought.exits}) {
            for (const BattleEnd& end : *ends) {
                sim.reset(end.state);
                Node node = rootNode(sim, roots.opening, {});
                node.battles = 1;
                node.move = {
                    Prep{},       {}, end.turns, end.won, static_cast<int>(end.turns.size()),
                    roots.opening};
                node.move.lines.insert(node.move.lines.end(), end.lines.begin(), end.lines.end());
                for (Turn& turn : node.move.turns)
                    turn.line += roots.opening.size();
                node.move.reached = snapshotHash(end.state);
                node.actions = node.move.actions;
                roots.nodes.push_back(std::move(node));
            }
        }
        sim.reset(opened);
    } else if (shown == "sel") {
        roots.nodes.push_back(rootNode(sim, roots.opening, {}));
    } else {
        roots.why = "the game is not at rest on a screen from which it goes on";
    }
    return roots;
}

// The battle under way is one battle, and one battle brings the bound down by one at the most.
int boundInBattle(const Profile& p, Goal goal) {
    return std::max(1, lowerBound(p, goal));
}

// The lower bound from the start.
int startBound(Sim& sim, const Snapshot* start, const Roots& roots, Goal goal) {
    if (roots.battleUnderWay) {
        sim.reset(*start);
        return boundInBattle(profileOf(sim.run()), goal);
    }
    int bound = -1;
    for (const Node& node : roots.nodes) {
        const int b = node.battles + lowerBound(node.profile, goal);
        bound = bound < 0 ? b : std::min(bound, b);
    }
    return std::max(bound, 0);
}

// Why no way goes on from the roots, when that is proved: every root is stuck, and the battle
// under way, if any, was searched to its end without a victory.
std::string provedStuck(Sim& sim, const Roots& roots) {
    if (roots.nodes.empty() || !roots.battleExhausted)
        return {};
    std::string why;
    for (const Node& node : roots.nodes) {
        if (node.move.won && roots.battleUnderWay)
            return {};
        const auto stuck = stuckBecause(sim, node.state);
        if (!stuck)
            return {};
        if (why.empty())
            why = *stuck;
    }
    return roots.battleUnderWay ? "the battle under way cannot be won, and after it " + why : why;
}

// One goal's search: a narrow pass, then the wide one; the lower bound reported is for
// `bounded`.
SearchResult searchOnce(const Snapshot* start, const SearchOptions& options, Goal bounded) {
    const auto began = Clock::now();
    SearchResult result;
    Sim sim;
    Roots roots = rootsOf(sim, start);
    result.looked = roots.looked;
    result.lowerBound = startBound(sim, start, roots, bounded);
    const auto finished = [&] {
        result.seconds = std::chrono::duration<double>(Clock::now() - began).count();
        return result;
    };
    if (roots.nodes.empty()) {
        result.why = roots.why.empty() ? "the battle under way cannot be won, nor left" : roots.why;
        result.exhausted = roots.battleExhausted;
        result.budgetCut = !roots.battleExhausted;
        return finished();
    }
    // A stuck game is said at once: the search would go on trying its ways out for ever.
    result.why = provedStuck(sim, roots);
    if (!result.why.empty()) {
        result.exhausted = true;
        return finished();
    }
    const auto runPass = [&](std::size_t beam) {
        SearchOptions narrowed = options;
        narrowed.beam = beam;
        auto pass = std::make_unique<Pass>(std::move(narrowed), began, result.looked);
        pass->boundFor(bounded);
        for (const Node& node : roots.nodes)
            pass->addRoot(node);
        pass->run(sim);
        result.looked += pass->looked();
        return pass;
    };
    std::unique_ptr<Pass> quick;
    if (options.beam > quickBeam)
        quick = runPass(quickBeam);
    const std::unique_ptr<Pass> full = runPass(options.beam);
    std::optional<Way> way = full->way();
    if (quick) {
        const std::optional<Way> first = quick->way();
        if (first && (!way || std::tie(first->battles, first->actions) <
                                  std::tie(way->battles, way->actions)))
            way = first;
    }
    result.budgetCut = full->budgetCut();
    result.beamCut = full->beamCut() || (quick && !full->way() && quick->beamCut());
    result.exhausted = !result.budgetCut && !result.beamCut && roots.battleExhausted;
    result.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    if (way) {
        result.way = std::move(way);
        return result;
    }
    result.lead = full->lead();
    if (!result.lead && quick)
        result.lead = quick->lead();
    return result;
}

} // namespace

std::optional<Goal> goalNamed(std::string_view name) {
    if (name == "final")
        return Goal::Final;
    if (name == "tower")
        return Goal::Tower;
    if (name == "both")
        return Goal::Both;
    return std::nullopt;
}

int lowerBoundFrom(const Snapshot& state, Goal goal) {
    Sim sim;
    sim.reset(state);
    const std::string_view shown = shownName(sim.run());
    if (shown == "Start" || shown.empty())
        return 0;
    const Profile p = profileOf(sim.run());
    return shown == "Bat" ? boundInBattle(p, goal) : lowerBound(p, goal);
}

bool reached(const Profile& p, Goal goal) {
    const bool final = p.finalWon;
    const bool tower = p.tower == 100;
    return goal == Goal::Final ? final : goal == Goal::Tower ? tower : final && tower;
}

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
    tower.budget = std::max(1.0, options.budget - result.seconds);
    if (options.maxLooked > 0)
        tower.maxLooked = std::max(1L, options.maxLooked - result.looked);
    const SearchResult on = searchOnce(&result.way->end, tower, Goal::Tower);
    result.looked += on.looked;
    result.seconds += on.seconds;
    result.budgetCut = result.budgetCut || on.budgetCut;
    result.beamCut = result.beamCut || on.beamCut;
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
