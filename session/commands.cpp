/*
 * Answers questions about a command from its row in the table: its caption, the screens that offer
 * it, and which command a name stands for.
 */
#include "session/commands.hpp"

#include "screens/catalogue.hpp"
#include "screens/help_route.hpp"

namespace zarnith {

std::string_view captionOf(Command command) {
    const CommandRow& row = rowOf(command);
    if (row.item.empty())
        return row.caption;
    // Read from the main menu's declaration whatever screen is open; game items' rows have empty
    // captions, so one not found there yields "".
    const Control* item = declared(ScreenId::sel).find(row.item);
    return item != nullptr ? std::string_view(item->caption()) : row.caption;
}

bool offeredOn(Command command, ScreenId screen) {
    switch (rowOf(command).reach) {
    case Reach::MainMenu:
        return screen == ScreenId::sel;
    case Reach::HelpRoute:
        return helpRouteFrom(screen);
    case Reach::EveryScreen:
        return true;
    }
    return false;
}

// The match is exact: "Exit" finds a command, "exit" none.
std::optional<Command> commandNamed(std::string_view name) {
    for (const CommandRow& row : commands) {
        if (row.name == name)
            return row.command;
    }
    return std::nullopt;
}

} // namespace zarnith
