/*
 * Puts the save and open commands behind Qt file dialogs and hands the chosen path to the host's
 * session. Neither dialog blocks: open() returns at once, and a chosen file comes back through
 * fileSelected, then a zero timer, to saveTo or openFrom. A cancelled dialog emits no
 * fileSelected, so nothing happens.
 */
#include "savegames.h"

#include "desktophost.h"
#include "model/files.hpp"
#include "screens/savegame.hpp"
#include "screenwindow.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTimer>

namespace zarnith {
namespace {

constexpr auto fileFilter = "Zarnith saved games (*.zsave)";

// Bytes in the file system's encoding, for file calls; text for messages goes through
// toNativeSeparators instead.
std::string native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

SaveGames::SaveGames(DesktopHost& host, QObject* parent) : QObject(parent), host_(host) {
    host_.provide(Command::SaveGame, [this](std::size_t) { saveGameAs(); });
    host_.provide(Command::OpenGame, [this](std::size_t) { chooseFile(); });
}

// The handlers capture this, so empty ones replace them here; the host must therefore outlive this
// object.
SaveGames::~SaveGames() {
    host_.provide(Command::SaveGame, {});
    host_.provide(Command::OpenGame, {});
}

QString SaveGames::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Null when the run shows no screen; the dialog then opens without a parent.
QWidget* SaveGames::shownWindow() const {
    const Screen* shown = host_.run().shown();
    return shown != nullptr ? host_.window(shown->id()) : nullptr;
}

void SaveGames::saveGameAs() {
    QDir().mkpath(folder());
    auto* dialog = new QFileDialog(shownWindow(), tr("Save Game"), folder(), fileFilter);
    dialog->setObjectName(QStringLiteral("saveGameDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets one: "castle" becomes "castle.zsave".
    dialog->setDefaultSuffix(QStringLiteral("zsave"));
    dialog->selectFile(QString::fromStdString(host_.session().suggestedFileName()));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        // Captures the path by value, because the signal's reference may be gone when the timer
        // fires.
        QTimer::singleShot(0, this, [this, path] { saveTo(path); });
    });
    dialog->open();
}

void SaveGames::saveTo(const QString& path) {
    // The writer holds the path by reference, so it must not be kept beyond this call.
    host_.session().saveGame(
        [&path](std::string_view text) { return writeSavedGame(native(path), text); },
        QDir::toNativeSeparators(path).toStdString());
}

void SaveGames::chooseFile() {
    QDir().mkpath(folder());
    auto* dialog = new QFileDialog(shownWindow(), tr("Open Game"), folder(), fileFilter);
    dialog->setObjectName(QStringLiteral("openGameDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The run is replaced once the dialog, a child of one of its windows, has gone.
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        QTimer::singleShot(0, this, [this, path] { openFrom(path); });
    });
    dialog->open();
}

void SaveGames::openFrom(const QString& path) {
    std::string bytes;
    const std::string where = QDir::toNativeSeparators(path).toStdString();
    // An empty string means success; a reason returns early, before the run is touched.
    if (const std::string failed = readWholeFile(native(path), saveSizeLimit, bytes);
        !failed.empty()) {
        host_.session().cannotOpen(where, failed);
        return;
    }
    host_.session().openGame(bytes, native(path));
    host_.sync();
}

} // namespace zarnith
