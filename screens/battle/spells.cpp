/*
 * Costs and damages are looked up in one table at level minus one, so a level must be 1 to 4.
 */
#include "screens/battle/spells.hpp"

#include "model/text.hpp"

namespace zarnith {

int spellCost(const Spell& spell) {
    return spellLevels[static_cast<std::size_t>(spell.level - 1)].mp;
}

int spellDamage(const Spell& spell, std::string_view flag) {
    const SpellLevel& level = spellLevels[static_cast<std::size_t>(spell.level - 1)];
    if (sameText(flag, "1"))
        return level.weak;
    // Air breath deals its own 2 here instead of level 2's 1.
    if (sameText(flag, "0"))
        return spell.resistant.value_or(level.resistant);
    return level.neutral;
}

} // namespace zarnith
