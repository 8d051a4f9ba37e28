// A storage in a folder of files, for the desktop game: each name is the file NAME.zsave, written
// by the model's atomic writer (model/files) and read as its bytes; the lock is an advisory lock
// (flock) on the file `game.lock`, which the system releases when the program ends in any way;
// a take-over is asked for with the file `takeover`. The copy that holds the lock is found in the
// system's table of locks (/proc/locks), so that a stopped one can be told and ended. News of
// the other copies comes from a watch on the folder (inotify) in a thread of its own, which
// sleeps until a copy asks for the lock or lets it go.
#pragma once

#include "session/storage.hpp"

#include <memory>
#include <sys/types.h>

namespace zarnith {

class FolderStorage final : public Storage {
public:
    explicit FolderStorage(std::string folder);
    ~FolderStorage() override;
    FolderStorage(const FolderStorage&) = delete;
    FolderStorage& operator=(const FolderStorage&) = delete;

    const std::string& folder() const { return folder_; }
    std::string path(std::string_view name) const;

    std::string unavailable() override;
    std::optional<std::string> read(std::string_view name, std::string& reason) override;
    std::string write(std::string_view name, std::string_view text) override;
    std::string setAside(std::string_view from, std::string_view to) override;
    std::string remove(std::string_view name) override;
    std::vector<StoredGame> list() override;
    std::string where(std::string_view name) const override { return path(name); }
    LockState lock(std::string& reason) override;
    void unlock() override;
    void askToTakeOver() override;
    bool takeOverAsked() override;
    bool holderAnswers() override;
    std::string endHolder() override;
    void sweep() override;
    bool listen(std::function<void()> news) override;
    std::int64_t now() override;

    // The process that holds the lock on this folder, or 0 when none does (or it cannot be
    // seen from here).
    pid_t holder();

private:
    class Watch;

    std::string lockPath() const;

    std::string folder_;
    int lock_ = -1;            // the lock file, open while the lock is held
    int probe_ = -1;           // the lock file, open while another copy holds it and this one waits
    std::int64_t latest_ = -1; // the time of the latest file written here, once looked at
    std::unique_ptr<Watch> watch_;
};

} // namespace zarnith
