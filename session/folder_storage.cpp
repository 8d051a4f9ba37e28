#include "session/folder_storage.hpp"

#include "model/files.hpp"
#include "screens/savegame.hpp"
#include "session/timeline.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace zarnith {
namespace {

constexpr std::string_view suffix = ".zsave";
constexpr std::string_view lockFile = "game.lock";
constexpr std::string_view takeOverFile = "takeover";

// Makes the folder and its parents; yields the reason it failed, or "".
std::string makeFolder(const std::string& folder) {
    // Starts at 1 so that the leading slash of an absolute path yields no empty part, and runs up
    // to the size so that the last part is made too. "/a/b" makes "/a" at 2 and "/a/b" at 4.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at < folder.size() && folder[at] != '/')
            continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return "cannot make the folder " + part + ": " + std::strerror(errno);
    }
    // mkdir reports EEXIST for a plain file as well, so the type is checked here.
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0)
        return "cannot make the folder " + folder + ": " + std::strerror(errno);
    if (!S_ISDIR(status.st_mode))
        return folder + " is not a folder";
    return {};
}

std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The lock file, opened for the lock: for writing where this user may, else for reading, which
// flock takes as well (a game.lock left by another user, such as root). Yields the descriptor,
// or -1 with the reason.
int openLock(const std::string& file, std::string& reason) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        reason = "cannot open " + file + ": " + std::strerror(errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = file + " is not a file";
        ::close(fd);
        return -1;
    }
    return fd;
}

// The state of a process as /proc/PID/stat gives it ('R', 'S', 'T' for stopped ...), or 0.
char processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return 0;
    const std::size_t close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

} // namespace

