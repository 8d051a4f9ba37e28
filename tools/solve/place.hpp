// The levels and floors a battle is entered from, by the names the maps give them ("Level3",
// "Final Level", "Floor2"), and how the player enters one from the main menu.
#pragma once

#include "tools/solve/profile.hpp"
#include "tools/solve/sim.hpp"

#include <optional>
#include <string>
#include <vector>

namespace zarnith::solve {

struct Place {
    std::string name;   // as the map names it
    std::string menu;   // the main menu's button that opens the map
    std::string option; // the level's or floor's button
    bool twice;         // entered by a double click
};

// The campaign level open, or Level `campaign` ("Final Level" for the sixth), and a tower floor.
Place campaignLevel(long campaign);
Place towerFloor(int floor);
std::optional<Place> placeNamed(std::string_view name);

// Every place whose battle can be fought now: the campaign level open (unless `skipWonFinal`
// and the final level is won) and each floor open.
std::vector<Place> openPlaces(const Run& run, const Profile& p, bool skipWonFinal);

// From the main menu into the battle of the place; false when the game does not let the player
// in (the place is closed).
bool enter(Sim& sim, const Place& place, Lines* out);

} // namespace zarnith::solve
