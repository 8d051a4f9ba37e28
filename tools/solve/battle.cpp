#include "tools/solve/battle.hpp"

#include "screens/battle/bat.hpp"
#include "screens/battle/items.hpp"
#include "screens/battle/opponents.hpp"
#include "screens/battle/spells.hpp"
#include "screens/inv.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

namespace zarnith::solve {
namespace {

// The player's side of a battle state: HP, MP and the counts of the seven battle items. The
// opponent's side is its HP and weakness flags; two states against the same opponent's side
// are compared by the player's, value by value.
using Side = std::array<Number, 9>;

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

// The battle screen's controls that the search reads, found once for each run the sim holds.
struct View {
    std::uint64_t generation = 0;
    const BatScreen* bat = nullptr;
    const InvScreen* inv = nullptr;
    std::array<const Control*, battleActions.size()> actions{};

    void look(const Sim& sim) {
        if (bat != nullptr && generation == sim.generation())
            return;
        generation = sim.generation();
        bat = static_cast<const BatScreen*>(sim.run().existing(ScreenId::Bat));
        inv = static_cast<const InvScreen*>(sim.run().existing(ScreenId::inv));
        for (std::size_t a = 0; a < battleActions.size(); ++a)
            actions[a] = controlOf(sim.run(), battleActions[a].button);
    }

    Side side() const {
        Side side{bat->HP.number(), bat->MP.number()};
        for (std::size_t i = 0; i < zarnith::items.size(); ++i)
            side[2 + i] = (inv->*zarnith::items[i].count).number();
        return side;
    }

    std::uint64_t foe() const {
        std::uint64_t key = static_cast<std::uint64_t>(bat->OH.number());
        for (const Label* flag : {&bat->of, &bat->ow, &bat->oa, &bat->oe}) {
            const std::string& text = flag->caption();
            key = key * 1000003u + (text == "1" ? 1u : text == "0" ? 2u : text.empty() ? 3u : 4u);
        }
        return key;
    }

    bool shown() const { return bat->visible(); }

    // What decides a battle: the battle screen, with the player's HP, MP, maximums, spells
    // shown and the opponent, and the battle items held (not the tents, nor what the inventory
    // last described).
    std::uint64_t key(const Sim& sim) const {
        std::uint64_t hash = screensHash(sim.run(), {ScreenId::Bat});
        for (long count : side())
            hash = (hash ^ static_cast<std::uint64_t>(count)) * 1099511628211ull;
        return hash;
    }
};

// What the player could strike with in this battle, from the game's own tables: the spells
// learned, each against its element's flag (a flag the X-Weak Potion held would clear counted
// as cleared); the damaging items; or a kill at hand, the Death spell or the Death Powder.
struct Arsenal {
    // The most damage that so many spells (the first index) can deal with so much MP in all
    // (the second), the best mix of the spells learned.
    std::vector<std::vector<long>> casting;
    bool kill = false;
    std::vector<long> items; // the damage of each damaging item held, the hardest first

