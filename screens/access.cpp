#include "screens/access.hpp"

#include "screens/battle/opponents.hpp"
#include "screens/battle/spells.hpp"
#include "screens/catalogue.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace zarnith {

namespace {

using enum ScreenId;

// clang-format off
constexpr std::array meaningTable{
    // The start screen: the element to choose and the sage.
    Meaning{Start, "Image1", "The Holy Sage: a bald, smiling sage in an orange robe with his hands together"},

    // The main menu's condition, copied from the battle screen and the money itself.
    Meaning{sel, "HP", "Current HP {}", true},
    Meaning{sel, "MP", "Current MP {}", true},
    Meaning{sel, "money", "Money {} dollars", true},

    // The status screen: element levels, maximums, spent and unspent EXP, and the six buttons
    // that spend it, each named after what it raises.
    Meaning{Stats, "FX", "Fire level {}", true},
    Meaning{Stats, "WX", "Water level {}", true},
    Meaning{Stats, "AX", "Wind level {}", true},
    Meaning{Stats, "EX", "Earth level {}", true},
    Meaning{Stats, "HP", "Maximum HP {}", true},
    Meaning{Stats, "MP", "Maximum MP {}", true},
    Meaning{Stats, "HX", "EXP given to HP {}", true},
    Meaning{Stats, "MX", "EXP given to MP {}", true},
    Meaning{Stats, "exp", "Current EXP {}", true},
    Meaning{Stats, "FE", "{}, fire, {FX}"},
    Meaning{Stats, "WE", "{}, water, {WX}"},
    Meaning{Stats, "AE", "{}, wind, {AX}"},
    Meaning{Stats, "EE", "{}, earth, {EX}"},
    Meaning{Stats, "HE", "{}, maximum HP {HP}, EXP given {HX}"},
    Meaning{Stats, "MPE", "{}, maximum MP {MP}, EXP given {MX}"},

    // The town screens' descriptions, which a click on an entry fills: read out as they change.
    Meaning{Inst, "help", "{}", true},
    Meaning{Stats, "Help", "{}", true},
    Meaning{inv, "dis", "{}", true},

    // The campaign's levels, each with the place written beside it.
    Meaning{camp, "Option1", "{}, {Label2}"},
    Meaning{camp, "Option2", "{}, {Label3}"},
    Meaning{camp, "Option3", "{}, {Label4}"},
    Meaning{camp, "Option4", "{}, {Label5}"},
    Meaning{camp, "Option5", "{}, {Label6}"},
    Meaning{camp, "Option6", "{}, {Label7}"},

    // The inventory: each item with its count.
    Meaning{inv, "herb", "{}, {i1}"},
    Meaning{inv, "fruit", "{}, {i2}"},
    Meaning{inv, "holy", "{}, {i3}"},
    Meaning{inv, "sp1", "{}, {i4}"},
    Meaning{inv, "sp2", "{}, {i5}"},
    Meaning{inv, "weak", "{}, {i6}"},
    Meaning{inv, "deat", "{}, {id}"},
    Meaning{inv, "ten", "{}, {if}"},
    Meaning{inv, "i1", "Herbs {}", true},
    Meaning{inv, "i2", "Fruits {}", true},
    Meaning{inv, "i3", "Holy water {}", true},
    Meaning{inv, "i4", "Blasts {}", true},
    Meaning{inv, "i5", "Hurricanes {}", true},
    Meaning{inv, "i6", "X-Weak Potions {}", true},
    Meaning{inv, "id", "Death powders {}", true},
    Meaning{inv, "if", "Tents {}", true},

    // The shop: the money, each ware with its price and the count held.
    Meaning{Shop, "mon", "Money {} dollars", true},
    Meaning{Shop, "Command1", "{}, {p1}, you have {h}"},
    Meaning{Shop, "Command2", "{}, {p2}, you have {f}"},
    Meaning{Shop, "Command4", "{}, {p3}, you have {b}"},
    Meaning{Shop, "Command3", "{}, {p4}, you have {t}"},
    Meaning{Shop, "Command6", "{}, {Label6}"},
    Meaning{Shop, "h", "Herbs {}", true},
    Meaning{Shop, "f", "Fruits {}", true},
    Meaning{Shop, "b", "Blasts {}", true},
    Meaning{Shop, "t", "Tents {}", true},

    // The battle: both sides' condition, the opponent, the pictures, and the spells' frame,
    // which its buttons stand in without being declared in it.
    Meaning{Bat, "HP", "Current HP {} of {mh}", true},
    Meaning{Bat, "MP", "Current MP {} of {mm}", true},
    Meaning{Bat, "mh", "Maximum HP {}"},
    Meaning{Bat, "mm", "Maximum MP {}"},
    Meaning{Bat, "ONA", "Opponent {}", true},
    Meaning{Bat, "OH", "Opponent's HP {}", true},
    Meaning{Bat, "Image1", "You: a small mage in a tall hat and a blue coat, holding a staff"},
    Meaning{Bat, "hs", "The opponent: a bald, smiling sage in an orange robe"},
    Meaning{Bat, "ww", "The opponent: an old wizard in a blue robe and a blue, star-spangled hat"},
    Meaning{Bat, "fw", "The opponent: an old wizard in a red robe and a red, star-spangled hat"},
    Meaning{Bat, "aw", "The opponent: an old wizard in a green robe and a green, star-spangled hat"},
    Meaning{Bat, "ew", "The opponent: an old wizard in a yellow robe and an orange, star-spangled hat"},
    Meaning{Bat, "hads", "The opponent: a red, horned demon on a dark background"},
    Meaning{Bat, "F1", {}, false, "att"}, Meaning{Bat, "F2", {}, false, "att"},
    Meaning{Bat, "F3", {}, false, "att"}, Meaning{Bat, "F4", {}, false, "att"},
    Meaning{Bat, "W1", {}, false, "att"}, Meaning{Bat, "W2", {}, false, "att"},
    Meaning{Bat, "W3", {}, false, "att"}, Meaning{Bat, "W4", {}, false, "att"},
    Meaning{Bat, "A1", {}, false, "att"}, Meaning{Bat, "A2", {}, false, "att"},
    Meaning{Bat, "A3", {}, false, "att"}, Meaning{Bat, "A4", {}, false, "att"},
    Meaning{Bat, "E1", {}, false, "att"}, Meaning{Bat, "E2", {}, false, "att"},
    Meaning{Bat, "E3", {}, false, "att"}, Meaning{Bat, "E4", {}, false, "att"},
    Meaning{Bat, "S1", {}, false, "att"}, Meaning{Bat, "S2", {}, false, "att"},
};
// clang-format on

// The group of the option buttons that stand on a screen itself, outside any frame, the
// screen's purpose, and the values a sighted player sees first, in the order they are said.
struct ScreenWords {
    ScreenId screen;
    std::string_view group;
    std::string_view purpose;
    std::array<std::string_view, 4> firstSight{};
};

// clang-format off
constexpr auto screenTable = std::to_array<ScreenWords>({
    {Start, "Element", "Choose the element of your wizard, then OK."},
    {sel, {}, "The main menu, between battles.", {"HP", "MP", "money"}},
    {Inst, {}, "How to play: pick a topic to read about it."},
    {Stats, {}, "Your status: give EXP to your elements, HP and MP.", {"exp", "HP", "MP"}},
    {inv, {}, "Your items: pick one to read about it."},
    {Shop, {}, "The shop: buy items with your money.", {"mon"}},
    {camp, "Campaign level", "The campaign: enter a level with Enter or a double click."},
    {towr, "Tower floor", "The tower: enter a floor with Enter or a double click."},
    {Bat, {}, "A battle: cast a spell or use an item, one action a turn.", {"ONA", "OH", "HP", "MP"}},
});
// clang-format on
static_assert(screenTable.size() == screenCount, "one row per screen");

// What a battle's turn tells whether it changed or not.
constexpr std::array<std::string_view, 3> everyTurn{"HP", "MP", "OH"};

constexpr bool inScreenOrder() {
    for (std::size_t i = 0; i < screenTable.size(); ++i) {
        if (static_cast<std::size_t>(screenTable[i].screen) != i)
            return false;
    }
    return true;
}
static_assert(inScreenOrder(), "one row per screen, in the order of the screens");

std::string_view captionOf(const Screen& screen, std::string_view name) {
    const Control* other = screen.find(name);
    return other != nullptr ? std::string_view(other->caption()) : std::string_view();
}

// Runs of blanks as one blank, none at either end.
std::string tidy(std::string_view text) {
    std::string out;
    bool blank = false;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (space) {
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// The words with every `{}` and `{NAME}` filled in from the screen's captions.
std::string fill(std::string_view words, const Control& control) {
    std::string out;
    std::size_t at = 0;
    while (at < words.size()) {
        const std::size_t open = words.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : words.find('}', open);
        if (close == std::string_view::npos) {
            out.append(words.substr(at));
            break;
        }
        out.append(words.substr(at, open - at));
        const std::string_view name = words.substr(open + 1, close - open - 1);
        out.append(name.empty() ? std::string_view(control.caption())
                                : captionOf(control.screen(), name));
        at = close + 1;
    }
    return out;
}

// The MP that the spell of a battle button or of a status screen's button costs: the cost a
// sighted player reads beside the spells on the status screen.
std::optional<int> spellCostOf(const Control& control) {
    const ScreenId screen = control.screen().id();
    if (screen != Bat && screen != Stats)
        return std::nullopt;
    for (const Spell& spell : spells) {
        const Control& shown =
            screen == Bat ? static_cast<const Control&>(
                                static_cast<const BatScreen&>(control.screen()).*spell.button)
                          : static_cast<const StatsScreen&>(control.screen()).*spell.learned;
        if (&shown == &control)
            return spellCost(spell);
    }
    const auto super = [&](std::string_view life, std::string_view death) -> std::optional<int> {
        if (control.name() == life)
            return lifeCost;
        if (control.name() == death)
            return deathCost;
        return std::nullopt;
    };
    return screen == Bat ? super("S1", "S2") : super("LIFE", "death");
}

const ScreenWords& wordsOf(const Screen& screen) {
    return screenTable[static_cast<std::size_t>(screen.id())];
}

} // namespace

// A battle's level or floor as the campaign and the tower name it.
std::string screenTitle(const Screen& screen) {
    std::string title(screen.decl().caption);
    if (screen.id() != Bat)
        return title;
    const Control* code = screen.find("OPP");
    const std::optional<OpponentId> foe =
        code != nullptr ? opponentByCode(code->caption()) : std::nullopt;
    if (!foe)
        return title;
    const Meeting met = opponent(*foe).met;
    const Control* place = declared(met.where == Where::Campaign ? camp : towr)
                               .find("Option" + std::to_string(met.number));
    if (place != nullptr)
        title += ", " + tidy(place->caption());
    return title;
}

std::span<const Meaning> meanings() {
    return meaningTable;
}

const Meaning* meaningOf(const Control& control) {
    const ScreenId screen = control.screen().id();
    // Libc++ 14, the web build's, has no std::ranges::find_if.
    const auto found =
        std::find_if(meaningTable.begin(), meaningTable.end(), [&](const Meaning& meaning) {
            return meaning.screen == screen && meaning.control == control.name();
        });
    return found != meaningTable.end() ? &*found : nullptr;
}

std::string spokenName(const Control& control) {
    const Meaning* meaning = meaningOf(control);
    std::string name = meaning == nullptr || meaning->words.empty()
                           ? tidy(control.caption())
                           : tidy(fill(meaning->words, control));
    if (const std::optional<int> cost = spellCostOf(control))
        name += ", " + std::to_string(*cost) + " MP";
    return name;
}

const Control* holderOf(const Control& control) {
    if (control.parent() != nullptr && control.parent()->kind() == Kind::Frame)
        return control.parent();
    const Meaning* meaning = meaningOf(control);
    if (meaning == nullptr || meaning->holder.empty())
        return nullptr;
    return control.screen().find(meaning->holder);
}

std::string groupName(const Control& option) {
    if (const Control* frame = holderOf(option))
        return tidy(frame->caption());
    return std::string(screenTable[static_cast<std::size_t>(option.screen().id())].group);
}

std::string_view screenPurpose(ScreenId id) {
    return screenTable[static_cast<std::size_t>(id)].purpose;
}

std::vector<const Control*> firstSeen(const Screen& screen) {
    std::vector<const Control*> seen;
    for (const std::string_view name : wordsOf(screen).firstSight) {
        const Control* control = name.empty() ? nullptr : screen.find(name);
        if (control != nullptr && control->visible())
            seen.push_back(control);
    }
    return seen;
}

std::string whereabouts(const Run& run) {
    const Screen* shown = run.ended() ? nullptr : run.shown();
    if (shown == nullptr)
        return {};
    std::string said = screenTitle(*shown);
    const char* between = ": ";
    for (const Control* control : firstSeen(*shown)) {
        said += between + spokenName(*control);
        between = ", ";
    }
    return said;
}

bool toldEveryTurn(const Control& control) {
    return control.screen().id() == Bat &&
           std::find(everyTurn.begin(), everyTurn.end(), control.name()) != everyTurn.end();
}

} // namespace zarnith
