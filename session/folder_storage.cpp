#include "session/folder_storage.hpp"

#include "model/files.hpp"
#include "screens/savegame.hpp"
#include "session/timeline.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarnith {
namespace {

constexpr std::string_view suffix = ".zsave";
constexpr const char* lockFile = "game.lock";
constexpr const char* takeOverFile = "takeover";

// What an interrupted atomic write leaves: model/files' NAME.zsave.tmp-XXXXXX (and a
// timeline's NAME.ztimeline.tmp-XXXXXX), and the NAME.zsave.XXXXXX of the saving file that
// earlier versions of the game wrote with.
bool isTemporary(std::string_view file) {
    if (file.find(".ztimeline.tmp-") != std::string_view::npos)
        return true;
    const std::size_t at = file.rfind(".zsave.");
    if (at == std::string_view::npos)
        return false;
    const std::string_view tail = file.substr(at + suffix.size() + 1);
    return tail.starts_with("tmp-") || tail.size() == 6;
}

// Makes the folder and its parents; yields the reason it failed, or "".
std::string makeFolder(const std::string& folder) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at < folder.size() && folder[at] != '/')
            continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return "cannot make the folder " + part + ": " + std::strerror(errno);
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0)
        return "cannot make the folder " + folder + ": " + std::strerror(errno);
    if (!S_ISDIR(status.st_mode))
        return folder + " is not a folder";
    return {};
}

} // namespace

FolderStorage::~FolderStorage() {
    unlock();
}

// A game's timeline is the file beside its saved game (session/timeline.hpp).
std::string FolderStorage::path(std::string_view name) const {
    if (isTimelineName(name)) {
        name.remove_suffix(timelineEnding.size());
        return timelinePathBeside(folder_ + "/" + std::string(name) + std::string(suffix));
    }
    return folder_ + "/" + std::string(name) + std::string(suffix);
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
    return writeFileAtomically(path(name), text);
}

std::string FolderStorage::setAside(std::string_view from, std::string_view to) {
    const std::string source = path(from);
    const std::string target = path(to);
    // A link never replaces a file that is there; the old name goes once the new one stands.
    if (::link(source.c_str(), target.c_str()) != 0)
        return std::strerror(errno);
    if (::unlink(source.c_str()) != 0)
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
                         static_cast<std::int64_t>(status.st_mtime)});
    }
    ::closedir(folder);
    return games;
}

LockState FolderStorage::lock() {
    if (lock_ >= 0)
        return LockState::Held;
    if (!makeFolder(folder_).empty())
        return LockState::Held; // nothing can be written there, by any copy
    const std::string file = folder_ + "/" + lockFile;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return LockState::Held;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return LockState::Elsewhere;
    }
    lock_ = fd;
    // A take-over asked of the copy before is answered now.
    ::unlink((folder_ + "/" + takeOverFile).c_str());
    return LockState::Held;
}

void FolderStorage::unlock() {
    if (lock_ < 0)
        return;
    ::close(lock_);
    lock_ = -1;
}

void FolderStorage::askToTakeOver() {
    const std::string file = folder_ + "/" + takeOverFile;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0)
        ::close(fd);
}

bool FolderStorage::takeOverAsked() {
    if (lock_ < 0)
        return false;
    struct stat status {};
    return ::stat((folder_ + "/" + takeOverFile).c_str(), &status) == 0;
}

void FolderStorage::sweep() {
    DIR* folder = ::opendir(folder_.c_str());
    if (folder == nullptr)
        return;
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(folder)) {
        if (isTemporary(entry->d_name))
            stale.push_back(folder_ + "/" + entry->d_name);
    }
    ::closedir(folder);
    for (const std::string& file : stale)
        ::unlink(file.c_str());
}

std::int64_t FolderStorage::now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace zarnith
