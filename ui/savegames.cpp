#include "savegames.h"

#include "desktophost.h"
#include "model/files.hpp"
#include "screens/savegame.hpp"
#include "screenwindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTimer>

namespace zarnith {
namespace {

constexpr auto fileFilter = "Zarnith saved games (*.zsave)";

std::string native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

SaveGames::SaveGames(DesktopHost& host, QObject* parent) : QObject(parent), host_(host) {
    connect(&host_, &DesktopHost::windowCreated, this, &SaveGames::windowCreated);
    connect(&host_, &DesktopHost::fileWanted, this, &SaveGames::chooseFile);
}

QString SaveGames::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// The main menu's File menu gains its two entries above Exit. They belong to the view: the
// game's screens keep their controls.
void SaveGames::windowCreated(ScreenWindow* window) {
    if (window->screen().id() != ScreenId::sel)
        return;
    QAction* exit = window->actionFor("Exit");
    auto* menu = window->menuBar()->findChild<QMenu*>(QStringLiteral("File"));
    if (exit == nullptr || menu == nullptr)
        return;
    auto* save = new QAction(tr("&Save Game..."), window);
    save->setObjectName(QStringLiteral("saveGame"));
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &SaveGames::saveGameAs);
    auto* open = new QAction(tr("&Open Game..."), window);
    open->setObjectName(QStringLiteral("openGame"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &SaveGames::openGame);
    menu->insertAction(exit, save);
    menu->insertAction(exit, open);
    menu->insertSeparator(exit);
    // The shortcuts work on the window, with the menu closed.
    window->addAction(save);
    window->addAction(open);
}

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
    dialog->setDefaultSuffix(QStringLiteral("zsave"));
    dialog->selectFile(QString::fromStdString(host_.session().suggestedFileName()));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        QTimer::singleShot(0, this, [this, path] { saveTo(path); });
    });
    dialog->open();
}

void SaveGames::saveTo(const QString& path) {
    host_.session().saveGame(
        [&path](std::string_view text) { return writeSavedGame(native(path), text); },
        QDir::toNativeSeparators(path).toStdString());
}

void SaveGames::openGame() {
    host_.session().chooseGame();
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
    if (const std::string failed = readWholeFile(native(path), saveSizeLimit, bytes);
        !failed.empty()) {
        host_.session().cannotOpen(where, failed);
        return;
    }
    host_.session().openGame(bytes, native(path));
    host_.sync();
}

} // namespace zarnith
