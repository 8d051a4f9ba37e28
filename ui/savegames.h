// Saved games on the desktop: the save folder, the autosave on the main menu and on Exit with
// the previous autosave kept beside it, the File menu's Save Game... and Open Game..., the
// question at start-up whether to continue the last game, and a game named on the command line.
#pragma once

#include "model/snapshot.hpp"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace zarnith {

class DesktopHost;
class ScreenWindow;

class SaveGames : public QObject {
    Q_OBJECT

public:
    explicit SaveGames(DesktopHost& host, QObject* parent = nullptr);

    // The folder of the saved games and the autosaves: the application's data folder, which
    // honours XDG_DATA_HOME.
    static QString folder();
    static QString autosavePath();
    static QString previousAutosavePath();

    // A saved game to open once the greeting has been answered, instead of the question.
    void openAtStart(const QString& path) { startFile_ = path; }

    // The File menu's entries: they ask for a file in the save folder.
    void saveGameAs();
    void openGame();

    // Writes the game to the file atomically, or says why it cannot in an error box. Yields
    // whether it was written.
    bool saveTo(const QString& path);
    // Opens the saved game in the file, or says why it cannot in an error box; the game then
    // goes on as it was. Yields whether it was opened.
    bool openFrom(const QString& path);

    // Writes the autosave when the run is settled on the main menu, keeping the autosave before
    // it as the previous one. It runs on every rest of the run and when the player exits.
    void autosave();

signals:
    // The start-up question has been answered, or there was none to ask.
    void startupDone();

private:
    void settled();
    void windowCreated(ScreenWindow* window);
    void startup();
    void keepCorrupt(const QString& reason);
    void error(const QString& text);
    QWidget* shownWindow() const;

    DesktopHost& host_;
    QString startFile_;
    bool startupAsked_ = false;
    bool asking_ = false;  // the question is open: the autosave waits for its answer
    QString lastAutosave_; // the text of the autosave last written or loaded
};

// Reads the saved game at `path`: the snapshot, or nothing with the reason.
std::optional<Snapshot> readSavedGame(const QString& path, QString& reason);

} // namespace zarnith
