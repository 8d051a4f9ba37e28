// The four elements of magic, and the levels of spell that each teaches: the count that every
// table of elements (the status screen's, the battle's spells and weakness flags, the loader's
// and the summary's) is checked against.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zarnith {

// Count is last and names no element: it is the number of elements.
enum class Element : std::uint8_t { Fire, Water, Wind, Earth, Count };
inline constexpr std::size_t elementCount = static_cast<std::size_t>(Element::Count);

// Each element teaches a spell of each level, from level 1 to level 4.
inline constexpr std::size_t spellLevelCount = 4;

} // namespace zarnith
