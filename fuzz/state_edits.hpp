// Edits of a game's state such as a person editing a saved game by hand makes: a caption set to
// a nearby or telling value, a flag turned over, a screen shown or hidden, the focus moved, two
// screens swapped in the order of their creation. Each is drawn from the fuzzer's bytes, so
// that the load fuzzer searches the states that the loader may admit although play never
// reaches them, and plays on from those it admits.
#pragma once

#include "model/snapshot.hpp"

#include <cstddef>
#include <cstdint>

namespace zarnith::fuzz {

// The state with the edits that the bytes describe, three bytes each; fewer than three bytes
// left make no edit.
Snapshot edited(Snapshot state, const std::uint8_t* data, std::size_t size);

} // namespace zarnith::fuzz