    long spells(int casts, long mp) const {
        const auto& row = casting[static_cast<std::size_t>(casts)];
        return row[static_cast<std::size_t>(
            std::clamp<long>(mp, 0, static_cast<long>(row.size()) - 1))];
    }
};

// The MP the player could spend in a battle of `depth` actions at the most: what it holds, what
// each Holy Water held restores at the most, what Focus gathers each action.
long mpBudget(const BatScreen& bat, const InvScreen& inv, int depth) {
    return std::max<Number>(0, bat.MP.number()) +
           bat.mm.number() * std::max<Number>(0, inv.i3.number()) +
           static_cast<long>(BatScreen::focusMp) * depth;
}

Arsenal arsenalOf(const BatScreen& bat, const InvScreen& inv, int depth) {
    Arsenal arsenal;
    const bool clears = inv.i6.number() > 0;
    std::vector<std::pair<long, long>> learned; // damage, cost
    for (const Spell& spell : spells) {
        if (!(bat.*spell.button).visible())
            continue;
        std::string flag = (bat.*spell.flag).caption();
        if (clears && flag == "0")
            flag.clear();
        learned.emplace_back(spellDamage(spell, flag), spellCost(spell));
    }
    const long budget = mpBudget(bat, inv, depth);
    arsenal.casting.assign(static_cast<std::size_t>(depth) + 1,
                           std::vector<long>(static_cast<std::size_t>(budget) + 1, 0));
    for (int c = 1; c <= depth; ++c) {
        auto& row = arsenal.casting[static_cast<std::size_t>(c)];
        const auto& before = arsenal.casting[static_cast<std::size_t>(c) - 1];
        for (long mp = 0; mp <= budget; ++mp) {
            long best = before[static_cast<std::size_t>(mp)];
            for (const auto& [damage, cost] : learned) {
                if (cost <= mp)
                    best = std::max(best, before[static_cast<std::size_t>(mp - cost)] + damage);
            }
            row[static_cast<std::size_t>(mp)] = best;
        }
    }
    arsenal.kill = bat.S2.visible();
    for (const zarnith::Item& item : zarnith::items) {
        const long held = (inv.*item.count).number();
        if (item.effect == ItemEffect::Damage)
            arsenal.items.insert(arsenal.items.end(),
                                 static_cast<std::size_t>(std::max<Number>(0, held)), item.amount);
        if (item.effect == ItemEffect::Kill && held > 0)
            arsenal.kill = true;
    }
    std::sort(arsenal.items.rbegin(), arsenal.items.rend());
    return arsenal;
}

constexpr int never = std::numeric_limits<int>::max() / 2;

// The most damage `actions` actions could deal from this state: the damaging items held, and
// the best mix of spells that the MP held, what Focus gathers and the Holy Water held pay for.
long mostDamage(int actions, const Arsenal& arsenal, const BatScreen& bat, const InvScreen& inv) {
    const long mp = std::max<Number>(0, bat.MP.number()) +
                    bat.mm.number() * std::max<Number>(0, inv.i3.number());
    const int held = static_cast<int>(arsenal.items.size());
    long best = 0;
    for (int focus = 0; focus <= actions; ++focus) {
        const int rest = actions - focus;
        const long budget = mp + static_cast<long>(BatScreen::focusMp) * focus;
        long fromItems = 0;
        for (int used = 0; used <= std::min(rest, held); ++used) {
            if (used > 0)
                fromItems += arsenal.items[static_cast<std::size_t>(used - 1)];
            best = std::max(best, fromItems + arsenal.spells(rest - used, budget));
        }
    }
    return best;
}

// The least that the opponent's strike takes from the player, from the game's roster: every
// action but the last ends the turn and is answered by a strike at least this hard. Zero when
// Life is learned (it heals as often as MP allows), so that nothing is cut.
long weakestStrike(const BatScreen& bat) {
    if (bat.S1.visible())
        return 0;
    const auto strikes = [](const Strike& strike) {
        return strike.kills ? std::numeric_limits<long>::max() / 4 : strike.damage;
    };
    for (const Opponent& opponent : opponents) {
        if (opponent.code != bat.OPP.caption())
            continue;
        // An opponent brought to its threshold strikes its harder blow from then on, since
        // only its own Drain raises its HP, and no opponent with a threshold drains.
        const Attack& attack = opponent.attack;
        if (!attack.threshold)
            return strikes(attack.weaker);
        if (bat.OH.number() <= *attack.threshold)
            return strikes(attack.stronger);
        return std::min(strikes(attack.weaker), strikes(attack.stronger));
    }
    return 0;
}

// The fewest actions that could still bring the opponent down within `depth` more, while the
// player stands: each action but the last is answered by at least the weakest strike, and each
// heal the items held could give (the most each could heal) takes an action of its own.
// `never` when no such way exists, which proves the battle lost from this state.
int actionsToFell(int depth, const Arsenal& arsenal, const BatScreen& bat, const InvScreen& inv) {
    const long foe = bat.OH.number();
    if (foe <= 0)
        return 0;
    int fell = never;
    if (arsenal.kill) {
        fell = 1;
    } else {
        for (int actions = 1; actions <= depth; ++actions) {
            if (mostDamage(actions, arsenal, bat, inv) >= foe) {
                fell = actions;
                break;
            }
        }
    }
    if (fell >= never)
        return never;
    const long strike = weakestStrike(bat);
    if (strike <= 0)
        return fell;
    std::vector<long> heals;
    for (const zarnith::Item& item : zarnith::items) {
        const long amount = item.effect == ItemEffect::Heal      ? item.amount
                            : item.effect == ItemEffect::Restore ? bat.mh.number()
                                                                 : 0;
        const long held = std::max<Number>(0, (inv.*item.count).number());
        if (amount > 0)
            heals.insert(heals.end(), static_cast<std::size_t>(held), amount);
    }
    std::sort(heals.rbegin(), heals.rend());
    long health = bat.HP.number();
    for (std::size_t k = 0; k <= heals.size(); ++k) {
        if (k > 0)
            health += heals[k - 1];
        const long standing = health <= 0 ? 0 : 1 + (health - 1) / strike;
        const long needed = fell + static_cast<long>(k);
        if (needed <= depth && needed <= standing)
            return static_cast<int>(needed);
    }
    return never;
}

// Whether the action's spell is refused for want of MP, which changes nothing: not tried.
bool short_of_mp(const BatScreen& bat, const Control& button) {
    const long mp = bat.MP.number();
    for (const Spell& spell : spells) {
        if (&(bat.*spell.button) == &button)
            return mp < spellCost(spell);
    }
    if (&button == &bat.S1)
        return mp < lifeCost;
    if (&button == &bat.S2)
        return mp < deathCost;
    return false;
}

struct Node {
    int parent;
    int action;
    int actions; // taken from the start
};

// A way the battle ended, or could end: the node it leaves from and the action that ends it.
struct Ending {
    int node;
    int action;
    Side side;
    bool won;
    bool defeat;
};

// Whether ending `a` leaves the player with at least what `b` leaves: a defeat costs money.
bool endsNoWorse(const Ending& a, const Ending& b) {
    return covers(a.side, b.side) && (!a.defeat || b.defeat);
}

// A hash of a battle state by its mark, the battle screen's focus left out: it holds only
// plain buttons, so where it rests changes nothing a click does.
std::uint64_t hashOf(const Rewinder::Mark& mark, const Run& run) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&](std::uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    for (const auto& [place, state] : mark.controls) {
        mix(place);
        for (const char c : state.caption)
            mix(static_cast<unsigned char>(c));
        mix(0x100u | (state.enabled ? 1u : 0u) | (state.visible ? 2u : 0u) |
            (state.selected ? 4u : 0u));
    }
    for (std::size_t i = 0; i < mark.looks.size(); ++i) {
        const ScreenLook& look = mark.looks[i];
        const bool battle = run.created()[i]->id() == ScreenId::Bat;
        mix((look.visible ? 1u : 0u) | (look.everShown ? 2u : 0u) |
            (look.background == Background::Black ? 4u : 0u) |
            static_cast<std::uint64_t>(battle ? 0 : look.focused + 1) << 3);
    }
    return hash;
}

std::vector<int> pathTo(const std::vector<Node>& nodes, int node, int last) {
    std::vector<int> path;
    for (int n = node; nodes[n].parent >= 0; n = nodes[n].parent)
        path.push_back(nodes[n].action);
    std::reverse(path.begin(), path.end());
    path.push_back(last);
    return path;
}

} // namespace

