// zarnith: the desktop game.

#include "accessible.h"
#include "artwork.h"
#include "basedirs.h"
#include "controlwidgets.h"
#include "desktophost.h"
#include "hinter.h"
#include "lowmemory.h"
#include "model/files.hpp"
#include "openfiles.h"
#include "recordingoptions.h"
#include "savegames.h"
#include "screens/savegame.hpp"
#include "session/folder_storage.hpp"
#include "session/timeline_file.hpp"
#include "signalwatch.h"

#include <QApplication>
#include <QFile>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* usage =
    "Usage: zarnith [--help | --version | FILE | --record FILE [FILE] | --replay FILE [--speed "
    "X]]\n"
    "Opens Zarnith, a turn-based fantasy battle game, in a window.\n"
    "\n"
    "  --help          print this help and exit\n"
    "  --version       print the version and exit\n"
    "  FILE            open the saved game FILE after the greeting\n"
    "  --record FILE   write the game to FILE as it is played, as a script that\n"
    "                  zarnith-script replays and checks\n"
    "  --replay FILE   play the recording in FILE back in the windows, and check it\n"
    "  --speed X       with --replay: X times shorter pauses between the inputs\n"
    "                  (1, the default, is about half a second)\n";

// What the command line asks for besides the game itself.
struct CommandLine {
    std::string saved; // a saved game to open after the greeting, its bytes, or why not
    std::string savedBytes;
    std::string savedProblem;
    zarnith::RecordingOptions recording;
};

// The command line is read before the window system is opened, so that --help and --version
// answer without a display. Returns the exit status when it ends the program: 0 after an answer,
// 2 for an argument the game does not take.
std::optional<int> answerCommandLine(int argc, char* argv[], CommandLine& line) {
    bool saved = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (zarnith::isRecordingOption(argument)) {
            ++i; // its value, read below
            continue;
        }
        if (argument == "--help" || argument == "--version") {
            std::fputs(argument == "--help" ? usage : "zarnith " ZARNITH_VERSION "\n", stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        // One argument not starting with -- names a saved game, opened after the greeting; one
        // that cannot be read is refused there, in a box, and the start goes on without it.
        if (!argument.starts_with("-") && !saved) {
            saved = true;
            line.saved = argv[i];
            line.savedProblem =
                zarnith::readWholeFile(line.saved, zarnith::saveSizeLimit, line.savedBytes);
            if (!line.savedProblem.empty())
                std::fprintf(stderr, "zarnith: cannot read the saved game '%s': %s\n", argv[i],
                             line.savedProblem.c_str());
            continue;
        }
        std::fprintf(stderr, "zarnith: %s '%s'\n%s",
                     argument.starts_with('-') ? "unknown option" : "unexpected argument", argv[i],
                     usage);
        return 2;
    }
    std::string problem;
    const auto recording = zarnith::readRecordingOptions(argc, argv, problem);
    if (recording && saved && !recording->replay.isEmpty())
        problem = "a saved game does not go with --replay";
    if (!recording || !problem.empty()) {
        std::fprintf(stderr, "zarnith: %s\n%s", problem.c_str(), usage);
        return 2;
    }
    line.recording = *recording;
    return std::nullopt;
}

// Until the window system is open, Qt's complaints about a missing display are held back and a
// failure to open it ends the program with one clear line instead of an abort.
void startupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs("zarnith: cannot open a window: no display is available "
                   "(run it in a desktop session, or set DISPLAY or WAYLAND_DISPLAY)\n",
                   stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (type == QtCriticalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char* argv[]) {
    zarnith::spareAddressSpace();
    zarnith::ignoreRelativeBaseDirectories();
    CommandLine line;
    if (const std::optional<int> status = answerCommandLine(argc, argv, line))
        return *status;
    if (!zarnith::roomToStart() || !zarnith::roomForFiles())
        return 1;
    const QtMessageHandler previous = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    zarnith::stopOnLowMemory(); // says so and exits with status 1, rather than hang

    QApplication::setApplicationName(QStringLiteral("Zarnith"));
    QApplication::setApplicationVersion(QStringLiteral(ZARNITH_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.zarnith.Zarnith"));
    QApplication::setQuitOnLastWindowClosed(false);
    // A compact style and the game's own face suit its small, fixed-size controls; menus and
    // message boxes use the face too.
    QApplication::setStyle(zarnith::gameStyle());
    QApplication::setFont(zarnith::fontFor({}));
    QApplication::setWindowIcon(zarnith::Artwork::gameIcon());
    zarnith::installAccessibility();
    // Qt draws large images with the threads of its pool, which would end 30 s after their last
    // work and wake the game as they go: they stay, asleep, so that a game left alone never wakes.
    QThreadPool::globalInstance()->setExpiryTimeout(-1);

    // A replay plays a recording alone: no saved games, no autosave.
    if (!line.recording.replay.isEmpty()) {
        zarnith::DesktopHost host;
        return zarnith::playGame(host, line.recording);
    }
    // Saved games: the session keeps them in the data folder; the File menu's entries; and a
    // game named on the command line, which opens after the greeting.
    zarnith::FolderStorage storage(QFile::encodeName(zarnith::SaveGames::folder()).toStdString());
    zarnith::DesktopHost host(nullptr, &storage);
    const zarnith::SaveGames saves(host);
    if (!line.saved.empty()) {
        // The game goes on with the timeline kept beside its file, when that one can be read.
        std::string problem;
        std::optional<zarnith::Timeline> timeline =
            zarnith::readTimelineBeside(line.saved, problem);
        host.session().openAtStart(line.savedBytes, line.saved, line.savedProblem,
                                   timeline ? std::move(*timeline) : zarnith::Timeline());
    }
    // SIGTERM and SIGINT end the game as Exit does, the game kept first.
    const zarnith::SignalWatch signalWatch(host);
    const zarnith::Hinter hinter(host); // Help > Hint (F2)
    return zarnith::playGame(host, line.recording);
}
