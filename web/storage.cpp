/*
 * Carries the session's storage calls over to the page's ZarnithStorage object and turns its
 * answers into C++ values. Text comes back in two steps: a JavaScript call parks it in the one
 * slot Module["zarnithPending"] and returns its length, then pending() makes a string of that
 * length and has zs_take fill it. The slot is shared by the reads, the list and the messages, so a
 * parked text must be taken before the next such call replaces it. Writes go the other way in one
 * step, and their number codes become sentences in reasonFor.
 */
#include "storage.hpp"

#include <emscripten/emscripten.h>

#include <string>

namespace {

// The bodies are JavaScript, which clang-format would break.
// clang-format off
// The bytes cross as JavaScript strings of one character a byte, a chunk at a time.
EM_JS(int, zs_read, (const char* name), {
    const value = ZarnithStorage.read(UTF8ToString(name));
    if (value === null)
        return -1;
    if (typeof value === "number")
        return -2 - value;
    Module["zarnithPending"] = value;
    return value.length;
});

// `into` must have room for the whole parked text, since its length is not passed here. Clearing
// the slot lets the browser free the text, and means that each text can be taken only once.
EM_JS(void, zs_take, (char* into), {
    const value = Module["zarnithPending"];
    for (let i = 0; i < value.length; ++i)
        HEAPU8[into + i] = value.charCodeAt(i);
    Module["zarnithPending"] = null;
});

// String.fromCharCode.apply passes each byte as an argument of its own, and engines limit how many
// a call may have, hence the chunks. With a length of 10000 the chunks are 0 to 8192 and 8192 to
// 10000.
EM_JS(int, zs_write, (const char* name, const char* bytes, int length), {
    let text = "";
    for (let at = 0; at < length; at += 8192)
        text += String.fromCharCode.apply(
            null, HEAPU8.subarray(bytes + at, bytes + Math.min(length, at + 8192)));
    return ZarnithStorage.write(UTF8ToString(name), text);
});

EM_JS(int, zs_set_aside, (const char* from, const char* to),
      { return ZarnithStorage.setAside(UTF8ToString(from), UTF8ToString(to)); });

EM_JS(int, zs_remove, (const char* name), { return ZarnithStorage.remove(UTF8ToString(name)); });

EM_JS(int, zs_list, (), {
    const text = ZarnithStorage.list();
    Module["zarnithPending"] = text;
    return text.length;
});

EM_JS(int, zs_unavailable, (), {
    const text = ZarnithStorage.unavailable();
    Module["zarnithPending"] = text;
    return text.length;
});

EM_JS(int, zs_full, (), {
    const text = ZarnithStorage.full();
    Module["zarnithPending"] = text;
    return text.length;
});

EM_JS(int, zs_lock, (), { return ZarnithStorage.lock(); });
EM_JS(int, zs_lock_problem, (), {
    const text = ZarnithStorage.lockProblem();
    Module["zarnithPending"] = text;
    return text.length;
});
EM_JS(void, zs_stop_waiting, (), { ZarnithStorage.stopWaiting(); });
EM_JS(void, zs_unlock, (), { ZarnithStorage.unlock(); });
EM_JS(void, zs_ask_to_take_over, (), { ZarnithStorage.askToTakeOver(); });
EM_JS(int, zs_take_over_asked, (), { return ZarnithStorage.takeOverAsked(); });
// A double, because seconds since 1970 outgrow a 32-bit int in 2038.
EM_JS(double, zs_now, (), { return Math.floor(Date.now() / 1000); });

EM_JS(void, zs_download, (const char* name, const char* bytes, int length, const char* type), {
    let text = "";
    for (let at = 0; at < length; at += 8192)
        text += String.fromCharCode.apply(
            null, HEAPU8.subarray(bytes + at, bytes + Math.min(length, at + 8192)));
    ZarnithStorage.download(UTF8ToString(name), text, UTF8ToString(type));
});

// clang-format on

// What web/storage.js answers, in words.
std::string reasonFor(int code) {
    // An empty sentence means success, which is what the callers of write, setAside and remove get
    // for code 0.
    switch (code) {
    case 0:
        return {};
    case 1:
        return "the browser's storage is full";
    case 3:
        return "the name is taken";
    case 4:
        return "there is nothing to set aside";
    default:
        return "the browser refuses its storage";
    }
}

// The number written in digits from `at` on, as web/storage.js writes it.
std::int64_t digits(std::string_view text, std::size_t at) {
    // Stops at the first character that is not a digit, such as the tab after a field, and gives 0
    // when there is none to read.
    std::int64_t number = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        number = number * 10 + (text[at] - '0');
    return number;
}

// The text that the last call left pending, of `length` bytes.
std::string pending(int length) {
    std::string text(static_cast<std::size_t>(length), '\0');
    // An empty text needs no copy; it stays in the slot until the next one replaces it.
    if (length > 0)
        zs_take(text.data());
    return text;
}

} // namespace

