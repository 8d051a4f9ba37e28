#include "screens/battle/bat.hpp"
#include "screens/battle/spells.hpp"

#include "model/text.hpp"
#include "screens/stats.hpp"

#include <string>

namespace zarnith {

// An elemental spell is refused without enough MP and the turn stays with the player; cast, it
// hurts the opponent by its element's weakness, charges its MP and ends the turn.
// The spell is a row of the constant table of spells, kept by reference across its box.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task BatScreen::cast(const Spell& spell) {
    const std::string_view caption = (this->*spell.button).decl().caption;
    const int cost = spellCost(spell);
    if (MP.number() < cost) {
        co_await box(notEnoughMp, Icon::Error, caption);
        co_return;
    }
    co_await box(std::string(castPrefix) + std::string(caption), Icon::Warning, spellTitle);
    const int damage = spellDamage(spell, (this->*spell.flag).caption());
    OH.add(-damage);
    MP.add(-cost);
    ot.setEnabled(true);
}

// Life heals the player to the maximum HP; the opponent strikes back as after any spell.
Task BatScreen::castLife() {
    if (MP.number() < lifeCost) {
        co_await box(notEnoughMp, Icon::Error, S1.decl().caption);
        co_return;
    }
    co_await box(std::string(castPrefix) + std::string(S1.decl().caption), Icon::Warning,
                 superSpellTitle);
    HP.setCaption(Stats().HP.caption());
    MP.add(-lifeCost);
    ot.setEnabled(true);
}

// Death fells the opponent but keeps the turn with the player: the battle is won after the
// player's next carried-out action.
Task BatScreen::castDeath() {
    if (MP.number() < deathCost) {
        co_await box(notEnoughMp, Icon::Error, S2.decl().caption);
        co_return;
    }
    co_await box(std::string(castPrefix) + std::string(S2.decl().caption), Icon::Warning,
                 superSpellTitle);
    OH.setCaption("0");
    MP.add(-deathCost);
}

} // namespace zarnith
