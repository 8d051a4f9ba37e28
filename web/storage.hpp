// The session's storage in the web page: the calls into web/storage.js, which keeps the saved
// games in the browser's localStorage and the game's lock with the Web Locks API.
#pragma once

#include "session/storage.hpp"

namespace zarnith {

class WebStorage final : public Storage {
public:
    std::string unavailable() override;
    std::string full() override;
    std::optional<std::string> read(std::string_view name, std::string& reason) override;
    std::string write(std::string_view name, std::string_view text) override;
    std::string setAside(std::string_view from, std::string_view to) override;
    std::string remove(std::string_view name) override;
    std::vector<StoredGame> list() override;
    std::string where(std::string_view name) const override;
    LockState lock(std::string& reason) override;
    void unlock() override;
    void askToTakeOver() override;
    void stopWaiting() override;
    bool takeOverAsked() override;
    void sweep() override {} // a key of localStorage is written whole or not at all
    std::int64_t now() override;
};

// Hands bytes to the browser as a file it downloads.
void download(std::string_view name, std::string_view bytes, std::string_view type);

} // namespace zarnith
