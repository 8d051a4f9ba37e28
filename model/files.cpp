/*
 * Replaces files whole and reads them back under a size limit. A write follows links to the real
 * target, may show the start of the file there to the caller's check, fills a locked temporary in
 * the same folder and renames it over the target. The sweep recognises leftover temporaries by the
 * same name pattern and leaves those whose lock is still held. Writing and reading report failure
 * as a text, where the empty text means success; the sweep returns how many files it removed.
 */
#include "model/files.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zarnith {
namespace {

// Reads errno, so it must run before any other call that could change it.
std::string because(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Closes a file descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    // A copy would close the same descriptor a second time.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    explicit Descriptor(int f) : fd(f) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// "saves/a" gives "saves", "/a" gives "/" and a bare "a" gives ".", so the result can always be
// opened as a folder.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr std::string_view partialMark = ".zarnith-partial-";
constexpr std::string_view partialLetters = "XXXXXX"; // what mkostemp replaces

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// As many links as the system itself follows in a path before it calls it a loop.
constexpr int linkLimit = 40;

// The reason the regular file at `path` may not be replaced, or the empty text; a path where
// nothing stands may always be written.
std::string refusedReplacing(const std::string& path, const ReplaceCheck& mayReplace) {
    // The links were resolved before this call, so a link found here now is refused rather than
    // followed. Without O_NONBLOCK, opening a pipe could wait for a writer. The type is then
    // checked on the open descriptor, so the file examined is the one that is read.
    Descriptor file(
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd < 0)
        return errno == ENOENT ? std::string() : because("cannot read the file there");
    struct stat status {};
    if (::fstat(file.fd, &status) != 0)
        return because("cannot look at the file");
    if (!S_ISREG(status.st_mode))
        return "not a regular file: " + path;
    std::string head(headLength, '\0');
    std::size_t got = 0;
    // One read may return less than asked, so it repeats until the head is full or the file ends.
    // The check gets a shorter text for a short file and an empty one for an empty file.
    while (got < head.size()) {
        const ssize_t read = ::read(file.fd, head.data() + got, head.size() - got);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return because("cannot read the file there");
        if (read == 0)
            break;
        got += static_cast<std::size_t>(read);
    }
    head.resize(got);
    return mayReplace(head);
}

} // namespace

// Leaves in target the path that a rename should land on, so that a link stays a link and the file
// it points to is replaced. A link to nothing succeeds with the path it names.
std::string replacedPath(const std::string& path, std::string& target) {
    target = path;
    // Passes 0 to 39 can follow 40 links, and the last pass still looks at what the fortieth
    // points to.
    for (int links = 0; links <= linkLimit; ++links) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0)
            return errno == ENOENT ? std::string() : because("cannot look at the file");
        if (S_ISREG(status.st_mode))
            return {};
        if (!S_ISLNK(status.st_mode))
            return "not a regular file: " + target;
        // readlink adds no terminating zero; the size it returns is what ends the text.
        std::string named(static_cast<std::size_t>(PATH_MAX), '\0');
        const ssize_t size = ::readlink(target.c_str(), named.data(), named.size());
        if (size < 0)
            return because("cannot read the link");
        named.resize(static_cast<std::size_t>(size));
        // A relative link counts from the folder that holds the link: "saves/now" pointing to
        // "old/a" becomes "saves/old/a".
        target = named.starts_with('/') ? named : folderOf(target) + "/" + named;
    }
    return "too many levels of symbolic links";
}

std::string writeFileAtomically(const std::string& requested, std::string_view text,
                                const ReplaceCheck& mayReplace) {
    if (requested.empty())
        return "no file name";
    std::string path;
    if (std::string why = replacedPath(requested, path); !why.empty())
        return why;
    if (mayReplace) {
        if (std::string why = refusedReplacing(path, mayReplace); !why.empty())
            return why;
    }
    // The temporary stands beside its target because a rename cannot cross file systems. For
    // "saves/a" the pattern is "saves/.a.zarnith-partial-XXXXXX", the shape that isPartialWrite
    // looks for.
    std::string temporary = folderOf(path) + "/." + nameOf(path) + std::string(partialMark) +
                            std::string(partialLetters);
    // Writes the letters it chose into temporary, which from here on names the real file.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return because("cannot create a temporary file");
    Descriptor file(fd);
    // Held while the file is written, so that a sweep of another copy of the game leaves it.
    ::flock(fd, LOCK_EX | LOCK_NB);
    const auto fail = [&](const char* what) {
        // The reason is taken first, since unlink may change errno.
        std::string reason = because(what);
        ::unlink(temporary.c_str());
        return reason;
    };
    // The file is readable as an ordinary new file would be, not only by its owner.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // mkostemp creates the file for its owner alone. With a mask of 022 this gives 0644.
    if (::fchmod(fd, 0666 & ~mask) != 0)
        return fail("cannot set the permissions");
    // A write may take only part of the text, so done moves on by what was accepted.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return fail("cannot write");
        }
        done += static_cast<std::size_t>(wrote);
    }
    // The contents must reach the disk before the rename does, or a crash could leave the new name
    // on an incomplete file.
    if (::fsync(fd) != 0)
        return fail("cannot flush to the disk");
    // Takes the descriptor out of its holder, so that the destructor does not close the number
    // again.
    if (::close(std::exchange(file.fd, -1)) != 0)
        return fail("cannot close");
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail("cannot rename over the file");
    // The rename itself reaches the disk with the folder.
    Descriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new file already stands under its name, so a failure here is not reported.
    if (folder.fd >= 0)
        ::fsync(folder.fd);
    return {};
}

bool isPartialWrite(std::string_view name) {
    const std::size_t mark = name.rfind(partialMark);
    // The mark must come after the dot and at least one character of a file name:
    // ".a.zarnith-partial-Ab12Cd" has it at 2 and passes, while ".zarnith-partial-Ab12Cd" has it
    // at 0 and does not.
    if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2)
        return false;
    const std::string_view letters = name.substr(mark + partialMark.size());
    return letters.size() == partialLetters.size() &&
           std::all_of(letters.begin(), letters.end(), isLetterOrDigit);
}

namespace {

// Whether the file is a temporary of writeFileAtomically's that its write left behind.
bool leftBehind(int folder, const char* name, std::string_view opening) {
    Descriptor file(
        ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    // Only a regular file of this user with a single name qualifies.
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid() || status.st_nlink != 1)
        return false;
    // A write under way holds it.
    if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    std::string start(opening.size(), '\0');
    const ssize_t got = ::read(file.fd, start.data(), start.size());
    if (got < 0)
        return false;
    // A write may have stopped anywhere, so a file shorter than the opening matches if it is a
    // prefix of it, and an empty file matches too. A longer file must begin with the whole
    // opening.
    return opening.starts_with(std::string_view(start).substr(0, static_cast<std::size_t>(got)));
}

} // namespace

std::size_t removePartialWrites(const std::string& folder, std::string_view opening) {
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr)
        return 0;
    std::size_t removed = 0;
    while (const dirent* entry = ::readdir(entries)) {
        // The name is tested first, so files with other names are never opened.
        if (isPartialWrite(entry->d_name) && leftBehind(::dirfd(entries), entry->d_name, opening) &&
            ::unlinkat(::dirfd(entries), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(entries);
    return removed;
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
    // Refuses an oversized file before any of it is read.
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
        // The file may grow after its size was taken, so the limit is checked again as the text
        // gathers. On this return, or on a read error, text keeps what was read so far.
        if (text.size() > limit)
            return "too large for a saved game";
    }
}

} // namespace zarnith
