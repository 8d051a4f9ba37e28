#include "openfiles.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <sys/resource.h>

namespace zarnith {
namespace {

// The descriptors open already beyond the standard three, which the program may have been
// handed by its parent.
long inherited() {
    std::error_code error;
    long open = 0;
    for (auto entry = std::filesystem::directory_iterator("/proc/self/fd", error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
        ++open;
    // The iterator holds one descriptor of its own while it reads.
    return open > 4 ? open - 4 : 0;
}

} // namespace

bool roomForFiles() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return true;
    const auto needed = static_cast<rlim_t>(openFilesNeeded + inherited());
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < needed) {
        struct rlimit raised = limit;
        raised.rlim_cur =
            limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= needed ? needed : limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed)
        return true;
    std::fprintf(stderr,
                 "zarnith: cannot start: too few open files allowed (the limit is %llu; the game "
                 "needs %llu)\n",
                 static_cast<unsigned long long>(limit.rlim_cur),
                 static_cast<unsigned long long>(needed));
    return false;
}

} // namespace zarnith
