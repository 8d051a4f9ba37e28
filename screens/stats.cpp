#include "screens/stats.hpp"

#include "model/text.hpp"
#include "screens/elements.hpp"
#include "screens/ranges.hpp"
#include "screens/sel.hpp"
#include "screens/towr.hpp"

#include <array>
#include <string_view>

namespace zarnith {

// What one Give EXP adds: to the target first, then to the EXP spent on it (HP and MP only).
struct Growth {
    Button StatsScreen::*button;
    Label StatsScreen::*target;
    Number step;
    Label StatsScreen::*spent; // null for an element, whose level is itself the EXP spent
    Number spentStep;
};

namespace {

using S = StatsScreen;

struct Spell {
    Button S::*button;
    std::string_view description;
};

// An element: its level, the button that raises it, the watcher that teaches its spells, the
// four spells from level 1 to level 4 and the key that allows the level-4 spell.
struct ElementRow {
    Label S::*level;
    Button S::*give;
    Timer S::*watcher;
    std::array<Spell, spellLevelCount> spells;
    OptionButton S::*key;
};

constexpr auto elements = std::to_array<ElementRow>({
    {&S::FX,
     &S::FE,
     &S::Timer1,
     {{{&S::F1, "Level1 fire spell"},
       {&S::F2, "Level2 fire spell"},
       {&S::F3, "Level3 fire spell"},
       {&S::F4, "Level4 fire spell"}}},
     &S::rk},
    {&S::WX,
     &S::WE,
     &S::Timer2,
     {{{&S::W1, "Level1 water spell"},
       {&S::W2, "Level2 water spell"},
       {&S::W3, "Level3 water spell"},
       {&S::W4, "Level4 water spell"}}},
     &S::blk},
    {&S::AX,
     &S::AE,
     &S::Timer3,
     {{{&S::A1, "Level1 wind spell"},
       {&S::A2, "Level2 wind spell"},
       {&S::A3, "Level3 wind spell"},
       {&S::A4, "Level4 wind spell"}}},
     &S::gk},
    {&S::EX,
     &S::EE,
     &S::Timer4,
     {{{&S::E1, "Level1 earth spell"},
       {&S::E2, "Level2 earth spell"},
       {&S::E3, "Level3 earth spell"},
       {&S::E4, "Level4 earth spell"}}},
     &S::yk},
});
static_assert(elements.size() == elementCount, "one row per element");

// An element is complete at the top of its range.
constexpr Number completeLevel = elementRange.high;

constexpr auto growths = std::to_array<Growth>({
    {&S::FE, &S::FX, elementRange.step, nullptr, 0},
    {&S::WE, &S::WX, elementRange.step, nullptr, 0},
    {&S::AE, &S::AX, elementRange.step, nullptr, 0},
    {&S::EE, &S::EX, elementRange.step, nullptr, 0},
    {&S::HE, &S::HP, maximumRange.step, &S::HX, spentRange.step},
    {&S::MPE, &S::MP, maximumRange.step, &S::MX, spentRange.step},
});

// A Give EXP spends one step of EXP.
constexpr Number expCost = expRange.step;

// Maximum HP and MP stop at the top of their range: the watcher marks the EXP spent and closes
// the Give EXP button.
struct Limit {
    Label S::*maximum;
    Label S::*spent;
    Timer S::*watcher;
    Button S::*give;
};

constexpr auto limits = std::to_array<Limit>({
    {&S::HP, &S::HX, &S::Timer5, &S::HE},
    {&S::MP, &S::MX, &S::Timer6, &S::MPE},
});
static_assert(growths.size() == elementCount + limits.size(),
              "a Give EXP for each element and for maximum HP and MP");

constexpr Number maximumLimit = maximumRange.high;

struct KeyText {
    OptionButton S::*key;
    std::string_view description;
};

constexpr auto keys = std::to_array<KeyText>({
    {&S::wk, "The key that symbolizes life"},
    {&S::blk, "The key that symbolizes water"},
    {&S::rk, "The key that symbolizes fire"},
    {&S::gk, "The key that symbolizes wind"},
    {&S::yk, "The key that symbolizes earth"},
    {&S::bk, "The key that symbolizes death"},
});

} // namespace

StatsScreen::StatsScreen(Run& run)
    : GameScreen(run, {.id = id, .caption = "Status", .client = {60, 345, 6885, 6600}}) {
    for (const Growth& growth : growths)
        (this->*growth.button).onClick([this, &growth] { return giveExp(growth); });
    for (int e = 0; e < static_cast<int>(elements.size()); ++e) {
        const ElementRow& element = elements[static_cast<std::size_t>(e)];
        (this->*element.watcher).onTick([this, e] { elementWatch(e); });
        for (const Spell& spell : element.spells) {
            const std::string_view text = spell.description;
            (this->*spell.button).onClick([this, text] { Help.setCaption(text); });
        }
    }
    for (int l = 0; l < static_cast<int>(limits.size()); ++l)
        (this->*limits[static_cast<std::size_t>(l)].watcher).onTick([this, l] { limitWatch(l); });
    for (const KeyText& key : keys) {
        const std::string_view text = key.description;
        (this->*key.key).onClick([this, text] { Help.setCaption(text); });
    }
    LIFE.onClick([this] { Help.setCaption("Recovers own HP"); });
    death.onClick([this] { Help.setCaption("Kills the enemy"); });
    Timer7.onTick([this] { superSpellWatch(); });
    Timer8.onTick([this] { levelFourWatch(); });
    back.onClick([this] { backToMenu(); });
}

// Every Give EXP costs 5 EXP. The button does not check the limits of 50 and 25: the watchers
// apply them on their next tick.
// The growth is a row of the constant table of growths, kept by reference across its box.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task StatsScreen::giveExp(const Growth& growth) {
    if (exp.number() == 0) {
        co_await box("Not enough exp", Icon::Error);
        co_return;
    }
    (this->*growth.target).add(growth.step);
    if (growth.spent != nullptr)
        (this->*growth.spent).add(growth.spentStep);
    exp.add(-expCost);
}

