// Saved games on the desktop: the folder they live in, the File menu's Save Game... and Open
// Game... and their file dialogs. What is kept when, the question at start-up and the list of
// kept games are the session's (session/session.hpp); the files are its FolderStorage's.
#pragma once

#include <QObject>
#include <QString>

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

    // The File menu's entries: Save Game... asks for a file (a name suggested) in the save
    // folder; Open Game... lists the kept games, beside a file of the player's choice.
    void saveGameAs();
    void openGame();

    // Writes the game to the file, and says where it went or why it could not.
    void saveTo(const QString& path);
    // Opens the saved game in the file, or says why it cannot; the game then goes on as it was.
    void openFrom(const QString& path);

private:
    void windowCreated(ScreenWindow* window);
    void chooseFile();
    QWidget* shownWindow() const;

    DesktopHost& host_;
};

} // namespace zarnith
