#include "tools/monkey/player.hpp"

#include "model/text.hpp"
#include "screens/battle/bat.hpp"

#include <array>
#include <utility>
#include <vector>

namespace zarnith::monkey {
namespace {

std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// One thing the player can do on the shown screen: a click or double click on a control, a key,
// or the window's close box.
struct Candidate {
    enum class Act : std::uint8_t { Click, DoubleClick, Key, Close };
    Act act;
    std::uint32_t weight;
    const Control* control = nullptr; // a click's or double click's
    const Screen* screen = nullptr;   // a key's or the close box's
    Key key = Key::Tab;

    // The line of the console that does it.
    std::string line() const {
        switch (act) {
        case Act::Click:
        case Act::DoubleClick:
            return std::string(act == Act::Click ? "click " : "dblclick ")
                .append(control->fullName());
        case Act::Key:
            return std::string("key ").append(screen->name()).append(" ").append(keyName(key));
        case Act::Close:
            return std::string("close ").append(screen->name());
        }
        return {};
    }
};

// A key now and then, so that the keyboard's rules are played too; the close box ends the run,
// as Exit does, so it is as rare.
constexpr std::uint32_t keyWeight = 16;
constexpr std::uint32_t closeWeight = 1;

// How often the player picks a control, relative to the others on its screen. Exit ends the
// run and Retreat ends the battle, so they are rarer, which lets runs go deeper into the game.
std::uint32_t weightOf(const Control& control, bool doubleClick) {
    const std::string_view screen = control.screen().name();
    const std::string_view name = control.name();
    if (screen == "sel" && name == "Exit")
        return 1;
    if (screen == "Bat" && name == "Command1")
        return 64;
    if (control.kind() == Kind::Option)
        return doubleClick ? 256 : 128;
    return 256;
}

} // namespace

SeededChooser::SeededChooser(std::uint64_t seed) {
    for (auto& word : state_)
        word = splitMix(seed);
}

std::uint64_t SeededChooser::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

std::optional<std::uint32_t> SeededChooser::pick(std::uint32_t n) {
    const std::uint64_t high = next() >> 32;
    return static_cast<std::uint32_t>((high * n) >> 32);
}

std::optional<std::uint32_t> ByteChooser::pick(std::uint32_t n) {
    if (at_ >= size_)
        return std::nullopt;
    std::uint32_t value = data_[at_++];
    if (n > 256 && at_ < size_)
        value = value << 8 | data_[at_++];
    return value % n;
}

std::optional<Pace> paceNamed(std::string_view name) {
    for (Pace pace : {Pace::Hasty, Pace::Brisk, Pace::Patient}) {
        if (paceName(pace) == name)
            return pace;
    }
    return std::nullopt;
}

std::string_view paceName(Pace pace) {
    switch (pace) {
    case Pace::Hasty:
        return "hasty";
    case Pace::Brisk:
        return "brisk";
    case Pace::Patient:
        return "patient";
    }
    return "brisk";
}

bool TurnWatch::inMotion(const Run& run) {
    if (bat_ == nullptr) {
        bat_ = dynamic_cast<const BatScreen*>(run.existing(ScreenId::Bat));
        if (bat_ == nullptr)
            return false;
    }
    return bat_->turnInMotion();
}

void Player::newRun() {
    run_ = nullptr;
    loadNext_ = false;
    turn_ = TurnWatch();
    roundsAtAction_ = 0;
    acted_ = false;
    lastWasTick_ = false;
    revisionBeforeTick_ = 0;
    settled_ = false;
    unsettledRounds_ = 0;
}

bool Player::mayAct(const Run& run) {
    if (run.ended())
        return false;
    if (acted_ && run.rounds() == roundsAtAction_)
        return false;
    if (pace_ == Pace::Hasty)
        return true;
    if (run.boxes().empty() && turn_.inMotion(run))
        return false;
    // A patient player waits for the screens to settle, but not for ever.
    constexpr int patience = 64;
    return pace_ == Pace::Brisk || settled_ || unsettledRounds_ >= patience;
}

std::optional<std::string> Player::next(const Run& run) {
    if (run_ != &run) {
        // A loaded run: what was found in the old one is gone. Its last action lies a round or
        // more back, as the save waited for a settled run.
        run_ = &run;
        turn_ = TurnWatch();
        acted_ = false;
    }
    if (!savePath_.empty()) {
        if (std::exchange(loadNext_, false)) {
            lastWasTick_ = false;
            return "load " + savePath_;
        }
        if (run.settled()) {
            const auto save = chooser_.pick(64);
            if (!save)
                return std::nullopt;
            if (*save == 0) {
                loadNext_ = true;
                lastWasTick_ = false;
                return "save " + savePath_;
            }
        }
    }
    settled_ = lastWasTick_ && run.revision() == revisionBeforeTick_;
    if (mayAct(run)) {
        const auto actNow = chooser_.pick(4);
        if (!actNow)
            return std::nullopt;
        if (*actNow != 0) {
            auto line = act(run);
            if (!line)
                return std::nullopt;
            if (!line->empty()) {
                roundsAtAction_ = run.rounds();
                acted_ = true;
                lastWasTick_ = false;
                unsettledRounds_ = 0;
                return line;
            }
        }
    }
    return tick(run);
}

std::string Player::tick(const Run& run) {
    lastWasTick_ = true;
    revisionBeforeTick_ = run.revision();
    if (!settled_)
        ++unsettledRounds_;
    return "tick";
}

// An action: `ok` on the open box, or a click or double click on a control of a shown screen.
// Yields an empty line when nothing can be clicked.
std::optional<std::string> Player::act(const Run& run) {
    if (!run.boxes().empty())
        return std::string("ok");
    std::vector<Candidate> candidates;
    candidates.reserve(64);
    std::uint32_t total = 0;
    for (const Screen* screen : run.created()) {
        if (!screen->visible())
            continue;
        for (const Control* control : screen->controls()) {
            const Kind kind = control->kind();
            if ((kind != Kind::Button && kind != Kind::Option && kind != Kind::MenuItem) ||
                run.clickable(*control) != Refusal::None)
                continue;
            for (bool twice : {false, true}) {
                if (twice && kind != Kind::Option)
                    continue;
                const std::uint32_t weight = weightOf(*control, twice);
                const auto act = twice ? Candidate::Act::DoubleClick : Candidate::Act::Click;
                candidates.push_back({act, weight, control});
                total += weight;
            }
        }
        // Space and Enter press the focused control, so they wait when a click on it would.
        const Control* focused = screen->focused();
        const bool pressable = focused == nullptr || !focused->takesFocus() ||
                               run.clickable(*focused) == Refusal::None;
        for (int k = 0; k < keyCount; ++k) {
            const auto key = static_cast<Key>(k);
            if (!pressable && (key == Key::Space || key == Key::Enter))
                continue;
            candidates.push_back({Candidate::Act::Key, keyWeight, nullptr, screen, key});
            total += keyWeight;
        }
        if (run.closable(*screen) == Refusal::None) {
            candidates.push_back({Candidate::Act::Close, closeWeight, nullptr, screen});
            total += closeWeight;
        }
    }
    if (candidates.empty())
        return std::string();
    const auto drawn = chooser_.pick(total);
    if (!drawn)
        return std::nullopt;
    std::uint32_t left = *drawn;
    for (const Candidate& candidate : candidates) {
        if (left < candidate.weight)
            return candidate.line();
        left -= candidate.weight;
    }
    return std::string();
}

} // namespace zarnith::monkey
