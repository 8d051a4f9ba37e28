/*
 * Drives one game run by named inputs, writes what happened as console lines that can be played
 * again, and reads or hashes the resulting state. A run has to be made by startNew or reset first,
 * since input, settle and play use it without testing for one. Both kinds of click go through
 * input, which finds the control, presses it and hands over to settle. Playing lines back settles
 * nothing by itself: the tick and ok lines carry the rounds and the answers.
 */
#include "tools/solve/sim.hpp"

#include "screens/game_screen.hpp"

#include <charconv>
#include <stdexcept>

namespace zarnith::solve {
namespace {

// A settled game comes to rest within a few rounds of an input; this many means it never will.
constexpr long roundLimit = 100000;

// Zero rounds write nothing, one writes "tick" and four write "tick 4". The count is cleared even
// without an out, so the next stretch starts from zero.
void flushRounds(long& rounds, Lines* out) {
    if (rounds > 0 && out != nullptr)
        out->push_back(rounds == 1 ? "tick" : "tick " + std::to_string(rounds));
    rounds = 0;
}

} // namespace

Sim::Sim() = default;
Sim::~Sim() = default;

void Sim::renew() {
    run_ = std::make_unique<Run>(*this, makeScreen);
    // Pointers into the old run's screens are dead from here on, and the new number tells their
    // holders so.
    ++generation_;
}

void Sim::startNew() {
    renew();
    run_->start();
}

// Most states the solver plays hold the same screens as the one before, so the run is reused:
// building a run's screens costs ten times as much as writing the state that differs.
void Sim::reset(const Snapshot& snapshot) {
    if (run_) {
        // A copy, because resetTo may change the list it is compared with.
        const std::vector<Screen*> before = run_->created();
        if (resetTo(*run_, snapshot)) {
            // Even a reused run can end up with other screens, which makes pointers looked up
            // earlier stale just as a new run does.
            if (run_->created() != before)
                ++generation_;
            return;
        }
    }
    renew();
    restore(*run_, snapshot);
}

bool Sim::click(std::string_view target, Lines* out) {
    return input(target, false, out);
}

bool Sim::doubleClick(std::string_view target, Lines* out) {
    return input(target, true, out);
}

bool Sim::input(std::string_view target, bool twice, Lines* out) {
    const Control* found = controlOf(*run_, target);
    if (found == nullptr)
        return false;
    Control& control = const_cast<Control&>(*found);
    const Refusal refusal = twice ? run_->doubleClick(control) : run_->click(control);
    if (refusal != Refusal::None)
        return false;
    // Written only once the run has accepted the input, and before settling, so the click stands
    // ahead of the rounds it caused.
    if (out != nullptr)
        out->push_back((twice ? "dblclick " : "click ") + std::string(target));
    settle(out);
    return true;
}

void Sim::settle(Lines* out) {
    long rounds = 0;
    // The total runs on across boxes, so a game that opens a new box after every answer also hits
    // the limit.
    for (long total = 0; !run_->ended(); ++total) {
        if (total > roundLimit)
            throw std::runtime_error("the game does not come to rest");
        const bool changed = run_->tick();
        ++rounds;
        if (changed)
            continue;
        // Boxes are looked at only after a quiet round, and that round is counted too. Three
        // changing rounds, a quiet one with a box open, then one changing and one quiet round give
        // "tick 4", "ok", "tick 2".
        if (run_->boxes().empty())
            break;
        flushRounds(rounds, out);
        if (out != nullptr)
            out->push_back("ok");
        run_->dismiss();
    }
    flushRounds(rounds, out);
}

// Stops at the first line that is refused or unknown; the lines before it stay played.
bool Sim::play(const Lines& lines) {
    Run& run = *run_;
    for (const std::string& line : lines) {
        const std::string_view text = line;
        const auto space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        // Without the test, npos + 1 would wrap to 0 and a bare "ok" would become its own
        // argument.
        const std::string_view rest = space == std::string_view::npos ? "" : text.substr(space + 1);
        if (word == "ok") {
            if (run.dismiss() != Refusal::None)
                return false;
        } else if (word == "tick") {
            long rounds = 1;
            // When no number can be read, from_chars leaves the count at 1.
            if (!rest.empty())
                std::from_chars(rest.data(), rest.data() + rest.size(), rounds);
            for (long i = 0; i < rounds; ++i)
                run.tick();
        } else if (word == "click" || word == "dblclick") {
            Control* control = const_cast<Control*>(controlOf(run, rest));
            if (control == nullptr)
                return false;
            const Refusal refusal =
                word == "click" ? run.click(*control) : run.doubleClick(*control);
            if (refusal != Refusal::None)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

const Control* controlOf(const Run& run, std::string_view target) {
    // The first dot splits the name: "Shop.Command1" is control Command1 on screen Shop.
    const auto dot = target.find('.');
    if (dot == std::string_view::npos)
        return nullptr;
    const Screen* screen = run.existing(target.substr(0, dot));
    return screen == nullptr ? nullptr : screen->find(target.substr(dot + 1));
}

std::string_view captionOf(const Run& run, std::string_view target) {
    const Control* control = controlOf(run, target);
    return control == nullptr ? std::string_view{} : std::string_view(control->caption());
}

long numberOf(const Run& run, std::string_view target) {
    const Control* control = controlOf(run, target);
    if (control == nullptr || !control->holdsNumber())
        return 0;
    return static_cast<long>(control->number());
}

bool enabledOf(const Run& run, std::string_view target) {
    const Control* control = controlOf(run, target);
    return control != nullptr && control->enabled();
}

bool visibleOf(const Run& run, std::string_view target) {
    const Control* control = controlOf(run, target);
    return control != nullptr && control->visible();
}

std::string_view shownName(const Run& run) {
    const Screen* screen = run.shown();
    return screen == nullptr ? std::string_view{} : screen->name();
}

namespace {

// FNV-1a over a screen's flags and focus and each control's caption and flags.
void mixScreen(std::uint64_t& hash, const Screen* screen) {
    const auto mix = [&](std::uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    mix(static_cast<std::uint64_t>(screen->id()) << 8 | (screen->visible() ? 1 : 0) << 1 |
        (screen->background() == Background::Black ? 1 : 0));
    if (screen->id() != ScreenId::Bat) {
        // Focus enters as a position, not an address, so that equal states in different runs hash
        // alike: the third control gives 3, no focus gives 0.
        std::uint64_t focus = 0;
        const auto& controls = screen->controls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i] == screen->focused())
                focus = i + 1;
        }
        mix(focus);
    }
    for (const Control* control : screen->controls()) {
        for (const char c : control->caption())
            mix(static_cast<unsigned char>(c));
        // Bit 0x100 lies above any caption byte, so this value also marks where a caption ends. An
        // enabled, visible, unselected control gives 0x103.
        mix(0x100u | (control->enabled() ? 1u : 0u) | (control->visible() ? 2u : 0u) |
            (control->selected() ? 4u : 0u));
    }
}

constexpr std::uint64_t hashBasis = 14695981039346656037ull;

} // namespace

std::uint64_t stateHash(const Run& run) {
    std::uint64_t hash = hashBasis;
    for (const Screen* screen : run.created())
        mixScreen(hash, screen);
    return hash;
}

// Not comparable with stateHash: the flags sit at other bits, everShown is included, and focus
// counts on every screen.
std::uint64_t snapshotHash(const Snapshot& snapshot) {
    std::uint64_t hash = hashBasis;
    const auto mix = [&](std::uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    for (const ScreenState& screen : snapshot.screens) {
        mix(static_cast<std::uint64_t>(screen.id) << 8 | (screen.visible ? 1u : 0u) |
            (screen.everShown ? 2u : 0u) | (screen.background == Background::Black ? 4u : 0u));
        mix(static_cast<std::uint64_t>(screen.focused + 1));
        for (const ControlState& control : screen.controls) {
            for (const char c : control.caption)
                mix(static_cast<unsigned char>(c));
            mix(0x100u | (control.enabled ? 1u : 0u) | (control.visible ? 2u : 0u) |
                (control.selected ? 4u : 0u));
        }
    }
    return hash;
}

// The order of the list enters the hash, so compare only results for the same list; a screen that
// does not exist adds nothing.
std::uint64_t screensHash(const Run& run, std::initializer_list<ScreenId> screens) {
    std::uint64_t hash = hashBasis;
    for (const ScreenId id : screens) {
        if (const Screen* screen = run.existing(id))
            mixScreen(hash, screen);
    }
    return hash;
}

} // namespace zarnith::solve
