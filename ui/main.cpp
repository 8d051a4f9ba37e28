// zarnith: the desktop game.

#include "artwork.h"
#include "controlwidgets.h"
#include "desktophost.h"
#include "signalwatch.h"

#include <QApplication>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

constexpr const char* usage = "Usage: zarnith [--help | --version]\n"
                              "Opens Zarnith, a turn-based fantasy battle game, in a window.\n"
                              "\n"
                              "  --help     print this help and exit\n"
                              "  --version  print the version and exit\n";

// The command line is read before the window system is opened, so that --help and --version
// answer without a display. Returns the exit status when it ends the program: 0 after an answer,
// 2 for an argument the game does not take (it takes none).
std::optional<int> answerCommandLine(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "--version") {
            std::fputs(argument == "--help" ? usage : "zarnith " ZARNITH_VERSION "\n", stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        std::fprintf(stderr, "zarnith: %s '%s'\n%s",
                     argument.starts_with('-') ? "unknown option" : "unexpected argument", argv[i],
                     usage);
        return 2;
    }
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
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;
    const QtMessageHandler previous = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);

    QApplication::setApplicationName(QStringLiteral("Zarnith"));
    QApplication::setApplicationVersion(QStringLiteral(ZARNITH_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.zarnith.Zarnith"));
    QApplication::setQuitOnLastWindowClosed(false);
    // A compact style and the game's own face suit its small, fixed-size controls; menus and
    // message boxes use the face too.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(zarnith::fontFor({}));
    QApplication::setWindowIcon(zarnith::Artwork::gameIcon());

    zarnith::DesktopHost host;
    QObject::connect(&host, &zarnith::DesktopHost::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    const zarnith::SignalWatch signalWatch(host); // SIGTERM and SIGINT end the game as Exit
    host.start();
    if (host.run().ended())
        return 0;
    return QApplication::exec();
}