// The lower three spells follow the level on every tick. The level-4 spell is held back while
// the element is incomplete; at 50 the level becomes the mark and the watcher stops for good,
// leaving the level-4 spell to the key watcher.
void StatsScreen::elementWatch(int e) {
    const ElementRow& element = elements[static_cast<std::size_t>(e)];
    Label& level = this->*element.level;
    const Number value = level.number();
    for (std::size_t s = 0; s < spellLearnedAt.size(); ++s)
        (this->*element.spells[s].button).setEnabled(value >= spellLearnedAt[s]);
    if (value < completeLevel) {
        (this->*element.spells[3].button).setEnabled(false);
        return;
    }
    level.setCaption(completeMark);
    (this->*element.watcher).setEnabled(false);
    (this->*element.give).setEnabled(false);
}

void StatsScreen::limitWatch(int l) {
    const Limit& limit = limits[static_cast<std::size_t>(l)];
    if ((this->*limit.maximum).number() < maximumLimit)
        return;
    (this->*limit.spent).setCaption(completeMark);
    (this->*limit.watcher).setEnabled(false);
    (this->*limit.give).setEnabled(false);
}

// A complete element and its key teach the level-4 spell, in whichever order they come. The
// level is compared as text: once complete it no longer holds a number.
void StatsScreen::levelFourWatch() {
    for (const ElementRow& element : elements) {
        if (sameText((this->*element.level).caption(), completeMark) &&
            (this->*element.key).enabled())
            (this->*element.spells[3].button).setEnabled(true);
    }
}

// Death comes with the Black Key, Life with the cleared tower; neither is forgotten.
void StatsScreen::superSpellWatch() {
    if (bk.enabled())
        death.setVisible(true);
    if (towr().l.number() == towerCleared)
        LIFE.setVisible(true);
}

} // namespace zarnith
