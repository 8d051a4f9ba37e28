/*
 * Builds the buttons that lead to each campaign level and tower floor, and plays the clicks that
 * enter one. Names read by placeNamed and the places listed by openPlaces go through the same two
 * builders, so a place has the same buttons however it was obtained. enter then takes such a place
 * and a sim standing on the main menu, and succeeds only when the sim ends on "Bat".
 */
#include "tools/solve/place.hpp"

#include <charconv>

namespace zarnith::solve {

Place campaignLevel(long campaign) {
    const std::string n = std::to_string(campaign);
    return {campaign == 6 ? "Final Level" : "Level" + n, "sel.cam", "camp.Option" + n, true};
}

// The tenth floor is entered by a click: its option button is the last of the tower's group,
// and the tower gives the focus to the option that is selected.
Place towerFloor(int floor) {
    const std::string n = std::to_string(floor);
    return {"Floor" + n, "sel.twr", "towr.Option" + n, floor < 10};
}

std::optional<Place> placeNamed(std::string_view name) {
    if (name == "Final Level")
        return campaignLevel(6);
    const auto number = [&](std::string_view prefix) -> std::optional<int> {
        if (!name.starts_with(prefix))
            return std::nullopt;
        int n = 0;
        const auto digits = name.substr(prefix.size());
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The number must fill the rest of the name: "Level3x" and a bare "Level" are both
        // refused.
        if (error != std::errc{} || end != digits.data() + digits.size())
            return std::nullopt;
        return n;
    };
    // "Level6" is no name here, since the sixth level goes by "Final Level" alone.
    if (const auto level = number("Level"); level && *level >= 1 && *level <= 5)
        return campaignLevel(*level);
    if (const auto floor = number("Floor"); floor && *floor >= 1 && *floor <= 10)
        return towerFloor(*floor);
    return std::nullopt;
}

std::vector<Place> openPlaces(const Run& run, const Profile& p, bool skipWonFinal) {
    std::vector<Place> places;
    if (!(skipWonFinal && p.campaign == 6 && p.finalWon))
        places.push_back(campaignLevel(p.campaign));
    if (enabledOf(run, "sel.twr")) {
        for (int k = 1; k <= 10; ++k) {
            if (enabledOf(run, "towr.Option" + std::to_string(k)))
                places.push_back(towerFloor(k));
        }
    }
    return places;
}

// On false the clicks already made are not undone: the sim may be left on the map, or in Floor10's
// battle when another floor was asked for.
bool enter(Sim& sim, const Place& place, Lines* out) {
    if (!sim.click(place.menu, out))
        return false;
    if (shownName(sim.run()) == "Bat") // the tower gave the focus back to Floor10, which entered it
        return place.option == "towr.Option10";
    const Control* option = controlOf(sim.run(), place.option);
    if (option == nullptr || sim.run().clickable(*option) != Refusal::None)
        return false;
    if (!(place.twice ? sim.doubleClick(place.option, out) : sim.click(place.option, out)))
        return false;
    return shownName(sim.run()) == "Bat";
}

} // namespace zarnith::solve
