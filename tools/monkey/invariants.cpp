#include "tools/monkey/invariants.hpp"

#include "model/text.hpp"
#include "tools/monkey/player.hpp"
#include "tools/script/words.hpp"

namespace zarnith::monkey {
namespace {

std::string named(const Control& control) {
    return std::string(control.screen().name()) + "." + std::string(control.name());
}

std::string reads(const Control& control) {
    return named(control) + " reads " + script::quoted(control.caption());
}

// A count, money or EXP: a number of 0 or more.
std::string notCount(const Control& control) {
    if (!isNumber(control.caption()))
        return reads(control) + ", which is not a number";
    if (strictParse(control.caption()) < 0)
        return reads(control) + ", below 0";
    return {};
}

// A number from `low` to `high` in steps of `step`.
std::string outOfRange(const Control& control, Number low, Number high, Number step = 1) {
    if (!isNumber(control.caption()))
        return reads(control) + ", which is not a number";
    const Number value = strictParse(control.caption());
    if (value < low || value > high || (value - low) % step != 0)
        return reads(control) + ", outside " + std::to_string(low) + " to " + std::to_string(high) +
               (step == 1 ? "" : " in steps of " + std::to_string(step));
    return {};
}

// The battle's turn sequence takes a few rounds; one that is still moving after this many
// rounds with no box open has stuck.
constexpr std::uint64_t turnRounds = 1000;

} // namespace

Invariants::Invariants() {
    using enum ScreenId;
    for (std::string_view spell : {"F1", "F2", "F3", "F4", "W1", "W2", "W3", "W4", "A1", "A2", "A3",
                                   "A4", "E1", "E2", "E3", "E4"}) {
        kept_.push_back({Stats, spell, false});
        kept_.push_back({Bat, spell, true});
    }
    for (std::string_view key : {"wk", "blk", "rk", "gk", "yk", "bk"})
        kept_.push_back({Stats, key, false});
    kept_.push_back({Stats, "LIFE", true});
    kept_.push_back({Stats, "death", true});
    kept_.push_back({Bat, "S1", true});
    kept_.push_back({Bat, "S2", true});
    for (std::string_view entry : {"herb", "fruit", "holy", "sp1", "sp2", "weak", "deat"})
        kept_.push_back({inv, entry, false});
    kept_.push_back({sel, "twr", false});
    kept_.push_back({sel, "me", true});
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
    timer->onTick([this, tick, money] {
        if (tick)
            tick();
        if (moneyBroken_.empty()) {
            if (const std::string broken = notCount(*money); !broken.empty())
                moneyBroken_ = broken + " after a tick of sel.Timer2";
        }
    });
    moneyWatched_ = true;
}

std::string Invariants::checkKept(const Run& run) {
    for (Kept& kept : kept_) {
        const Screen* screen = run.existing(kept.screen);
        if (screen == nullptr)
            continue;
        const Control& control = *screen->find(kept.control);
        const bool on = kept.visibleFlag ? control.visible() : control.enabled();
        if (kept.seen && !on)
            return named(control) + " was " + (kept.visibleFlag ? "shown" : "enabled") +
                   " and is now " + (kept.visibleFlag ? "hidden" : "disabled") + " again";
        kept.seen = kept.seen || on;
    }
    return {};
}

std::string Invariants::check(const Run& run) {
    watchMoneyFloor(run);
    if (!moneyBroken_.empty())
        return moneyBroken_;

    const auto& boxes = run.boxes();
    if (boxes.size() > 1) {
        std::string text = std::to_string(boxes.size()) + " message boxes are open at once:";
        for (const Box& box : boxes)
            text += " " + script::quoted(box.title) + " " + script::quoted(box.text) + ";";
        text.pop_back();
        return text;
    }
    if (boxes.empty() && !run.ended()) {
        std::string shown;
        int count = 0;
        for (const Screen* screen : run.created()) {
            if (screen->visible()) {
                ++count;
                shown += " " + std::string(screen->name());
            }
        }
        if (count != 1)
            return std::to_string(count) + " screens are shown outside a box:" +
                   (shown.empty() ? std::string(" none") : shown);
    }

    if (const Screen* stats = run.existing(ScreenId::Stats)) {
        const Control& exp = *stats->find("exp");
        if (std::string broken = notCount(exp); !broken.empty())
            return broken;
        if (strictParse(exp.caption()) % 5 != 0)
            return reads(exp) + ", not a multiple of 5";
        // Element levels, and the EXP given to HP and MP: numbers up to their limit, which the
        // watcher turns into "100%" on its next tick.
        for (std::string_view level : {"FX", "WX", "AX", "EX", "HX", "MX"}) {
            const Control& label = *stats->find(level);
            if (sameText(label.caption(), "100%"))
                continue;
            if (!isNumber(label.caption()))
                return reads(label) + ", neither a number nor \"100%\"";
            const Number limit = level[0] == 'H' || level[0] == 'M' ? 100 : 50;
            if (std::string broken = outOfRange(label, 0, limit, 5); !broken.empty())
                return broken;
        }
        for (std::string_view most : {"HP", "MP"}) {
            if (std::string broken = outOfRange(*stats->find(most), 5, 25); !broken.empty())
                return broken;
        }
        // The player's current HP and MP never exceed the maximums; HP may be 0 or below until
        // the defeat watch acts.
        if (const Screen* bat = run.existing(ScreenId::Bat)) {
            const Number maxHp = strictParse(stats->find("HP")->caption());
            const Number maxMp = strictParse(stats->find("MP")->caption());
            const Control& hp = *bat->find("HP");
            if (!isNumber(hp.caption()))
                return reads(hp) + ", which is not a number";
            if (strictParse(hp.caption()) > maxHp)
                return reads(hp) + ", above the maximum HP " + std::to_string(maxHp);
            if (std::string broken = outOfRange(*bat->find("MP"), 0, maxMp); !broken.empty())
                return broken;
        }
    }
    if (const Screen* camp = run.existing(ScreenId::camp)) {
        if (std::string broken = outOfRange(*camp->find("lv"), 1, 6); !broken.empty())
            return broken;
    }
    if (const Screen* towr = run.existing(ScreenId::towr)) {
        const Control& progress = *towr->find("l");
        if (!sameText(progress.caption(), "100")) {
            if (std::string broken = outOfRange(progress, 1, 10); !broken.empty())
                return broken;
        }
        for (std::string_view counter : {"to1", "to2", "to3", "to4", "to5", "to6", "to7", "to8"}) {
            if (std::string broken = outOfRange(*towr->find(counter), 0, 10); !broken.empty())
                return broken;
        }
    }
    if (const Screen* inv = run.existing(ScreenId::inv)) {
        for (std::string_view count : {"i1", "i2", "i3", "i4", "i5", "i6", "id", "if"}) {
            if (std::string broken = notCount(*inv->find(count)); !broken.empty())
                return broken;
        }
    }
    if (const Screen* sel = run.existing(ScreenId::sel)) {
        const Control& money = *sel->find("money");
        if (!isNumber(money.caption()))
            return reads(money) + ", which is not a number";
    }
    if (std::string broken = checkKept(run); !broken.empty())
        return broken;

    const bool moving = run.boxes().empty() && Player::turnInMotion(run);
    if (moving && !inMotion_)
        motionSince_ = run.rounds();
    inMotion_ = moving;
    if (moving && run.rounds() - motionSince_ > turnRounds)
        return "the battle's turn sequence has not come to rest in " + std::to_string(turnRounds) +
               " rounds";
    return {};
}

} // namespace zarnith::monkey
