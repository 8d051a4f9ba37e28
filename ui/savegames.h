// Saved games on the desktop: the folder they live in, and the file dialogs of the File menu's
// Save Game... and Open Game... (session/commands.hpp). What is kept when, the question at start-up
// and the list of kept games are the session's (session/session.hpp); the files are its
// FolderStorage's.
#pragma once

#include <QObject>
#include <QString>

namespace zarnith {

class DesktopHost;

class SaveGames : public QObject {
    Q_OBJECT

public:
    // Gives the host the parts of Save Game... and Open Game... for as long as it lives.
    explicit SaveGames(DesktopHost& host, QObject* parent = nullptr);
    ~SaveGames() override;

    // The folder of the saved games and the autosaves: the application's data folder, which
    // honours XDG_DATA_HOME.
    static QString folder();

    // Save Game... asks for a file (a name suggested) in the save folder; Open Game...'s
    // Another File... for a file to open.
    void saveGameAs();
    void chooseFile();

    // Writes the game to the file, and says where it went or why it could not.
    void saveTo(const QString& path);
    // Opens the saved game in the file, or says why it cannot; the game then goes on as it was.
    void openFrom(const QString& path);

private:
    QWidget* shownWindow() const;

    DesktopHost& host_;
};

} // namespace zarnith
