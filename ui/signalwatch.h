// SIGTERM, SIGINT and SIGHUP (the terminal that started the game went away) end the desktop
// game as Exit does, without the farewell box. The signal handler only writes the signal's
// number into a pipe of its own (the self-pipe), which is async-signal-safe; the event loop
// reads it and ends the run there.
//
// A signal always ends the game, even when the event loop never comes back to read the pipe
// (a toolkit blocked for good, as Qt is when memory runs out while it starts its threads): the
// first signal also starts a watchdog, and if the game has not ended `graceSeconds` later it
// stops at once with status 1 and a line on standard error; a second signal stops it at once
// with status 128 + N, as the signal itself would.
//
// The game ends now in one place for every way out, Exit, a window's close box and these
// signals: Run::end(), which the desktop host hears in runEnded() and passes on as
// DesktopHost::finished before the program quits. The session keeps the game before: Exit and a
// close box through Session::click and Session::close, a signal through Session::end.
#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

namespace zarnith {

class DesktopHost;

class SignalWatch : public QObject {
    Q_OBJECT

public:
    // How long the game has to end after a signal before the watchdog stops it.
    static constexpr unsigned graceSeconds = 5;

    // Watches SIGTERM, SIGINT and SIGHUP for as long as it lives, and ends the host's run on
    // each.
    explicit SignalWatch(DesktopHost& host, QObject* parent = nullptr);
    ~SignalWatch() override;
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

signals:
    // SIGTERM, SIGINT or SIGHUP has arrived; the run ends right after.
    void signalled(int signal);

private:
    void readPipe();

    DesktopHost& host_;
    QSocketNotifier* notifier_ = nullptr;
    struct sigaction previousTerm_ {};
    struct sigaction previousInt_ {};
    struct sigaction previousHup_ {};
    struct sigaction previousAlarm_ {};
};

} // namespace zarnith
