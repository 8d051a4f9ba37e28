// SIGTERM and SIGINT end the desktop game as Exit does, without the farewell box. The signal
// handler only writes the signal's number into a pipe of its own (the self-pipe), which is
// async-signal-safe; the event loop reads it and ends the run there.
//
// The game ends now in one place for every way out, Exit, a window's close box and these
// signals: Run::end(), which the desktop host hears in runEnded() and passes on as
// DesktopHost::finished before the program quits. Work that must happen as the game ends (an
// autosave) connects to that signal.
#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

namespace zarnith {

class DesktopHost;

class SignalWatch : public QObject {
    Q_OBJECT

public:
    // Watches SIGTERM and SIGINT for as long as it lives, and ends the host's run on either.
    explicit SignalWatch(DesktopHost& host, QObject* parent = nullptr);
    ~SignalWatch() override;
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

signals:
    // SIGTERM or SIGINT has arrived; the run ends right after.
    void signalled(int signal);

private:
    void readPipe();

    DesktopHost& host_;
    QSocketNotifier* notifier_ = nullptr;
    struct sigaction previousTerm_ {};
    struct sigaction previousInt_ {};
};

} // namespace zarnith
