// The behaviour signature: every caption and flag of every screen of a run, reduced to one
// hash. The game has no randomness, so a script always ends in the same state and so with the
// same signature; a change of the game's behaviour changes it.
#pragma once

#include "model/run.hpp"

#include <cstdint>
#include <string>

namespace zarnith::monkey {

// The hash (64-bit FNV-1a) of the run's state: for each of the nine screens in their fixed
// order whether it exists, and if so its visible flag, its background, its focused control and
// every control's caption and enabled, visible and selected flags; then the open boxes and
// whether the run has ended.
std::uint64_t signature(const Run& run);

// The signature as sixteen hexadecimal digits.
std::string signatureText(std::uint64_t value);

} // namespace zarnith::monkey
