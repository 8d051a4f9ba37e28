// The settled points of the walkthrough, where a player could save the game: the fuzzers start
// from them, so that their inputs reach deep into the game at once.
#pragma once

#include "model/snapshot.hpp"

#include <string>
#include <vector>

namespace zarnith::fuzz {

struct Checkpoint {
    Snapshot state;
    std::string saved; // the same state as a saved game, for a transcript to load
};

// Plays the walkthrough once and keeps every eighth point at which it is settled; exits with
// status 2, saying why, when it cannot (a fuzzer without them would quietly play only from the
// start of the game).
std::vector<Checkpoint> walkthroughCheckpoints(const char* fuzzer);

} // namespace zarnith::fuzz
