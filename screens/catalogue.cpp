#include "screens/catalogue.hpp"

#include "model/run.hpp"
#include "screens/game_screen.hpp"

namespace zarnith {
const Screen& declared(ScreenId id) {
    static Host host;
    static Run scratch(host, makeScreen);
    return scratch.ensureScreen(id, {});
}

std::optional<ScreenId> screenByName(std::string_view name) {
    for (int i = 0; i < screenCount; ++i) {
        const auto id = static_cast<ScreenId>(i);
        if (screenName(id) == name)
            return id;
    }
    return std::nullopt;
}

} // namespace zarnith
