// A storage in a folder of files, for the desktop game: each name is the file NAME.zsave, written
// by the model's atomic writer (model/files) and read as its bytes; the lock is an advisory lock
// (flock) on the file `game.lock`, which the system releases when the program ends in any way;
// a take-over is asked for with the file `takeover`.
#pragma once

#include "session/storage.hpp"

namespace zarnith {

class FolderStorage final : public Storage {
public:
    explicit FolderStorage(std::string folder) : folder_(std::move(folder)) {}
    ~FolderStorage() override;
    FolderStorage(const FolderStorage&) = delete;
    FolderStorage& operator=(const FolderStorage&) = delete;

    const std::string& folder() const { return folder_; }
    std::string path(std::string_view name) const;

    std::string unavailable() override;
    std::optional<std::string> read(std::string_view name, std::string& reason) override;
    std::string write(std::string_view name, std::string_view text) override;
    std::string setAside(std::string_view from, std::string_view to) override;
    std::vector<StoredGame> list() override;
    std::string where(std::string_view name) const override { return path(name); }
    LockState lock() override;
    void unlock() override;
    void askToTakeOver() override;
    bool takeOverAsked() override;
    void sweep() override;
    std::int64_t now() override;

private:
    std::string folder_;
    int lock_ = -1; // the lock file, open while the lock is held
};

} // namespace zarnith
