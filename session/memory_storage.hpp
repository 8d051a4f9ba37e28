// A storage held in memory, for the tests, the console and the monkey: the texts of one shelf,
// which two storages may share to play two copies of the game side by side.
#pragma once

#include "session/storage.hpp"

#include <map>
#include <memory>

namespace zarnith {

// What the copies of the game on one machine share: the texts and the lock.
struct Shelf {
    struct Entry {
        std::string text;
        std::int64_t time = 0;
    };
    std::map<std::string, Entry, std::less<>> texts;
    const void* holder = nullptr;       // the storage that holds the lock
    bool takeOver = false;              // a copy asks the holder to give the lock up
    std::int64_t clock = 1'766'620'800; // 2025-12-25 00:00 UTC; each write moves it a second on
    std::string failing;                // when not empty, every write fails with this reason
    std::string unavailable;            // when not empty, nothing can be kept at all
    std::string full;                   // when not empty, no more games can be kept
    std::string lockFailure;            // when not empty, the lock cannot be taken at all
    bool holderStopped = false;         // the holder of the lock does not answer
    int holderEndsAsked = 0;            // how often a copy asked the holder to end
    int writes = 0;                     // the writes that succeeded
};

class MemoryStorage final : public Storage {
public:
    explicit MemoryStorage(std::shared_ptr<Shelf> shelf = std::make_shared<Shelf>())
        : shelf_(std::move(shelf)) {}
    ~MemoryStorage() override { unlock(); }

    Shelf& shelf() { return *shelf_; }

    std::string unavailable() override { return shelf_->unavailable; }
    std::string full() override { return shelf_->full; }
    std::optional<std::string> read(std::string_view name, std::string& reason) override;
    std::string write(std::string_view name, std::string_view text) override;
    std::string setAside(std::string_view from, std::string_view to) override;
    std::string remove(std::string_view name) override;
    std::vector<StoredGame> list() override;
    std::string where(std::string_view name) const override { return std::string(name); }
    LockState lock(std::string& reason) override;
    void unlock() override;
    void askToTakeOver() override { shelf_->takeOver = true; }
    bool takeOverAsked() override { return shelf_->holder == this && shelf_->takeOver; }
    bool holderAnswers() override { return !shelf_->holderStopped; }
    std::string endHolder() override {
        ++shelf_->holderEndsAsked;
        return {};
    }
    void sweep() override {}
    std::int64_t now() override { return shelf_->clock; }

private:
    std::shared_ptr<Shelf> shelf_;
};

} // namespace zarnith
