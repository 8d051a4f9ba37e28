#include "session/memory_storage.hpp"

namespace zarnith {

std::optional<std::string> MemoryStorage::read(std::string_view name, std::string& reason) {
    reason.clear();
    const auto found = shelf_->texts.find(name);
    if (found == shelf_->texts.end())
        return std::nullopt;
    return found->second.text;
}

std::string MemoryStorage::write(std::string_view name, std::string_view text) {
    if (!shelf_->failing.empty())
        return shelf_->failing;
    if (!shelf_->unavailable.empty())
        return shelf_->unavailable;
    // The clock steps before its value is stored: from 1'766'620'800 the first write is stamped
    // 1'766'620'801.
    shelf_->texts[std::string(name)] = {std::string(text), ++shelf_->clock};
    ++shelf_->writes;
    return {};
}

std::string MemoryStorage::setAside(std::string_view from, std::string_view to) {
    const auto found = shelf_->texts.find(from);
    if (found == shelf_->texts.end())
        return "there is nothing to set aside";
    if (shelf_->texts.contains(to))
        return "the name is taken";
    // Taken out before the erase, which ends `found`; the entry keeps its time under the new name.
    Shelf::Entry entry = std::move(found->second);
    shelf_->texts.erase(found);
    shelf_->texts.emplace(std::string(to), std::move(entry));
    return {};
}

std::string MemoryStorage::remove(std::string_view name) {
    const auto found = shelf_->texts.find(name);
    if (found == shelf_->texts.end())
        return "there is nothing to delete";
    shelf_->texts.erase(found);
    return {};
}

std::vector<StoredGame> MemoryStorage::list() {
    std::vector<StoredGame> games;
    for (const auto& [name, entry] : shelf_->texts)
        games.push_back({name, entry.time * 1'000'000'000, entry.text.size()});
    return games;
}

LockState MemoryStorage::lock(std::string& reason) {
    if (!shelf_->lockFailure.empty()) {
        reason = shelf_->lockFailure;
        return LockState::Unknown;
    }
    if (shelf_->holder != nullptr && shelf_->holder != this)
        return LockState::Elsewhere;
    if (shelf_->holder == nullptr)
        shelf_->takeOver = false;
    shelf_->holder = this;
    return LockState::Held;
}

void MemoryStorage::unlock() {
    if (shelf_->holder == this)
        shelf_->holder = nullptr;
}

} // namespace zarnith
