#include "signalwatch.h"

#include "desktophost.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace zarnith {
namespace {

// The pipe between the handler and the event loop; one watch at a time owns it.
int pipeEnds[2] = {-1, -1};
// The signals that have arrived since the watch began.
volatile std::sig_atomic_t arrived = 0;

void say(const char* text) {
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
}

extern "C" void onSignal(int signal) {
    const bool second = arrived != 0;
    arrived = 1;
    if (second) {
        say("zarnith: a second signal: the game stops at once\n");
        ::_exit(128 + signal);
    }
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal that has not been read: nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    ::alarm(SignalWatch::graceSeconds);
    errno = saved;
}

extern "C" void onWatchdog(int) {
    say("zarnith: the game did not end after the signal: it stops at once\n");
    ::_exit(1);
}

} // namespace

SignalWatch::SignalWatch(DesktopHost& host, QObject* parent) : QObject(parent), host_(host) {
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalWatch::readPipe);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &previousTerm_);
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGHUP, &action, &previousHup_);
    action.sa_handler = onWatchdog;
    sigaction(SIGALRM, &action, &previousAlarm_);
}

SignalWatch::~SignalWatch() {
    if (notifier_ == nullptr)
        return;
    ::alarm(0);
    arrived = 0;
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGHUP, &previousHup_, nullptr);
    sigaction(SIGALRM, &previousAlarm_, nullptr);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void SignalWatch::readPipe() {
    unsigned char byte = 0;
    bool any = false;
    int signal = 0;
    while (::read(pipeEnds[0], &byte, 1) == 1) {
        any = true;
        signal = byte;
    }
    if (!any)
        return;
    emit signalled(signal);
    // As Exit does, without the farewell: the game is kept, the run ends, its boxes close, the
    // program quits.
    host_.session().end();
}

} // namespace zarnith
