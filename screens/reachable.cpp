#include "screens/reachable.hpp"

#include "model/text.hpp"
#include "model/words.hpp"
#include "screens/battle/items.hpp"
#include "screens/battle/opponents.hpp"
#include "screens/battle/spells.hpp"
#include "screens/catalogue.hpp"
#include "screens/elements.hpp"
#include "screens/game_screen.hpp"
#include "screens/ranges.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace zarnith {
namespace {

constexpr std::string_view completeMark = StatsScreen::completeMark;

// The snapshot's controls by name; a screen the snapshot lacks reads as declared.
class Saved {
public:
    explicit Saved(const Snapshot& snapshot) : snapshot_(snapshot) {}

    const ScreenState* screen(ScreenId id) const {
        for (const ScreenState& state : snapshot_.screens) {
            if (state.id == id)
                return &state;
        }
        return nullptr;
    }
    bool exists(ScreenId id) const { return screen(id) != nullptr; }

    // The control's state in the snapshot, or as declared when its screen is not there.
    const ControlState& control(ScreenId id, std::string_view name) const {
        static const std::array<ScreenState, screenCount> asDeclared = [] {
            std::array<ScreenState, screenCount> states;
            for (int s = 0; s < screenCount; ++s)
                states[static_cast<std::size_t>(s)] =
                    declaredState(declared(static_cast<ScreenId>(s)));
            return states;
        }();
        const auto& controls = declared(id).controls();
        std::size_t at = 0;
        while (controls[at]->name() != name)
            ++at;
        const ScreenState* state = screen(id);
        return (state != nullptr ? *state : asDeclared[static_cast<std::size_t>(id)]).controls[at];
    }
    const std::string& caption(ScreenId id, std::string_view name) const {
        return control(id, name).caption;
    }
    bool enabled(ScreenId id, std::string_view name) const { return control(id, name).enabled; }
    bool visible(ScreenId id, std::string_view name) const { return control(id, name).visible; }
    Background background(ScreenId id) const {
        const ScreenState* state = screen(id);
        return state != nullptr ? state->background : Background::Default;
    }
    Number number(ScreenId id, std::string_view name) const {
        return strictParse(caption(id, name));
    }

private:
    const Snapshot& snapshot_;
};

std::string_view onOff(bool on) {
    return on ? "enabled" : "disabled";
}

struct ElementRow {
    std::string_view level;
    std::string_view watcher;
    std::string_view give;
    std::array<std::string_view, spellLevelCount> spells;
    std::string_view key;
};

// The elements in the order of the status screen's watchers, Timer1 to Timer4.
constexpr auto elementRows = std::to_array<ElementRow>({
    {"FX", "Timer1", "FE", {"F1", "F2", "F3", "F4"}, "rk"},
    {"WX", "Timer2", "WE", {"W1", "W2", "W3", "W4"}, "blk"},
    {"AX", "Timer3", "AE", {"A1", "A2", "A3", "A4"}, "gk"},
    {"EX", "Timer4", "EE", {"E1", "E2", "E3", "E4"}, "yk"},
});
static_assert(elementRows.size() == elementCount, "one row per element");

// The keys in the order in which the campaign's levels give them.
constexpr auto keys = std::to_array<std::string_view>({"wk", "blk", "rk", "gk", "yk", "bk"});
static_assert(keys.size() == opponentsMetIn(Where::Campaign), "one key per campaign level");

// The timers that a handler switches off: the status screen's watchers of complete values (the
// rule of watchedUntilComplete) and the battle's turn steps (the at-rest check: one that is on
// would tick at once). Every other timer is on from its screen's creation to the end of the
// run.
bool switchedOffInPlay(ScreenId id, std::string_view timer) {
    if (id == ScreenId::Bat)
        return timer == "st" || timer == "ot" || timer == "ta" || timer == "tk";
    if (id == ScreenId::Stats)
        return timer.size() == 6 && timer.substr(0, 5) == "Timer" && timer[5] >= '1' &&
               timer[5] <= '6';
    return false;
}

std::string watchersOn(const Snapshot& snapshot) {
    for (const ScreenState& state : snapshot.screens) {
        const auto& controls = declared(state.id).controls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i]->kind() == Kind::Timer && controls[i]->enabled() &&
                !state.controls[i].enabled && !switchedOffInPlay(state.id, controls[i]->name()))
                return joined({fullName(state.id, controls[i]->name()),
                               " is disabled, a watcher that the game never switches off"});
        }
    }
    return {};
}

