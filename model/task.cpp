#include "model/task.hpp"

#include <array>
#include <new>

namespace zarnith {
namespace {

// Frames of up to `slot` bytes are kept for reuse once freed; larger ones go to the heap. The
// game has one thread, so the list needs no lock.
constexpr std::size_t slot = 512;
constexpr std::size_t kept = 16;

struct FreeFrames {
    std::array<void*, kept> frames{};
    std::size_t count = 0;
};

// Never destroyed, so that a task freed while the program exits still finds it.
FreeFrames& freeFrames() {
    static auto* list = new FreeFrames;
    return *list;
}

// AddressSanitizer finds a frame used after it was freed only if it really is freed.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool pooled = false;
#else
constexpr bool pooled = true;
#endif
#else
constexpr bool pooled = true;
#endif

} // namespace

void* Task::promise_type::operator new(std::size_t size) {
    if (!pooled || size > slot)
        return ::operator new(size);
    FreeFrames& list = freeFrames();
    if (list.count > 0)
        return list.frames[--list.count];
    return ::operator new(slot);
}

void Task::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!pooled || size > slot) {
        ::operator delete(frame);
        return;
    }
    FreeFrames& list = freeFrames();
    if (list.count < kept) {
        list.frames[list.count++] = frame;
        return;
    }
    ::operator delete(frame);
}

} // namespace zarnith
