/*
 * Turns exhausted memory into one line on standard error. `roomToStart` tests the limit and leaves
 * the exit to its caller. `stopOnLowMemory` hooks Qt's messages and std::terminate, and both hooks
 * end in `outOfMemory` when they recognise the cause.
 */
#include "lowmemory.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <malloc.h>
#include <new>

#include <sys/resource.h>

namespace zarnith {
namespace {

QtMessageHandler passedOn = nullptr;

[[noreturn]] void outOfMemory(const char* what) {
    std::fprintf(stderr, "zarnith: cannot go on: out of memory (%s)\n", what);
    std::fflush(stderr);
    std::_Exit(1);
}

void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QThread::start: Thread creation error")))
        outOfMemory("a thread could not be started");
    if (passedOn != nullptr)
        passedOn(type, context, message);
}

void onTerminate() {
    // Null when no exception is being handled; that case, like other exception types, ends in
    // abort.
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            outOfMemory("an allocation failed");
        } catch (...) {
        }
    }
    std::abort();
}

} // namespace

void spareAddressSpace() {
    ::mallopt(M_ARENA_MAX, 1);
}

bool roomToStart() {
    struct rlimit limit {};
    // A limit that cannot be read counts as none; 256 MB is refused, exactly 384 MB passes.
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= addressSpaceNeeded)
        return true;
    std::fprintf(stderr,
                 "zarnith: cannot start: out of memory (the address space is limited to %llu MB; "
                 "the game needs %zu MB)\n",
                 static_cast<unsigned long long>(limit.rlim_cur / (1024 * 1024)),
                 addressSpaceNeeded / (1024 * 1024));
    return false;
}

void stopOnLowMemory() {
    // Call this once: a second call would store `watchMessages` in `passedOn`, and it would call
    // itself endlessly.
    passedOn = qInstallMessageHandler(watchMessages);
    std::set_terminate(onTerminate);
}

} // namespace zarnith
