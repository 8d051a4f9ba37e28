#include "tools/monkey/invariants.hpp"

#include "model/snapshot.hpp"
#include "model/text.hpp"
#include "screens/reachable.hpp"
#include "screens/savegame.hpp"
#include "tools/monkey/player.hpp"
#include "tools/script/words.hpp"

namespace zarnith::monkey {
namespace {

std::string reads(const Control& control) {
    return control.fullName() + " reads " + script::quoted(control.caption());
}

// Money right after a tick of sel.Timer2: a number of 0 or more.
std::string notCount(const Control& control) {
    if (!control.holdsNumber())
        return reads(control) + ", which is not a number";
    if (control.number() < 0)
        return reads(control) + ", below 0";
    return {};
}

// The shown screen's focus is on a control that can take it, whenever one can: a key never acts
// where nothing is framed.
std::string lostFocus(const Screen& screen) {
    const Control* focused = screen.focused();
    if (focused == nullptr || focused->takesFocus())
        return {};
    for (const Control* control : screen.controls()) {
        if (control->takesFocus())
            return "the focus is on " + focused->fullName() +
                   ", which is disabled or hidden, while " + control->fullName() + " could take it";
    }
    return {};
}

// The battle's turn sequence takes a few rounds; one that is still moving after this many
// rounds with no box open has stuck.
constexpr std::uint64_t turnRounds = 1000;

} // namespace

Invariants::Invariants() {
    for (const KeptFlag& flag : keptFlags)
        kept_.push_back({flag.screen, flag.control, flag.visibleFlag});
}

// Money may fall below 0 (a defeat with less than 5, two purchases within one tick), but
// every tick of sel.Timer2 raises it back to 0: the check runs right after each such tick.
void Invariants::watchMoneyFloor(const Run& run) {
    if (moneyWatched_)
        return;
    Screen* sel = run.existing(ScreenId::sel);
    if (sel == nullptr)
        return;
    auto* timer = static_cast<Timer*>(sel->find("Timer2"));
    const Control* money = sel->find("money");
    Handler tick = timer->timerHandler();
    // The watcher opens no box, so its task is over when it returns.
    timer->onTick([this, tick, money] {
        Task task = tick ? tick() : Task();
        if (moneyBroken_.empty()) {
            if (const std::string broken = notCount(*money); !broken.empty())
                moneyBroken_ = broken + " after a tick of sel.Timer2";
        }
        return task;
    });
    moneyWatched_ = true;
}

// Each battle is won at most once: between two set-ups of an opponent (ticks of Bat.st that
// finish it) the victory timer Bat.tk, which pays the reward, starts once at most. A tick of
// Bat.tk does not come again while its box is open, so each start is one payment.
void Invariants::watchVictories(const Run& run) {
    if (victoriesWatched_)
        return;
    Screen* bat = run.existing(ScreenId::Bat);
    if (bat == nullptr)
        return;
    auto* setUp = static_cast<Timer*>(bat->find("st"));
    auto* victory = static_cast<Timer*>(bat->find("tk"));
    Handler setUpTick = setUp->timerHandler();
    Handler victoryTick = victory->timerHandler();
    setUp->onTick([this, setUpTick, setUp] {
        Task task = setUpTick ? setUpTick() : Task();
        if (!setUp->enabled())
            victoryDue_ = true;
        return task;
    });
    victory->onTick([this, victoryTick] {
        if (!victoryDue_ && victoryBroken_.empty())
            victoryBroken_ = "the victory timer Bat.tk paid a second time for one battle";
        victoryDue_ = false;
        return victoryTick ? victoryTick() : Task();
    });
    victoriesWatched_ = true;
}

std::string Invariants::checkKept(const Run& run) {
    for (Kept& kept : kept_) {
        if (kept.found == nullptr) {
            const Screen* screen = run.existing(kept.screen);
            if (screen == nullptr)
                continue;
            kept.found = screen->find(kept.control);
        }
        const Control& control = *kept.found;
        const bool on = kept.visibleFlag ? control.visible() : control.enabled();
        if (kept.seen && !on)
            return control.fullName() + " was " + (kept.visibleFlag ? "shown" : "enabled") +
                   " and is now " + (kept.visibleFlag ? "hidden" : "disabled") + " again";
        kept.seen = kept.seen || on;
    }
    return {};
}

void Invariants::watch(const Run& run) {
    watchMoneyFloor(run);
    watchVictories(run);
}

std::string Invariants::check(const Run& run) {
    watch(run);
    if (!moneyBroken_.empty())
        return moneyBroken_;
    if (!victoryBroken_.empty())
        return victoryBroken_;
    // The state's rules give the same answer as long as nothing changed since they held.
    if (!checked_ || run.revision() != checkedRevision_) {
        if (std::string broken = checkState(run); !broken.empty())
            return broken;
        checked_ = true;
        checkedRevision_ = run.revision();
    }
    if (std::string broken = checkMotion(run); !broken.empty())
        return broken;
    return checkLoads(run);
}

// Every game at rest is one that the loader admits: what play reaches, a saved game may hold, so
// that the session never meets a game it cannot keep. The loader's checks of the state, on the
// state itself (a settled run is at rest); the same state is looked at once.
std::string Invariants::checkLoads(const Run& run) {
    // A battle whose turn is in motion and yet at rest has stuck, which checkMotion tells.
    if (!run.settled() || run.revision() + 1 == loadedRevision_ || turn_.inMotion(run))
        return {};
    if (std::string why = refusedState(snapshotOf(run)); !why.empty())
        return "the loader refuses the game at rest: " + why;
    loadedRevision_ = run.revision() + 1;
    return {};
}

std::string Invariants::checkState(const Run& run) {
    const auto& boxes = run.boxes();
    if (boxes.size() > 1) {
        std::string text = std::to_string(boxes.size()) + " message boxes are open at once:";
        for (const Box& box : boxes)
            text.append(" ")
                .append(script::quoted(box.title))
                .append(" ")
                .append(script::quoted(box.text))
                .append(";");
        text.pop_back();
        return text;
    }
    if (boxes.empty() && !run.ended()) {
        std::string shown;
        int count = 0;
        for (const Screen* screen : run.created()) {
            if (screen->visible()) {
                ++count;
                shown.append(" ").append(screen->name());
            }
        }
        if (count != 1)
            return std::to_string(count) + " screens are shown outside a box:" +
                   (shown.empty() ? std::string(" none") : shown);
        if (std::string broken = lostFocus(*run.shown()); !broken.empty())
            return broken;
    }

    // The ranges of screens/ranges, over the controls found once their screens exist.
    RangedCaptions captions{};
    for (std::size_t i = 0; i < rangedControls.size(); ++i) {
        if (ranged_[i] == nullptr) {
            const Screen* screen = run.existing(rangedControls[i].screen);
            if (screen == nullptr)
                continue;
            ranged_[i] = screen->find(rangedControls[i].control);
        }
        captions[i] = &ranged_[i]->caption();
    }
    if (std::string broken = rangeBroken(captions, false); !broken.empty())
        return broken;
    return checkKept(run);
}

// The battle's turn must come to rest: a check on the rounds, so it runs on every call.
std::string Invariants::checkMotion(const Run& run) {
    const bool moving = run.boxes().empty() && turn_.inMotion(run);
    if (moving && !inMotion_)
        motionSince_ = run.rounds();
    inMotion_ = moving;
    if (moving && run.rounds() - motionSince_ > turnRounds)
        return "the battle's turn sequence has not come to rest in " + std::to_string(turnRounds) +
               " rounds";
    return {};
}

} // namespace zarnith::monkey
