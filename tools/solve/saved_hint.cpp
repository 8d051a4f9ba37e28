#include "tools/solve/saved_hint.hpp"

#include "screens/savegame.hpp"
#include "tools/solve/hint.hpp"

namespace zarnith::solve {

std::string hintForSavedGame(std::string_view text) {
    std::string problem;
    const auto snapshot = readSave(text, problem);
    if (!snapshot)
        return "The game cannot be read for a hint: " + problem + ".";
    return hintFor(*snapshot);
}

} // namespace zarnith::solve
