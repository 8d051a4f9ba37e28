// The game's commands: the entries of its menus and the keys that reach them, for every front
// end, in one table. A row says what the command is called, which menu holds it and where, its
// keys on the desktop and in the page, on which screens it is offered and who carries it out.
// When it may act now (a box or a question open, a battle's turn in motion, the run ended) is
// the session's to say (Session::available), and the session carries it out or hands it to the
// front end (Session::perform, SessionHost::carryOut): a front end only builds its menus and
// binds its keys from the table, and sends what the player chose.
#pragma once

#include "model/screen.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zarnith {

enum class Command : std::uint8_t {
    SaveGame,
    OpenGame,
    GoBack,
    Exit,
    ReadableColours,
    Zoom,
    About,
    HowToPlay,
    Credits,
    Hint,
    SaveRecording,
    // Where the player is and the numbers a sighted player sees there, said to a screen reader
    // alone: a key with no entry in any menu.
    Whereabouts,
    // A command to come (Go Back...) is one name here, one row in the table and its action: the
    // session's in Session::perform, or the front ends'.
    Count,
};
inline constexpr std::size_t commandCount = static_cast<std::size_t>(Command::Count);

// On which screens a command is offered.
enum class Reach : std::uint8_t {
    MainMenu,    // the main menu, the one screen with the game's menus
    HelpRoute,   // the screens from which screens/help_route leads to How to play
    EveryScreen, // every screen's window
};

// Who carries a command out once the session has let it through.
enum class Performer : std::uint8_t {
    Game,    // the game's own menu item, clicked as the player's own input
    Session, // the session: Open Game...'s list, the hint, the way to How to play
    View,    // the front end alone: a file to choose or a download, the colours, the zoom
};

// The menu that the view adds beside the game's first menu; the others are the game's own,
// named as declared ("File", "hel").
inline constexpr std::string_view viewMenu = "view";
inline constexpr std::string_view viewMenuCaption = "View";

struct CommandRow {
    Command command;
    // The front ends' name for its entry and its action ("saveGame"); a game's menu item keeps
    // its own name ("Exit").
    std::string_view name;
    // The game's menu item it is, or "" for one of the view's: the game's keeps its declared
    // caption (captionOf).
    std::string_view item;
    std::string_view caption;
    std::string_view menu; // the menu that holds it, in the table's order; "" for a key alone
    bool separated;        // a separator before it in its menu
    Reach reach;
    Performer performer;
    // Its key, in the words of Qt's portable key text ("Ctrl+S", "F1"), or "" for none.
    std::string_view desktopKey;
    // The page's key, where a browser keeps the desktop's for itself, and why.
    std::string_view pageKey;
    std::string_view pageKeyWhy;
    // Whether the page offers it.
    bool inPage;
};

// The browsers keep Ctrl+Q, Ctrl+W and Ctrl+N for themselves (Firefox asks "Close window and quit
// Firefox?" at Ctrl+Q, and no page ever hears Ctrl+W or Ctrl+N in Chromium); Alt+X reaches the
// page in every browser, as it reaches no menu of theirs.
inline constexpr std::string_view browsersKeepIt = "the browsers keep Ctrl+Q for themselves";

inline constexpr std::array<CommandRow, commandCount> commands = {{
    {Command::SaveGame, "saveGame", "", "Save Game...", "File", false, Reach::MainMenu,
     Performer::View, "Ctrl+S", "Ctrl+S", "", true},
    {Command::OpenGame, "openGame", "", "Open Game...", "File", false, Reach::MainMenu,
     Performer::Session, "Ctrl+O", "Ctrl+O", "", true},
    // Go Back... is a key in every window, so that a battle can be taken back from inside it.
    {Command::GoBack, "goBack", "", "Go Back...", "File", false, Reach::EveryScreen,
     Performer::Session, "Ctrl+Z", "Ctrl+Z", "", true},
    {Command::Exit, "Exit", "Exit", "", "File", true, Reach::EveryScreen, Performer::Game, "Ctrl+Q",
     "Alt+X", browsersKeepIt, true},
    {Command::ReadableColours, "readableColours", "", "Readable Colours", viewMenu, false,
     Reach::MainMenu, Performer::View, "", "", "", true},
    {Command::Zoom, "zoom", "", "Zoom", viewMenu, false, Reach::MainMenu, Performer::View, "", "",
     "", true},
    {Command::About, "about", "about", "", "hel", false, Reach::MainMenu, Performer::Game, "", "",
     "", true},
    {Command::HowToPlay, "htpm", "htpm", "", "hel", false, Reach::HelpRoute, Performer::Session,
     "F1", "F1", "", true},
    {Command::Credits, "cr", "cr", "", "hel", false, Reach::MainMenu, Performer::Game, "", "", "",
     true},
    {Command::Hint, "hint", "", "Hint", "hel", true, Reach::EveryScreen, Performer::Session, "F2",
     "F2", "", true},
    {Command::SaveRecording, "saveRecording", "", "Save a Recording of This Game...", "hel", false,
     Reach::MainMenu, Performer::View, "", "", "", true},
    // F3 reaches the game in both browsers and under Orca, which keeps F3 only with its own
    // modifier (Orca+F3 reads a live region's past news).
    {Command::Whereabouts, "whereabouts", "", "Where You Are", "", false, Reach::EveryScreen,
     Performer::Session, "F3", "F3", "", true},
}};

constexpr const CommandRow& rowOf(Command command) {
    return commands[static_cast<std::size_t>(command)];
}

// Each row stands at its command's place, so that rowOf finds it.
constexpr bool rowsInOrder() {
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (static_cast<std::size_t>(commands[i].command) != i)
            return false;
    }
    return true;
}
static_assert(rowsInOrder(), "every command's row stands at its command's place");

// The steps of View > Zoom: the factors by which the windows are drawn larger.
inline constexpr std::array zoomSteps = {1.0, 1.25, 1.5, 2.0};
// The page's steps: its own first, Fit (fitZoom: each window as large as the page holds it, in
// proportion), then the desktop's.
inline constexpr double fitZoom = 0;
inline constexpr auto pageZoomSteps = [] {
    std::array<double, zoomSteps.size() + 1> steps{fitZoom};
    for (std::size_t i = 0; i < zoomSteps.size(); ++i)
        steps[i + 1] = zoomSteps[i];
    return steps;
}();

// The caption of the command's entry: a game's menu item's as declared, else the row's.
std::string_view captionOf(Command command);

// Whether the command is offered on the screen at all: the screen's window has its key, and its
// entry when the screen has the menu that holds it. Whether it acts now is Session::available.
bool offeredOn(Command command, ScreenId screen);

// The command with this name, as the front ends name it.
std::optional<Command> commandNamed(std::string_view name);

} // namespace zarnith