// The flags that a handler of the game writes, by screen: the enabled flags of the levels, the
// floors, the spells, the keys, the Give EXP buttons, the inventory's entries and the tower
// button; the visible flags of the battle's spells, items and portraits, the super spells, the
// final level, the main menu's message and the death powder's row. Timers are watchersOn's.
// Every other flag keeps its declared value for the whole run.
struct Written {
    ScreenId screen;
    bool visibleFlag;
    std::array<std::string_view, 20> controls;
};

// clang-format off
constexpr auto writtenFlags = std::to_array<Written>({
    {ScreenId::camp, false, {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6"}},
    {ScreenId::camp, true, {"Option6", "Label7"}},
    {ScreenId::towr, false, {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6",
                             "Option7", "Option8", "Option9", "Option10"}},
    {ScreenId::Stats, false, {"F1", "F2", "F3", "F4", "W1", "W2", "W3", "W4", "A1", "A2", "A3",
                              "A4", "E1", "E2", "E3", "E4", "FE", "WE", "AE", "EE"}},
    {ScreenId::Stats, false, {"HE", "MPE", "wk", "blk", "rk", "gk", "yk", "bk"}},
    {ScreenId::Stats, true, {"LIFE", "death"}},
    {ScreenId::inv, false, {"herb", "fruit", "holy", "sp1", "sp2", "weak", "deat"}},
    {ScreenId::Bat, true, {"F1", "F2", "F3", "F4", "W1", "W2", "W3", "W4", "A1", "A2", "A3", "A4",
                           "E1", "E2", "E3", "E4", "S1", "S2", "hs", "ww"}},
    {ScreenId::Bat, true, {"fw", "aw", "ew", "hads", "i1", "i2", "i3", "i4", "i5", "i6", "dp"}},
});
// clang-format on

bool written(ScreenId id, std::string_view control, bool visibleFlag) {
    if ((id == ScreenId::sel && control == (visibleFlag ? "me" : "twr")) ||
        (id == ScreenId::Shop && visibleFlag && (control == "Command6" || control == "Label6")))
        return true;
    for (const Written& w : writtenFlags) {
        if (w.screen != id || w.visibleFlag != visibleFlag)
            continue;
        for (std::string_view name : w.controls) {
            if (name == control)
                return true;
        }
    }
    return false;
}

std::string flagsAsDeclared(const Snapshot& snapshot) {
    for (const ScreenState& state : snapshot.screens) {
        const auto& controls = declared(state.id).controls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Control& control = *controls[i];
            if (control.kind() == Kind::Timer)
                continue;
            const ControlState& value = state.controls[i];
            if (value.enabled != control.enabled() && !written(state.id, control.name(), false))
                return joined({fullName(state.id, control.name()), " is ", onOff(value.enabled),
                               ", and the game never changes that"});
            if (value.visible != control.visible() && !written(state.id, control.name(), true))
                return joined({fullName(state.id, control.name()), " is ",
                               value.visible ? "shown" : "hidden",
                               ", and the game never changes that"});
        }
    }
    return {};
}

// A watcher of the status screen and its Give EXP button stop together, when the value they
// watch becomes "100%", and only then.
std::string watchedUntilComplete(const Saved& saved) {
    using enum ScreenId;
    struct Watched {
        std::string_view value;
        std::string_view watcher;
        std::string_view give;
    };
    static constexpr auto watched = std::to_array<Watched>({{"FX", "Timer1", "FE"},
                                                            {"WX", "Timer2", "WE"},
                                                            {"AX", "Timer3", "AE"},
                                                            {"EX", "Timer4", "EE"},
                                                            {"HX", "Timer5", "HE"},
                                                            {"MX", "Timer6", "MPE"}});
    for (const Watched& w : watched) {
        const bool complete = sameText(saved.caption(Stats, w.value), completeMark);
        for (std::string_view control : {w.watcher, w.give}) {
            if (saved.enabled(Stats, control) == complete)
                return joined({fullName(Stats, control), " is ", onOff(complete), " while ",
                               fullName(Stats, w.value), " reads ",
                               quoted(saved.caption(Stats, w.value))});
        }
    }
    return {};
}

// What play never leaves so, against the value that rules it, in one form for the rules that
// follow: "camp.Option2 is enabled with camp.lv at "5"", "Stats.HX reads "100%" with Stats.HP at
// "24"".
enum class Fact : std::uint8_t { Caption, Enabled, Visible };

std::string against(const Saved& saved, ScreenId id, std::string_view control, Fact fact,
                    std::string_view by) {
    const ControlState& state = saved.control(id, control);
    const std::string is = fact == Fact::Caption   ? "reads " + quoted(state.caption)
                           : fact == Fact::Enabled ? std::string(onOff(state.enabled))
                           : state.visible         ? "shown"
                                                   : "hidden";
    return joined({fullName(id, control), fact == Fact::Caption ? " " : " is ", is, " with ",
                   fullName(id, by), " at ", quoted(saved.caption(id, by))});
}

// Maximum HP and MP rise by one for every 5 EXP given to them, from 5 to 25, where their watcher
// marks the EXP given complete: the EXP given and the maximum tell the same.
std::string maximaFollowExp(const Saved& saved) {
    using enum ScreenId;
    for (const auto& [maximum, spent] : {std::pair{"HP", "HX"}, std::pair{"MP", "MX"}}) {
        const std::string& given = saved.caption(Stats, spent);
        const Number value = saved.number(Stats, maximum);
        if (sameText(given, completeMark)
                ? value != maximumRange.high
                : strictParse(given) != (value - maximumRange.low) * spentRange.step)
            return against(saved, Stats, spent, Fact::Caption, maximum);
    }
    return {};
}

std::string spellsFollowLevels(const Saved& saved) {
    using enum ScreenId;
    for (const ElementRow& row : elementRows) {
        const std::string& level = saved.caption(Stats, row.level);
        const bool complete = sameText(level, completeMark);
        const Number value = strictParse(level);
        for (std::size_t s = 0; s < row.spells.size(); ++s) {
            const bool learned = saved.enabled(Stats, row.spells[s]);
            const bool due = s < spellLearnedAt.size() ? complete || value >= spellLearnedAt[s]
                                                       : complete && saved.enabled(Stats, row.key);
            if (learned != due)
                return against(saved, Stats, row.spells[s], Fact::Enabled, row.level) +
                       (s + 1 == row.spells.size()
                            ? " and " + fullName(Stats, row.key) + " " +
                                  std::string(onOff(saved.enabled(Stats, row.key)))
                            : std::string());
        }
    }
    const bool blackKey = saved.enabled(Stats, "bk");
    if (saved.visible(Stats, "death") != blackKey)
        return joined({"Death is ", blackKey ? "not " : "", "learned, and ", fullName(Stats, "bk"),
                       " is ", onOff(blackKey)});
    const bool cleared = saved.caption(towr, "l") == writeNumber(towerCleared);
    if (saved.visible(Stats, "LIFE") != cleared)
        return joined({"Life is ", cleared ? "not " : "", "learned, and towr.l reads ",
                       quoted(saved.caption(towr, "l"))});
    if (!saved.exists(Bat))
        return {};
    // The battle shows a spell once it is learned, and never hides it.
    for (const ElementRow& row : elementRows) {
        for (std::string_view spell : row.spells) {
            if (saved.visible(Bat, spell) != saved.enabled(Stats, spell))
                return joined({fullName(Bat, spell), " is ",
                               saved.visible(Bat, spell) ? "shown" : "hidden", " and ",
                               fullName(Stats, spell), " ", onOff(saved.enabled(Stats, spell))});
        }
    }
    if (saved.visible(Bat, "S1") != saved.visible(Stats, "LIFE") ||
        saved.visible(Bat, "S2") != saved.visible(Stats, "death"))
        return "the battle's Life and Death buttons differ from the spells learned";
    return {};
}

// One key for each campaign level won, in the order of the levels; the final level may be won
// again and stays open.
std::string keysInOrder(const Saved& saved) {
    using enum ScreenId;
    std::size_t owned = 0;
    while (owned < keys.size() && saved.enabled(Stats, keys[owned]))
        ++owned;
    for (std::size_t k = owned; k < keys.size(); ++k) {
        if (saved.enabled(Stats, keys[k]))
            return joined({fullName(Stats, keys[k]), " is owned without ",
                           fullName(Stats, keys[owned]), ", which an earlier level gives"});
    }
    const Number level = saved.number(camp, "lv");
    const bool fits = static_cast<Number>(owned) == level - 1 || (level == 6 && owned == 6);
    if (!fits)
        return joined({"camp.lv reads ", quoted(saved.caption(camp, "lv")), " with ",
                       std::to_string(owned), " keys owned"});
    const bool whiteKey = owned > 0;
    if (saved.enabled(sel, "twr") != whiteKey)
        return joined({"sel.twr is ", onOff(saved.enabled(sel, "twr")), " and the White Key ",
                       whiteKey ? "owned" : "not owned"});
    if (saved.visible(sel, "me") != (owned == 6))
        return joined({"sel.me is ", saved.visible(sel, "me") ? "shown" : "hidden",
                       " and the Black Key ", owned == 6 ? "owned" : "not owned"});
    return {};
}

// Tower progress: a floor is won only once it is open, and the tower only with the White Key.
std::string towerProgress(const Saved& saved) {
    using enum ScreenId;
    const Number progress = saved.number(towr, "l");
    const auto open = [&](Number floor) { return progress == towerCleared || floor <= progress; };
    if (progress != 1 && !saved.enabled(Stats, "wk"))
        return joined(
            {"towr.l reads ", quoted(saved.caption(towr, "l")), " without the White Key"});
    for (Number floor = 1; floor <= 8; ++floor) {
        const std::string counter = "to" + std::to_string(floor);
        if (saved.number(towr, counter) > 0 && !open(floor + 1))
            return joined({fullName(towr, counter), " reads ", quoted(saved.caption(towr, counter)),
                           ", victories on a floor below towr.l ",
                           quoted(saved.caption(towr, "l"))});
    }
    return {};
}

// The campaign map opens the level of its progress and closes the one won before it, so that the
// progress is the one level open; at the final level the map is black and shows the Castle of
// Hades. The tower opens each floor as its progress reaches it, floor 1 from the start, and
// closes floors 1 to 8 after their tenth victory.
// The option buttons of the levels and floors, and the fight counters of floors 1 to 8.
constexpr std::array<std::string_view, 10> optionNames = {
    "Option1", "Option2", "Option3", "Option4", "Option5",
    "Option6", "Option7", "Option8", "Option9", "Option10"};
constexpr std::array<std::string_view, 8> fightCounters = {"to1", "to2", "to3", "to4",
                                                           "to5", "to6", "to7", "to8"};

std::string mapsOpen(const Saved& saved) {
    using enum ScreenId;
    if (saved.exists(camp)) {
        const Number level = saved.number(camp, "lv");
        const bool final = level == campaignRange.high;
        for (std::size_t k = 0; k < static_cast<std::size_t>(campaignRange.high); ++k) {
            const bool open = level == static_cast<Number>(k + 1);
            if (saved.enabled(camp, optionNames[k]) != open)
                return against(saved, camp, optionNames[k], Fact::Enabled, "lv");
        }
        for (std::string_view castle : {"Option6", "Label7"}) {
            if (saved.visible(camp, castle) != final)
                return against(saved, camp, castle, Fact::Visible, "lv");
        }
        if ((saved.background(camp) == Background::Black) != final)
            return joined({"the campaign map is ", final ? "not " : "", "black with camp.lv ",
                           quoted(saved.caption(camp, "lv"))});
    }
    if (saved.exists(towr)) {
        const Number progress = saved.number(towr, "l");
        for (std::size_t k = 0; k < static_cast<std::size_t>(towerRange.high); ++k) {
            const bool opened = progress == towerCleared ||
                                static_cast<Number>(k + 1) <= std::max<Number>(progress, 1);
            const bool closed =
                k < fightCounters.size() && saved.number(towr, fightCounters[k]) >= fightRange.high;
            if (saved.enabled(towr, optionNames[k]) != (opened && !closed))
                return against(saved, towr, optionNames[k], Fact::Enabled,
                               closed ? fightCounters[k] : "l");
        }
    }
    return {};
}

// The most that one action takes off the opponent's HP: the strongest spell against a weak
// opponent, or the strongest damaging item. The killing action takes the opponent from 1 or more
// (or from 0, after Death) to no less than 0 minus this.
constexpr int strongestHit() {
    int most = 0;
    for (const SpellLevel& level : spellLevels)
        most = std::max({most, level.weak, level.neutral, level.resistant});
    for (const Spell& spell : spells)
        most = std::max(most, spell.resistant.value_or(0));
    for (const Item& item : items) {
        if (item.effect == ItemEffect::Damage)
            most = std::max(most, item.amount);
    }
    return most;
}

constexpr int hardestHit = strongestHit();

// The battle screen holds the last opponent set up, as the battle left it: no opponent before the
// first battle; else its name, its HP from the roster's (or above it, for one that drains the
// player's) down to what one hit past 0 leaves, and its weaknesses from the roster's, a
// resistance made neutral by an X-Weak Potion.
std::string opponentAsLeft(const Saved& saved) {
    using enum ScreenId;
    if (!saved.exists(Bat))
        return {};
    static constexpr std::array<std::string_view, 6> values = {"ONA", "OH", "of", "ow", "oa", "oe"};
    const std::string& code = saved.caption(Bat, "OPP");
    const auto id = opponentByCode(code);
    // The first value that no battle leaves so.
    std::size_t wrong = 0;
    if (code.empty()) {
        while (wrong < values.size() && saved.caption(Bat, values[wrong]).empty())
            ++wrong;
    } else if (id) {
        const Opponent& foe = opponent(*id);
        // An opponent that drains the player's HP adds to its own without a limit.
        const bool drains = foe.attack.weaker.drain != 0 || foe.attack.stronger.drain != 0;
        const std::string& hp = saved.caption(Bat, "OH");
        const Number left = strictParse(hp);
        const std::array<std::string_view, 4> roster = {foe.weaknesses.fire, foe.weaknesses.water,
                                                        foe.weaknesses.wind, foe.weaknesses.earth};
        const auto asLeft = [&](std::size_t v) {
            const std::string& value = saved.caption(Bat, values[v]);
            if (v == 0)
                return value == foe.name;
            if (v == 1)
                return isNumber(hp) && writeNumber(left) == hp && (drains || left <= foe.hp) &&
                       left >= -hardestHit;
            // A resistance that an X-Weak Potion made neutral.
            return value == roster[v - 2] || (roster[v - 2] == "0" && value.empty());
        };
        while (wrong < values.size() && asLeft(wrong))
            ++wrong;
    }
    if (!id && !code.empty())
        return joined({"Bat.OPP reads ", quoted(code), ", which names no opponent"});
    return wrong == values.size() ? std::string()
                                  : against(saved, Bat, values[wrong], Fact::Caption, "OPP");
}

// A battle in progress is against the opponent of the level or floor the map offers.
std::string battleOpponent(const Saved& saved) {
    using enum ScreenId;
    const ScreenState* bat = saved.screen(Bat);
    if (bat == nullptr || !bat->visible)
        return {};
    const std::string code = saved.caption(Bat, "OPP");
    const auto id = opponentByCode(code);
    if (!id)
        return joined({"a battle against Bat.OPP ", quoted(code), ", which names no opponent"});
    const Opponent& against = opponent(*id);
    if (saved.caption(Bat, "ONA") != against.name)
        return joined(
            {"a battle against ", quoted(code), " named ", quoted(saved.caption(Bat, "ONA"))});
    const Number number = against.met.number;
    if (against.met.where == Where::Campaign) {
        if (saved.number(camp, "lv") != number)
            return joined({"a battle against ", against.name, " (level ", std::to_string(number),
                           ") with camp.lv ", quoted(saved.caption(camp, "lv"))});
        return {};
    }
    const Number progress = saved.number(towr, "l");
    if (!saved.enabled(sel, "twr") || (progress != towerCleared && number > progress))
        return joined({"a battle on floor ", std::to_string(number), " of the tower with towr.l ",
                       quoted(saved.caption(towr, "l"))});
    if (number <= 8 && saved.number(towr, "to" + std::to_string(number)) >= 10)
        return joined(
            {"a battle on floor ", std::to_string(number), ", which its ten victories closed"});
    return {};
}

// The items no shop sells come from the campaign's levels, each won once; the death powder
// is sold once.
std::string itemsGiven(const Saved& saved) {
    using enum ScreenId;
    const auto& inventory = static_cast<const InvScreen&>(declared(inv));
    const Number level = saved.number(camp, "lv");
    for (std::string_view count : {"i3", "i5", "i6"}) {
        Number given = 0;
        for (const Opponent& o : opponents) {
            const auto* reward = std::get_if<LevelReward>(&o.reward);
            if (reward == nullptr || o.met.number >= level)
                continue;
            for (const Gift& gift : reward->gifts) {
                if (gift.count != nullptr && (inventory.*gift.count).name() == count)
                    given += gift.amount;
            }
        }
        if (saved.number(inv, count) > given)
            return joined({fullName(inv, count), " reads ", quoted(saved.caption(inv, count)),
                           ", more than the ", std::to_string(given), " that the levels won give"});
    }
    const Number powder = saved.number(inv, "id");
    const bool sold = !saved.visible(Shop, "Command6");
    if (powder > 1 || (powder == 1 && !sold))
        return joined({"inv.id reads ", quoted(saved.caption(inv, "id")),
                       ", and the shop sells one death powder"});
    if (saved.visible(Shop, "Label6") != !sold)
        return "Shop.Command6 and Shop.Label6 are hidden together";
    return {};
}

bool keptOn(ScreenId id, std::string_view control) {
    for (const KeptFlag& kept : keptFlags) {
        if (kept.screen == id && kept.control == control)
            return true;
    }
    return false;
}

// Whether the control could take the focus in this state: it takes the focus, and it and every
// frame holding it are enabled and visible.
bool takesFocusIn(const ScreenState& state, const Screen& screen, const Control& control) {
    if (control.decl().focus < 0)
        return false;
    const auto& controls = screen.controls();
    for (const Control* c = &control; c != nullptr; c = c->parent()) {
        const auto at = static_cast<std::size_t>(std::find(controls.begin(), controls.end(), c) -
                                                 controls.begin());
        if (!state.controls[at].enabled || !state.controls[at].visible)
            return false;
    }
    return true;
}

// A run begins on the start screen, alone until its OK, which creates the status screen and the
// main menu; the first round after it creates the tower (Stats.Timer7) and the battle
// (sel.Timer2), the second the inventory (Bat.tpo). The campaign, the shop and the instructions
// come when the player first opens them, each by an input of its own a round apart, so at most
// one of them before the inventory. The order matters: the timers tick in it, round by round.
// Until this version the windows and the page created the main menu at the first click on the
// start screen, before OK (asking whether the click was Exit's), and so the battle before the
// tower: their saved games hold that order.
std::string creationOrder(const Snapshot& snapshot) {
    using enum ScreenId;
    const auto& screens = snapshot.screens;
    std::string order;
    for (const ScreenState& state : screens)
        order.append(order.empty() ? "" : " ").append(screenName(state.id));
    if (screens.size() <= 1)
        return {};
    static constexpr std::array<std::array<ScreenId, 5>, 2> beginnings = {{
        {Start, Stats, sel, towr, Bat},
        {Start, sel, Stats, Bat, towr},
    }};
    const auto begunSo = [&](const std::array<ScreenId, 5>& first) {
        if (screens.size() <= first.size())
            return false;
        for (std::size_t i = 0; i < first.size(); ++i) {
            if (screens[i].id != first[i])
                return false;
        }
        return true;
    };
    const auto inventory = std::find_if(screens.begin(), screens.end(),
                                        [](const ScreenState& state) { return state.id == inv; });
    const bool started = screens.front().visible;
    if (started || std::none_of(beginnings.begin(), beginnings.end(), begunSo) ||
        inventory == screens.end() || inventory - screens.begin() > 6)
        return joined({started ? "the start screen is shown after the game began"
                               : "the screens were created in an order that play never gives",
                       " (", order, ")"});
    return {};
}

// The focus is where a click or the focus order put it: on a control that could take it then.
// A control that play switches off after it was clicked (a complete element's Give EXP button,
// a won level, an item used up) keeps the focus while its screen is hidden; one that play never
// switches off again cannot have had it while off. On the screen shown the focus is where the
// keys act: a control that goes there hands it on at once, whenever another can take it.
std::string focusTaken(const Snapshot& snapshot) {
    for (const ScreenState& state : snapshot.screens) {
        if (state.focused < 0)
            continue;
        const Screen& screen = declared(state.id);
        const auto at = static_cast<std::size_t>(state.focused);
        const Control& control = *screen.controls()[at];
        const ControlState& value = state.controls[at];
        if ((!value.enabled || !value.visible) && keptOn(state.id, control.name()))
            return joined({"the focus is on ", fullName(state.id, control.name()), ", which is ",
                           value.enabled ? "hidden" : "disabled", " and never was otherwise"});
        const auto takes = [&](const Control* c) { return takesFocusIn(state, screen, *c); };
        if (state.visible && !takes(&control) &&
            std::any_of(screen.controls().begin(), screen.controls().end(), takes))
            return joined({"the focus is on ", fullName(state.id, control.name()),
                           ", which cannot take it, on the screen shown"});
    }
    return {};
}

} // namespace

