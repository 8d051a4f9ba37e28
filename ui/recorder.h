// The desktop game's recordings: with --record FILE the game is written to the file as it is
// played, and the main menu's Help > Save a Recording of This Game... (session/commands.hpp)
// saves the game so far, for a bug report, whether or not it is being recorded. The inputs
// themselves are kept by the host's Recording.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QFile;

namespace zarnith {

class DesktopHost;

class Recorder : public QObject {
    Q_OBJECT

public:
    explicit Recorder(DesktopHost& host, QObject* parent = nullptr);
    ~Recorder() override;

    // From now on every line goes to the file at `path` as it is written, after the game so
    // far; each is flushed at once, so that a crash keeps everything up to the last input.
    bool recordTo(const QString& path, QString& error);
    // Writes the game so far, and the state it is in now, to the file at `path`.
    bool saveTo(const QString& path, QString& error) const;

    // The Help menu's entry, once the main menu's window exists.
    QAction* saveAction() const;

private:
    // Asks where to save the recording, then saves it there.
    void askAndSave();

    DesktopHost& host_;
    std::unique_ptr<QFile> file_;
    bool writeFailed_ = false;
};

} // namespace zarnith
