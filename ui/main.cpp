// zarnith: the desktop game.

#include "artwork.h"
#include "controlwidgets.h"
#include "desktophost.h"

#include <QApplication>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>

namespace {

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
    const QtMessageHandler previous = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);

    QApplication::setApplicationName(QStringLiteral("Zarnith"));
    QApplication::setApplicationVersion(QStringLiteral("1.3"));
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
    host.start();
    if (host.run().ended())
        return 0;
    return QApplication::exec();
}