// The thread that watches the folder: it sleeps in poll() until the system reports a change to
// the take-over request or to the lock file (a copy that closes it, by unlock or by its end).
class FolderStorage::Watch {
public:
    Watch(int inotify, int stop, std::function<void()> news)
        : inotify_(inotify), stop_(stop), news_(std::move(news)), thread_([this] { watch(); }) {}
    ~Watch() {
        const std::uint64_t one = 1;
        if (::write(stop_, &one, sizeof one) < 0)
            std::perror("zarnith: cannot stop the watch of the saved games");
        thread_.join();
        ::close(inotify_);
        ::close(stop_);
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

private:
    void watch() {
        alignas(inotify_event) char buffer[4096];
        while (true) {
            pollfd waits[2] = {{inotify_, POLLIN, 0}, {stop_, POLLIN, 0}};
            if (::poll(waits, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (waits[1].revents != 0)
                return;
            const ssize_t got = ::read(inotify_, buffer, sizeof buffer);
            if (got <= 0)
                continue;
            bool heard = false;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                const std::string_view name = event->len > 0 ? event->name : "";
                heard = heard || name == lockFile || name == takeOverFile ||
                        (event->mask & IN_Q_OVERFLOW) != 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
            if (heard)
                news_();
        }
    }

    int inotify_;
    int stop_;
    std::function<void()> news_;
    std::thread thread_;
};

FolderStorage::FolderStorage(std::string folder) : folder_(std::move(folder)) {}

FolderStorage::~FolderStorage() {
    watch_.reset();
    unlock();
    if (probe_ >= 0)
        ::close(probe_);
}

// A game's timeline is the file beside its saved game (session/timeline.hpp).
std::string FolderStorage::path(std::string_view name) const {
    if (isTimelineName(name)) {
        name.remove_suffix(timelineEnding.size());
        return timelinePathBeside(folder_ + "/" + std::string(name) + std::string(suffix));
    }
    return folder_ + "/" + std::string(name) + std::string(suffix);
}

std::string FolderStorage::lockPath() const {
    return folder_ + "/" + std::string(lockFile);
}

std::string FolderStorage::unavailable() {
    return makeFolder(folder_);
}

std::optional<std::string> FolderStorage::read(std::string_view name, std::string& reason) {
    std::string text;
    reason.clear();
    const std::string file = path(name);
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0 && errno == ENOENT)
        return std::nullopt;
    reason = readWholeFile(file, isTimelineName(name) ? timelineSizeLimit : saveSizeLimit, text);
    if (!reason.empty())
        return std::nullopt;
    return text;
}

std::string FolderStorage::write(std::string_view name, std::string_view text) {
    if (const std::string why = makeFolder(folder_); !why.empty())
        return why;
    if (latest_ < 0) {
        latest_ = 0;
        for (const StoredGame& game : list())
            latest_ = std::max(latest_, game.time);
    }
    const std::string file = path(name);
    if (std::string failed = writeFileAtomically(file, text); !failed.empty())
        return failed;
    // The system's clock of file times moves in steps of a few milliseconds: a file written in
    // the same step as the one before it is dated a nanosecond after it, so that the order of
    // the writes is never lost.
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0) {
        std::int64_t time = nanoseconds(status.st_mtim);
        if (time <= latest_) {
            time = latest_ + 1;
            const timespec times[2] = {{0, UTIME_OMIT},
                                       {static_cast<time_t>(time / 1'000'000'000),
                                        static_cast<long>(time % 1'000'000'000)}};
            ::utimensat(AT_FDCWD, file.c_str(), times, 0);
        }
        latest_ = time;
    }
    return {};
}

std::string FolderStorage::setAside(std::string_view from, std::string_view to) {
    const std::string source = path(from);
    const std::string target = path(to);
    // A link never replaces a file that is there; the old name goes once the new one stands.
    if (::link(source.c_str(), target.c_str()) != 0)
        return std::strerror(errno);
    // If this fails, both names stand for the same file and the game is not lost.
    if (::unlink(source.c_str()) != 0)
        return std::strerror(errno);
    return {};
}

std::string FolderStorage::remove(std::string_view name) {
    if (::unlink(path(name).c_str()) != 0)
        return std::strerror(errno);
    return {};
}

std::vector<StoredGame> FolderStorage::list() {
    std::vector<StoredGame> games;
    DIR* folder = ::opendir(folder_.c_str());
    if (folder == nullptr)
        return games;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view file = entry->d_name;
        if (file.size() <= suffix.size() || !file.ends_with(suffix))
            continue;
        struct stat status {};
        const std::string full = folder_ + "/" + std::string(file);
        if (::stat(full.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        games.push_back({std::string(file.substr(0, file.size() - suffix.size())),
                         nanoseconds(status.st_mtim), static_cast<std::size_t>(status.st_size)});
    }
    ::closedir(folder);
    return games;
}

LockState FolderStorage::lock(std::string& reason) {
    if (lock_ >= 0)
        return LockState::Held;
    if (std::string why = makeFolder(folder_); !why.empty()) {
        reason = std::move(why);
        return LockState::Unknown;
    }
    // While another copy holds it, the file stays open here: closing it would tell the watches
    // of every copy that the lock may be free.
    if (probe_ < 0)
        probe_ = openLock(lockPath(), reason);
    if (probe_ < 0)
        return LockState::Unknown;
    if (::flock(probe_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return LockState::Elsewhere;
        reason = "cannot lock " + lockPath() + ": " + std::strerror(errno);
        return LockState::Unknown;
    }
    lock_ = probe_;
    probe_ = -1;
    // A take-over asked of the copy before is answered now.
    ::unlink((folder_ + "/" + std::string(takeOverFile)).c_str());
    return LockState::Held;
}

void FolderStorage::unlock() {
    if (lock_ < 0)
        return;
    ::close(lock_);
    // Keeps a second unlock, or the destructor, from closing a descriptor number that has since
    // been reused.
    lock_ = -1;
}

void FolderStorage::askToTakeOver() {
    const std::string file = folder_ + "/" + std::string(takeOverFile);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0)
        ::close(fd);
}

bool FolderStorage::takeOverAsked() {
    if (lock_ < 0)
        return false;
    struct stat status {};
    return ::stat((folder_ + "/" + std::string(takeOverFile)).c_str(), &status) == 0;
}

pid_t FolderStorage::holder() {
    struct stat status {};
    if (::stat(lockPath().c_str(), &status) != 0)
        return 0;
    char file[64];
    std::snprintf(file, sizeof file, "%02x:%02x:%llu", ::major(status.st_dev),
                  ::minor(status.st_dev), static_cast<unsigned long long>(status.st_ino));
    // "1: FLOCK  ADVISORY  WRITE 12866 fe:00:10953568 0 EOF"; a waiter's line has "->".
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream words(line);
        std::string number, kind, advisory, access, where;
        long pid = 0;
        if (words >> number >> kind >> advisory >> access >> pid >> where && kind == "FLOCK" &&
            where == file && pid > 0 && pid != ::getpid())
            return static_cast<pid_t>(pid);
    }
    return 0;
}

bool FolderStorage::holderAnswers() {
    const pid_t pid = holder();
    if (pid == 0)
        return true;
    const char state = processState(pid);
    return state != 'T' && state != 't';
}

std::string FolderStorage::endHolder() {
    const pid_t pid = holder();
    if (pid == 0)
        return "the other window cannot be found";
    // Let go on, it hears the request to end as it hears SIGTERM: it keeps its game and ends.
    if (::kill(pid, SIGCONT) != 0 || ::kill(pid, SIGTERM) != 0)
        return std::strerror(errno);
    return {};
}

void FolderStorage::sweep() {
    removePartialWrites(folder_, std::string(formatWord) + " ");
    removePartialWrites(folder_, std::string(timelineFormatWord) + " ");
}

bool FolderStorage::listen(std::function<void()> news) {
    watch_.reset();
    if (!news)
        return true;
    if (!makeFolder(folder_).empty())
        return false;
    const int inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify < 0)
        return false;
    const int stop = ::eventfd(0, EFD_CLOEXEC);
    if (stop < 0 || ::inotify_add_watch(inotify, folder_.c_str(),
                                        IN_CREATE | IN_ATTRIB | IN_MOVED_TO | IN_CLOSE_WRITE |
                                            IN_CLOSE_NOWRITE | IN_ONLYDIR) < 0) {
        ::close(inotify);
        if (stop >= 0)
            ::close(stop);
        return false;
    }
    try {
        watch_ = std::make_unique<Watch>(inotify, stop, std::move(news));
    } catch (const std::exception&) {
        ::close(inotify);
        ::close(stop);
        return false;
    }
    return true;
}

std::int64_t FolderStorage::now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace zarnith
