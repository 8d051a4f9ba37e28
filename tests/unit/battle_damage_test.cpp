// The damage of the sixteen elemental spells against a weak, a neutral and a resistant
// opponent, by the rule and as cast in battle.
#include "screens/battle/spells.hpp"
#include "tests/unit/battle_fixture.hpp"

#include <array>
#include <string_view>

namespace zarnith::battle_test {
namespace {

struct Expected {
    std::string_view caption;
    int mp;
    int weak;
    int neutral;
    int resistant;
};

// The spell book as the player reads it, in the order of the spell table.
constexpr std::array<Expected, 16> book{{
    {"Flare", 1, 2, 1, 1},
    {"Flame breath", 3, 5, 3, 1},
    {"Firestorm", 5, 8, 6, 4},
    {"Inferno", 8, 12, 10, 8},
    {"Bubble", 1, 2, 1, 1},
    {"Aqua breath", 3, 5, 3, 1},
    {"Water turbine", 5, 8, 6, 4},
    {"Tsunami", 8, 12, 10, 8},
    {"Typhoon", 1, 2, 1, 1},
    {"Air breath", 3, 5, 3, 2},
    {"Whirlwind", 5, 8, 6, 4},
    {"Cyclone", 8, 12, 10, 8},
    {"Quake", 1, 2, 1, 1},
    {"Land breath", 3, 5, 3, 1},
    {"Sandstorm", 5, 8, 6, 4},
    {"Gaia", 8, 12, 10, 8},
}};

struct Element {
    std::string_view letter;
    Label BatScreen::*flag;
};
constexpr std::array<Element, 4> elements{
    {{"F", &BatScreen::of}, {"W", &BatScreen::ow}, {"A", &BatScreen::oa}, {"E", &BatScreen::oe}}};

TEST(SpellDamage, EverySpellByTheWeaknessFlag) {
    for (std::size_t i = 0; i < spells.size(); ++i) {
        SCOPED_TRACE(book[i].caption);
        EXPECT_EQ(spellCost(spells[i]), book[i].mp);
        EXPECT_EQ(spellDamage(spells[i], "1"), book[i].weak);
        EXPECT_EQ(spellDamage(spells[i], ""), book[i].neutral);
        EXPECT_EQ(spellDamage(spells[i], "0"), book[i].resistant);
        // A flag is compared as text: anything but exactly "1" or "0" is neutral.
        EXPECT_EQ(spellDamage(spells[i], "01"), book[i].neutral);
        EXPECT_EQ(spellDamage(spells[i], " 0"), book[i].neutral);
    }
}

// Each spell reads its own element's flag and no other: the other three flags are set to the
// opposite of the one under test.
TEST_F(BattleTest, EachSpellCastReadsItsElementsFlagAndChargesItsCost) {
    enter("t9");
    for (std::size_t i = 0; i < spells.size(); ++i) {
        Button& button = bat.*spells[i].button;
        button.setVisible(true);
        const Element& element = elements[i / 4];
        SCOPED_TRACE(button.decl().caption);
        EXPECT_EQ(button.decl().name.substr(0, 1), element.letter);
        for (const std::string_view flag : {"1", "", "0"}) {
            for (const Element& other : elements)
                (bat.*other.flag).setCaption(sameText(flag, "1") ? "0" : "1");
            (bat.*element.flag).setCaption(std::string(flag));
            bat.OH.setCaption("40");
            bat.MP.setCaption("20");
            click(button);
            const int damage = sameText(flag, "1")   ? book[i].weak
                               : sameText(flag, "0") ? book[i].resistant
                                                     : book[i].neutral;
            EXPECT_EQ(bat.OH.caption(), writeNumber(40 - damage)) << "flag \"" << flag << "\"";
            EXPECT_EQ(bat.MP.caption(), writeNumber(20 - book[i].mp));
            EXPECT_EQ(boxTexts(),
                      std::vector<std::string>{"Casted " + std::string(book[i].caption)});
            bat.ot.setEnabled(false);
        }
    }
}

// At exactly its cost a spell is cast down to 0 MP; one MP less and it is refused under its own
// name, and nothing changes.
TEST_F(BattleTest, ASpellIsCastAtItsCostAndRefusedBelowIt) {
    enter("t9");
    for (std::size_t i = 0; i < spells.size(); ++i) {
        Button& button = bat.*spells[i].button;
        button.setVisible(true);
        SCOPED_TRACE(button.decl().caption);
        bat.OH.setCaption("40");
        bat.MP.setCaption(writeNumber(book[i].mp - 1));
        click(button);
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0].text, "Not enough MP for this spell");
        EXPECT_EQ(host.shown[0].title, book[i].caption);
        EXPECT_EQ(host.shown[0].icon, Icon::Error);
        EXPECT_EQ(bat.OH.caption(), "40");
        EXPECT_FALSE(bat.ot.enabled());
        host.shown.clear();

        bat.MP.setCaption(writeNumber(book[i].mp));
        click(button);
        EXPECT_EQ(bat.MP.caption(), "0");
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0].title, "Spell");
        EXPECT_EQ(host.shown[0].icon, Icon::Warning);
        EXPECT_TRUE(bat.ot.enabled());
        host.shown.clear();
        bat.ot.setEnabled(false);
    }
}

} // namespace
} // namespace zarnith::battle_test
