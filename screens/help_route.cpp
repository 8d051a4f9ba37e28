#include "screens/help_route.hpp"

#include "model/run.hpp"
#include "screens/sel.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace zarnith {
namespace {

// The "<<Back" button of each screen that the main menu opens outside battle.
struct BackButton {
    ScreenId screen;
    std::string_view control;
};
constexpr std::array backButtons = {
    BackButton{ScreenId::Stats, "back"}, BackButton{ScreenId::inv, "Command1"},
    BackButton{ScreenId::Shop, "Command5"}, BackButton{ScreenId::camp, "Command1"},
    BackButton{ScreenId::towr, "back"}};

} // namespace

bool helpRouteFrom(ScreenId screen) {
    return screen == ScreenId::sel ||
           std::any_of(backButtons.begin(), backButtons.end(),
                       [screen](const BackButton& back) { return back.screen == screen; });
}

// The main menu exists whenever one of these screens is on view; asking never creates it.
std::vector<Control*> helpRoute(Screen& shown) {
    auto* menu = static_cast<SelScreen*>(shown.run().existing(ScreenId::sel));
    if (menu == nullptr)
        return {};
    if (&shown == menu)
        return {&menu->htpm};
    for (const BackButton& back : backButtons) {
        if (back.screen == shown.id())
            return {shown.find(back.control), &menu->htpm};
    }
    return {};
}

} // namespace zarnith
