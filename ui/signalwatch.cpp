#include "signalwatch.h"

#include "desktophost.h"

#include <QSocketNotifier>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace zarnith {
namespace {

// The pipe between the handler and the event loop; one watch at a time owns it.
int pipeEnds[2] = {-1, -1};

extern "C" void onSignal(int signal) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal that has not been read: nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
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
}

SignalWatch::~SignalWatch() {
    if (notifier_ == nullptr)
        return;
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGINT, &previousInt_, nullptr);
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
    // As Exit does, without the farewell: the run ends, its boxes close, the program quits.
    host_.run().end();
}

} // namespace zarnith
