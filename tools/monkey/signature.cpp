/*
 * Walks a run's screens, controls and boxes in a fixed order and feeds what it finds into one
 * running hash, which is then rendered as text. The order and form of the calls in signature() are
 * part of the result: moving, adding or dropping one changes the signature of a run that did not
 * itself change. The run is only read.
 */
#include "tools/monkey/signature.hpp"

#include "model/words.hpp"

#include <string_view>

namespace zarnith::monkey {
namespace {

class Hash {
public:
    void add(std::string_view text) {
        // The length first, so that no two sequences of texts hash the same bytes.
        addNumber(text.size());
        for (char c : text)
            addByte(static_cast<unsigned char>(c));
    }
    // Shifts take the low byte first whatever the machine's byte order, so 258 goes in as 2, 1 and
    // six zeros everywhere.
    void addNumber(std::uint64_t value) {
        for (int i = 0; i < 8; ++i)
            addByte(static_cast<unsigned char>(value >> (8 * i)));
    }
    void addFlag(bool on) { addByte(on ? 1 : 0); }
    std::uint64_t value() const { return value_; }

private:
    void addByte(unsigned char byte) {
        value_ ^= byte;
        value_ *= 0x100000001b3ULL;
    }
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

} // namespace

std::uint64_t signature(const Run& run) {
    Hash hash;
    for (int i = 0; i < screenCount; ++i) {
        const Screen* screen = run.existing(static_cast<ScreenId>(i));
        // An absent screen leaves just this one flag, which keeps it distinct from a screen that
        // exists but is hidden.
        hash.addFlag(screen != nullptr);
        if (screen == nullptr)
            continue;
        hash.add(screen->name());
        hash.addFlag(screen->visible());
        hash.addFlag(screen->background() == Background::Black);
        hash.add(screen->focused() == nullptr ? std::string_view() : screen->focused()->name());
        for (const Control* control : screen->controls()) {
            hash.add(control->name());
            hash.add(control->caption());
            hash.addFlag(control->enabled());
            hash.addFlag(control->visible());
            hash.addFlag(control->selected());
        }
    }
    hash.addNumber(run.boxes().size());
    for (const Box& box : run.boxes()) {
        hash.add(box.text);
        hash.add(box.title);
        hash.addNumber(static_cast<std::uint64_t>(box.icon));
    }
    hash.addFlag(run.ended());
    return hash.value();
}

std::string signatureText(std::uint64_t value) {
    return hex64(value);
}

} // namespace zarnith::monkey