namespace zarnith {

std::string WebStorage::unavailable() {
    return pending(zs_unavailable());
}

std::string WebStorage::full() {
    return pending(zs_full());
}

std::optional<std::string> WebStorage::read(std::string_view name, std::string& reason) {
    // Cleared first, so that a name with nothing stored returns nullopt with an empty reason,
    // unlike a refused read.
    reason.clear();
    const int length = zs_read(std::string(name).c_str());
    if (length == -1)
        return std::nullopt;
    if (length < -1) {
        // Undoes the shift made in zs_read, which keeps failures apart from lengths and from -1:
        // code 1 arrives as -3, and -2 - (-3) is 1 again.
        reason = reasonFor(-2 - length);
        return std::nullopt;
    }
    return pending(length);
}

std::string WebStorage::write(std::string_view name, std::string_view text) {
    // The name is copied because UTF8ToString reads up to a null, which a string_view need not
    // have. The text goes with its length, so it may hold null bytes.
    return reasonFor(
        zs_write(std::string(name).c_str(), text.data(), static_cast<int>(text.size())));
}

std::string WebStorage::setAside(std::string_view from, std::string_view to) {
    return reasonFor(zs_set_aside(std::string(from).c_str(), std::string(to).c_str()));
}

std::string WebStorage::remove(std::string_view name) {
    return reasonFor(zs_remove(std::string(name).c_str()));
}

std::vector<StoredGame> WebStorage::list() {
    const std::string text = pending(zs_list());
    std::vector<StoredGame> games;
    for (std::size_t at = 0; at < text.size();) {
        // A last line without a newline ends at the end of the text; `at` then passes the size and
        // the loop stops.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        // "name\ttime\tsize", the time in microseconds.
        const std::size_t tab = line.find('\t');
        // Without a first tab the search starts at npos and finds nothing, so the line is skipped.
        const std::size_t second = line.find('\t', tab == std::string::npos ? tab : tab + 1);
        if (second == std::string::npos)
            continue;
        // "a\t12\t340" has its tabs at 1 and 4, and gives the name "a", the time 12000 and the
        // size 340.
        games.push_back({line.substr(0, tab), digits(line, tab + 1) * 1000,
                         static_cast<std::size_t>(digits(line, second + 1))});
    }
    return games;
}

std::string WebStorage::where(std::string_view name) const {
    return "zarnith." + std::string(name);
}

// 1: held, 0: elsewhere, 2: the browser refuses its locks.
LockState WebStorage::lock(std::string& reason) {
    const int state = zs_lock();
    // Only this state sets `reason`; otherwise it keeps what the caller had in it.
    if (state == 2) {
        reason = pending(zs_lock_problem());
        return LockState::Unknown;
    }
    return state == 1 ? LockState::Held : LockState::Elsewhere;
}

void WebStorage::unlock() {
    zs_unlock();
}

void WebStorage::askToTakeOver() {
    zs_ask_to_take_over();
}

void WebStorage::stopWaiting() {
    zs_stop_waiting();
}

bool WebStorage::takeOverAsked() {
    return zs_take_over_asked() != 0;
}

std::int64_t WebStorage::now() {
    return static_cast<std::int64_t>(zs_now());
}

void download(std::string_view name, std::string_view bytes, std::string_view type) {
    zs_download(std::string(name).c_str(), bytes.data(), static_cast<int>(bytes.size()),
                std::string(type).c_str());
}

} // namespace zarnith
