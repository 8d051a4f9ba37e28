// The command line of a recorded or replayed game: --record FILE, --replay FILE [--speed X].
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace zarnith {

class DesktopHost;

struct RecordingOptions {
    QString record;   // --record FILE: the game is written to FILE as it is played
    QString replay;   // --replay FILE: the recording in FILE is played back in the windows
    double speed = 1; // --speed X: the replay's pauses are X times shorter
};

// Whether the argument is one of these options, each of which takes the next argument as its
// value.
bool isRecordingOption(std::string_view argument);

// Reads these options from the arguments that follow the program's name, and leaves the other
// arguments to the caller; nothing when they are wrong, with the reason in `error`. File names
// are taken exactly as given.
std::optional<RecordingOptions> readRecordingOptions(int argc, const char* const argv[],
                                                     std::string& error);

// Plays the game in the windows as the options say, until it ends, and gives the program's exit
// status: a game (written to the --record file as it goes), or the --replay of a recording,
// whose status is the console's (0 when every expectation held).
int playGame(DesktopHost& host, const RecordingOptions& options);

} // namespace zarnith
