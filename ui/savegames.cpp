#include "savegames.h"

#include "desktophost.h"
#include "model/files.hpp"
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"
#include "screenwindow.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

namespace zarnith {
namespace {

constexpr auto fileFilter = "Zarnith saved games (*.zsave)";

QString fromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Writes the text atomically with Qt's own saving file; yields the reason it failed.
QString writeAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return file.errorString();
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

QString readAll(const QString& path, QString& reason) {
    std::string text;
    const std::string why =
        readWholeFile(QFile::encodeName(path).toStdString(), saveSizeLimit, text);
    if (!why.empty()) {
        reason = fromStd(why);
        return {};
    }
    return QString::fromStdString(text);
}

} // namespace

std::optional<Snapshot> readSavedGame(const QString& path, QString& reason) {
    std::string problem;
    auto snapshot = loadGame(QFile::encodeName(path).toStdString(), problem);
    if (!snapshot)
        reason = fromStd(problem);
    return snapshot;
}

SaveGames::SaveGames(DesktopHost& host, QObject* parent) : QObject(parent), host_(host) {
    connect(&host_, &DesktopHost::settled, this, &SaveGames::settled);
    connect(&host_, &DesktopHost::windowCreated, this, &SaveGames::windowCreated);
    connect(&host_, &DesktopHost::exitRequested, this, &SaveGames::autosave);
}

QString SaveGames::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString SaveGames::autosavePath() {
    return QDir(folder()).filePath(QStringLiteral("autosave.zsave"));
}

QString SaveGames::previousAutosavePath() {
    return QDir(folder()).filePath(QStringLiteral("autosave.previous.zsave"));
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
    for (int i = 0; i < screenCount; ++i) {
        ScreenWindow* window = host_.window(static_cast<ScreenId>(i));
        if (window != nullptr && window->isVisible())
            return window;
    }
    return nullptr;
}

void SaveGames::error(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Critical, fromStd(applicationTitle), text,
                                QMessageBox::Ok, shownWindow());
    box->setObjectName(QStringLiteral("saveGamesError"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->open();
}

void SaveGames::saveGameAs() {
    QDir().mkpath(folder());
    auto* dialog = new QFileDialog(shownWindow(), tr("Save Game"), folder(), fileFilter);
    dialog->setObjectName(QStringLiteral("saveGameDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("zsave"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString& path) { saveTo(path); });
    dialog->open();
}

void SaveGames::openGame() {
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

bool SaveGames::saveTo(const QString& path) {
    const std::string why = unsettledBecause(host_.run());
    if (!why.empty()) {
        error(tr("The game cannot be saved now: %1.").arg(fromStd(why)));
        return false;
    }
    const QString failed = writeAtomically(path, QByteArray::fromStdString(saveText(host_.run())));
    if (!failed.isEmpty()) {
        error(tr("Cannot save the game to %1: %2").arg(QDir::toNativeSeparators(path), failed));
        return false;
    }
    return true;
}

bool SaveGames::openFrom(const QString& path) {
    QString reason;
    const auto snapshot = readSavedGame(path, reason);
    if (!snapshot) {
        error(tr("Cannot open the saved game %1: %2").arg(QDir::toNativeSeparators(path), reason));
        return false;
    }
    host_.restore(*snapshot, path);
    return true;
}

// The first rest after the greeting (the start screen, or already the main menu for a quick
// player) brings the start-up question; every later rest may autosave.
void SaveGames::settled() {
    if (!startupAsked_) {
        const Run& run = host_.run();
        const bool greeted = run.shown() != nullptr;
        if (!greeted || !run.settled())
            return;
        startup();
    }
    autosave();
}

void SaveGames::autosave() {
    const Run& run = host_.run();
    if (!startupAsked_ || asking_ || !run.settled())
        return;
    const Screen* shown = run.shown();
    if (shown == nullptr)
        return;
    // Only the main menu is saved, so that a continued game always starts there: Exit from any
    // other screen (a close box in a battle, say) keeps the autosave of the main menu before.
    if (shown->id() != ScreenId::sel)
        return;
    const QString text = QString::fromStdString(saveText(run));
    if (text == lastAutosave_)
        return;
    if (!QDir().mkpath(folder()))
        return;
    // The autosave before this one is kept beside it.
    QString ignored;
    const QString previous = readAll(autosavePath(), ignored);
    if (!previous.isEmpty() && previous != text)
        writeAtomically(previousAutosavePath(), previous.toUtf8());
    if (writeAtomically(autosavePath(), text.toUtf8()).isEmpty())
        lastAutosave_ = text;
}

// Once the greeting has been answered: the game named on the command line, or the question
// whether to continue the game of the autosave. A corrupt autosave is kept under a new name.
void SaveGames::startup() {
    startupAsked_ = true;
    if (!startFile_.isEmpty()) {
        // The run is replaced once the round that brought us here is over.
        QTimer::singleShot(0, this, [this] {
            openFrom(startFile_);
            emit startupDone();
        });
        return;
    }
    if (!QFileInfo::exists(autosavePath())) {
        emit startupDone();
        return;
    }
    QString reason;
    const auto snapshot = readSavedGame(autosavePath(), reason);
    if (!snapshot) {
        keepCorrupt(reason);
        emit startupDone();
        return;
    }
    auto* question = new QMessageBox(QMessageBox::Question, fromStd(applicationTitle),
                                     tr("Continue the last game?"),
                                     QMessageBox::Yes | QMessageBox::No, shownWindow());
    question->setObjectName(QStringLiteral("continueQuestion"));
    question->setDefaultButton(QMessageBox::Yes);
    question->setEscapeButton(QMessageBox::No);
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->setWindowModality(Qt::ApplicationModal);
    asking_ = true;
    connect(question, &QMessageBox::finished, this, [this, question, snapshot] {
        asking_ = false;
        const bool yes = question->clickedButton() == question->button(QMessageBox::Yes);
        QTimer::singleShot(0, this, [this, yes, snapshot] {
            if (yes) {
                host_.restore(*snapshot, autosavePath());
                lastAutosave_ = QString::fromStdString(saveText(host_.run()));
            }
            emit startupDone();
        });
    });
    question->open();
}

void SaveGames::keepCorrupt(const QString& reason) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = QDir(folder()).filePath(QStringLiteral("autosave.corrupt-%1.zsave").arg(stamp));
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = QDir(folder()).filePath(
            QStringLiteral("autosave.corrupt-%1-%2.zsave").arg(stamp).arg(n));
    const bool renamed = QFile::rename(autosavePath(), kept);
    error(tr("The last game, saved in %1, cannot be loaded: %2\n%3A new game starts.")
              .arg(QDir::toNativeSeparators(autosavePath()), reason,
                   renamed ? tr("The file is kept as %1. ").arg(QDir::toNativeSeparators(kept))
                           : QString()));
}

} // namespace zarnith
