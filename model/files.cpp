#include "model/files.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zarnith {
namespace {

std::string because(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Closes a file descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    explicit Descriptor(int f) : fd(f) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::string writeFileAtomically(const std::string& path, std::string_view text) {
    if (path.empty())
        return "no file name";
    std::string temporary = path + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return because("cannot create a temporary file");
    Descriptor file(fd);
    const auto fail = [&](const char* what) {
        std::string reason = because(what);
        ::unlink(temporary.c_str());
        return reason;
    };
    // The file is readable as an ordinary new file would be, not only by its owner.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0)
        return fail("cannot set the permissions");
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return fail("cannot write");
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (::fsync(fd) != 0)
        return fail("cannot flush to the disk");
    if (::close(std::exchange(file.fd, -1)) != 0)
        return fail("cannot close");
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail("cannot rename over the file");
    // The rename itself reaches the disk with the folder.
    Descriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd >= 0)
        ::fsync(folder.fd);
    return {};
}

std::string readWholeFile(const std::string& path, std::size_t limit, std::string& text) {
    text.clear();
    // Opening without blocking, so that a pipe with no writer is refused rather than waited on.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd < 0)
        return std::strerror(errno);
    struct stat status {};
    if (::fstat(file.fd, &status) != 0)
        return std::strerror(errno);
    if (!S_ISREG(status.st_mode))
        return "not a regular file";
    if (static_cast<std::size_t>(status.st_size) > limit)
        return "too large for a saved game (" + std::to_string(status.st_size) + " bytes)";
    char buffer[8192];
    while (true) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::strerror(errno);
        }
        if (got == 0)
            return {};
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > limit)
            return "too large for a saved game";
    }
}

} // namespace zarnith