// What a memo keeps of a battle: the ways chosen, as actions, and what the search cost.
struct BattleMemo::Entry {
    BattleLimits limits;
    std::vector<std::vector<int>> victories;
    std::vector<std::vector<int>> exits;
    long looked = 0;
    bool exhausted = false;
};

BattleMemo::BattleMemo() = default;
BattleMemo::~BattleMemo() = default;

BattleMemo::Entry* BattleMemo::find(std::uint64_t key) {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : found->second.get();
}

BattleMemo::Entry& BattleMemo::add(std::uint64_t key) {
    if (entries_.size() >= limit)
        entries_.clear();
    auto& entry = entries_[key];
    entry = std::make_unique<Entry>();
    return *entry;
}

namespace {

// Plays a way through the battle found before; false when it does not end as it ended then
// (a memo's key that two battles share).
bool replay(Sim& sim, const Snapshot& start, const std::vector<int>& path, bool won,
            BattleEnd& end) {
    auto played = playBattle(sim, start, path);
    if (!played || played->won != won)
        return false;
    end = std::move(*played);
    return true;
}

bool replayAll(Sim& sim, const Snapshot& start, const BattleMemo::Entry& entry,
               BattleResult& result) {
    for (const auto* ways : {&entry.victories, &entry.exits}) {
        const bool won = ways == &entry.victories;
        for (const std::vector<int>& path : *ways) {
            BattleEnd end;
            if (!replay(sim, start, path, won, end))
                return false;
            (won ? result.victories : result.exits).push_back(std::move(end));
        }
    }
    // A battle met again costs what it cost when it was searched, so that a search with a memo
    // filled before it goes as one without: the states looked at decide where a search stops.
    result.looked = entry.looked;
    return true;
}

bool sameLimits(const BattleLimits& a, const BattleLimits& b) {
    return a.depth == b.depth && a.states == b.states && a.slack == b.slack && a.keep == b.keep &&
           a.exits == b.exits;
}

} // namespace

