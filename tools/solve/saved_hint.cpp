/*
 * Turns a saved game's text and its optional timeline into a hint, stopping early with the reason
 * when the game itself cannot be read.
 */
#include "tools/solve/saved_hint.hpp"

#include "screens/savegame.hpp"
#include "tools/solve/hint.hpp"

namespace zarnith::solve {

HintAnswer hintForSavedGame(const HintState& state) {
    std::string problem;
    const auto snapshot = readSave(state.game, problem);
    if (!snapshot)
        return {"The game cannot be read for a hint: " + problem + ".", {}, {}};
    std::optional<Timeline> timeline;
    if (!state.timeline.empty())
        timeline = Timeline::read(state.timeline, problem);
    // A missing or unreadable timeline becomes an empty one here, so it never costs the player the
    // hint.
    HintWithWayBack found = hintOf(*snapshot, timeline ? *timeline : Timeline());
    return {std::move(found.hint.text), found.backTo, std::move(found.offer)};
}

// Passes no timeline, so the timeline read is skipped.
std::string hintForSavedGame(std::string_view text) {
    return hintForSavedGame(HintState{std::string(text), {}}).text;
}

} // namespace zarnith::solve