std::string unreachableBecause(const Snapshot& snapshot) {
    const Saved saved(snapshot);
    for (std::string broken :
         {creationOrder(snapshot), watchersOn(snapshot), flagsAsDeclared(snapshot),
          watchedUntilComplete(saved), maximaFollowExp(saved), keysInOrder(saved),
          spellsFollowLevels(saved), towerProgress(saved), mapsOpen(saved), battleOpponent(saved),
          opponentAsLeft(saved), itemsGiven(saved), focusTaken(snapshot)}) {
        if (!broken.empty())
            return broken;
    }
    return {};
}

std::string notAtRest(const Snapshot& snapshot) {
    Host quiet;
    Run scratch(quiet, makeScreen);
    std::uint64_t before = 0;
    try {
        restore(scratch, snapshot);
        before = scratch.revision();
        scratch.tick();
    } catch (const std::exception& error) {
        return joined({"the game cannot play it: ", error.what()});
    }
    if (scratch.revision() == before)
        return {};
    std::string changed;
    if (!scratch.boxes().empty())
        changed = "opens a box";
    for (std::size_t s = 0; s < scratch.created().size() && changed.empty(); ++s) {
        const Screen& screen = *scratch.created()[s];
        if (s >= snapshot.screens.size())
            changed = "creates the screen " + std::string(screen.name());
        else if (screen.changedAt() > before)
            changed = "changes the screen " + std::string(screen.name());
        for (const Control* control : screen.controls()) {
            if (changed.empty() && control->changedAt() > before)
                changed = "changes " + fullName(screen.id(), control->name());
        }
    }
    if (changed.empty())
        changed = "moves the focus";
    return joined({"the game is not at rest: its next round ", changed});
}

} // namespace zarnith