bool defeated(const Sim& sim) {
    return std::any_of(sim.boxes().begin(), sim.boxes().end(),
                       [](const Box& box) { return box.title == "R.I.P."; });
}

std::optional<BattleEnd> playBattle(Sim& sim, const Snapshot& start,
                                    const std::vector<int>& actions) {
    sim.reset(start);
    sim.clearBoxes();
    BattleEnd end;
    View view;
    for (int action : actions) {
        view.look(sim);
        if (!view.shown())
            return std::nullopt;
        const Control* button = view.actions[static_cast<std::size_t>(action)];
        if (button == nullptr)
            return std::nullopt;
        end.turns.push_back({action, button->caption(), view.bat->HP.number(),
                             view.bat->MP.number(), end.lines.size()});
        if (!sim.click(battleActions[static_cast<std::size_t>(action)].button, &end.lines))
            return std::nullopt;
    }
    if (shownName(sim.run()) != "sel")
        return std::nullopt;
    end.won = !defeated(sim) && (actions.empty() || actions.back() != retreatAction);
    end.state = sim.snapshot();
    end.profile = profileOf(sim.run());
    return end;
}

BattleResult fight(Sim& sim, const Snapshot& start, const BattleLimits& limits, BattleMemo* memo) {
    BattleResult result;
    sim.reset(start);
    View view;
    view.look(sim);
    const std::uint64_t key = view.key(sim);
    if (memo != nullptr) {
        if (const BattleMemo::Entry* entry = memo->find(key);
            entry != nullptr && sameLimits(entry->limits, limits)) {
            if (replayAll(sim, start, *entry, result)) {
                result.exhausted = entry->exhausted;
                return result;
            }
            result = {};
        }
        sim.reset(start);
        view.look(sim);
    }

    const Arsenal arsenal = arsenalOf(*view.bat, *view.inv, limits.depth);
    // With the ways out asked for, every state within the depth is looked at, nearest first;
    // without, only those that can still win, in the order of the fewest actions they could win
    // in.
    const bool everything = limits.exits > 0;
    const auto rank = [&](int actions) {
        if (everything)
            return actions;
        const int fell = actionsToFell(limits.depth - actions, arsenal, *view.bat, *view.inv);
        return fell >= never ? never : actions + fell;
    };

    // The states of the battle are kept as their differences from its start.
    std::optional<Rewinder> rewinder;
    rewinder.emplace(sim.run());
    const auto rewind = [&](const Rewinder::Mark& mark) {
        if (rewinder->rewind(mark))
            return;
        // A screen created meanwhile, which the rewinder cannot take away: a run afresh.
        sim.reset(start);
        rewinder.emplace(sim.run());
        if (!rewinder->rewind(mark))
            throw std::logic_error("a state of a battle cannot be put back");
    };
    std::vector<Node> nodes{{-1, -1, 0}};
    std::vector<std::vector<std::pair<int, Rewinder::Mark>>> buckets(
        static_cast<std::size_t>(limits.depth) + 2);
    std::unordered_map<std::uint64_t, std::vector<std::pair<Side, int>>> met;
    std::unordered_map<std::uint64_t, int> seen; // the fewest actions each state was met in
    std::vector<Ending> endings;
    const Side startSide = view.side();
    met[view.foe()].emplace_back(startSide, 0);
    seen[hashOf(*rewinder->mark(), sim.run())] = 0;
    if (everything)
        endings.push_back({0, retreatAction, startSide, false, false});
    const int first = rank(0);
    if (first <= limits.depth)
        buckets[static_cast<std::size_t>(first)].emplace_back(0, *rewinder->mark());

    int shortest = -1;
    bool cut = false;
    for (int level = 0; level <= limits.depth && !cut; ++level) {
        if (!everything && shortest >= 0 && level > shortest + limits.slack)
            break;
        auto& bucket = buckets[static_cast<std::size_t>(level)];
        while (!bucket.empty() && !cut) {
            auto [index, state] = std::move(bucket.back());
            bucket.pop_back();
            const int taken = nodes[static_cast<std::size_t>(index)].actions;
            if (taken >= limits.depth)
                continue;
            rewind(state);
            view.look(sim);
            // The actions open in this state, found once; each is then played from the state.
            std::vector<int> open;
            for (int a = 0; a < retreatAction; ++a) {
                const Control* button = view.actions[static_cast<std::size_t>(a)];
                if (button != nullptr && sim.run().clickable(*button) == Refusal::None &&
                    !short_of_mp(*view.bat, *button))
                    open.push_back(a);
            }
            bool fresh = true;
            for (int a : open) {
                if (result.looked >= limits.states) {
                    cut = true;
                    break;
                }
                if (!fresh)
                    rewind(state);
                fresh = false;
                sim.clearBoxes();
                sim.click(battleActions[static_cast<std::size_t>(a)].button, nullptr);
                ++result.looked;
                view.look(sim);
                if (!view.shown()) {
                    if (shownName(sim.run()) != "sel")
                        continue;
                    const bool lost = defeated(sim);
                    if (lost && !everything)
                        continue;
                    if (!lost) {
                        if (shortest >= 0 && taken + 1 > shortest + limits.slack)
                            continue;
                        if (shortest < 0)
                            shortest = taken + 1;
                    }
                    endings.push_back({index, a, view.side(), !lost, lost});
                    continue;
                }
                std::optional<Rewinder::Mark> mark = rewinder->mark();
                if (!mark) {
                    cut = true; // a state that cannot be kept: the search is not whole
                    continue;
                }
                const std::uint64_t hash = hashOf(*mark, sim.run());
                const auto [at, fresh_state] = seen.try_emplace(hash, taken + 1);
                if (!fresh_state && at->second <= taken + 1)
                    continue;
                at->second = taken + 1;
                const Side side = view.side();
                auto& sides = met[view.foe()];
                if (std::any_of(sides.begin(), sides.end(), [&](const auto& other) {
                        return other.second <= taken + 1 && covers(other.first, side);
                    }))
                    continue;
                sides.emplace_back(side, taken + 1);
                const int next = rank(taken + 1);
                if (next > limits.depth)
                    continue;
                nodes.push_back({index, a, taken + 1});
                const int child = static_cast<int>(nodes.size()) - 1;
                if (everything)
                    endings.push_back({child, retreatAction, side, false, false});
                buckets[static_cast<std::size_t>(std::max(next, level))].emplace_back(
                    child, std::move(*mark));
            }
        }
    }
    result.exhausted = !cut;

    // The ways kept: the shortest victories first, then the ways out, none that another kept
    // one leaves the player at least as strong as.
    const auto held = [](const Ending& e) {
        long sum = 0;
        for (long value : e.side)
            sum += value;
        return sum;
    };
    std::stable_sort(endings.begin(), endings.end(), [&](const Ending& a, const Ending& b) {
        if (a.won != b.won)
            return a.won;
        const int actionsA = nodes[static_cast<std::size_t>(a.node)].actions;
        const int actionsB = nodes[static_cast<std::size_t>(b.node)].actions;
        if (actionsA != actionsB)
            return actionsA < actionsB;
        return held(a) > held(b);
    });
    std::vector<const Ending*> kept;
    std::size_t keptVictories = 0;
    std::size_t keptExits = 0;
    for (const Ending& e : endings) {
        std::size_t& count = e.won ? keptVictories : keptExits;
        if (count >= (e.won ? limits.keep : limits.exits))
            continue;
        if (std::any_of(kept.begin(), kept.end(), [&](const Ending* other) {
                return other->won == e.won && endsNoWorse(*other, e);
            }))
            continue;
        kept.push_back(&e);
        ++count;
    }
    BattleMemo::Entry* entry = memo != nullptr ? &memo->add(key) : nullptr;
    if (entry != nullptr) {
        entry->limits = limits;
        entry->looked = result.looked;
        entry->exhausted = result.exhausted;
    }
    for (const Ending* e : kept) {
        std::vector<int> path = pathTo(nodes, e->node, e->action);
        BattleEnd end;
        if (!replay(sim, start, path, e->won, end))
            throw std::logic_error("a way through a battle does not play again as it was found");
        (e->won ? result.victories : result.exits).push_back(std::move(end));
        if (entry != nullptr)
            (e->won ? entry->victories : entry->exits).push_back(std::move(path));
    }
    return result;
}

} // namespace zarnith::solve
