/*
 * Holds the state changes of controls: a write returns early when the value is already there, and
 * otherwise stores it and stamps the control with a new run revision, so changedAt() moves on real
 * changes only. Captions are parsed as they are written, which lets the number getters return
 * stored results. Disabling or hiding a control also gives the run a chance to move the focus on.
 */
#include "model/control.hpp"

#include "model/run.hpp"
#include "model/screen.hpp"
#include "model/text.hpp"

#include <algorithm>
#include <limits>

namespace zarnith {

Control::Control(Screen& screen, Kind kind, const Decl& decl)
    : screen_(screen), kind_(kind), decl_(decl), caption_(decl.caption), enabled_(decl.enabled),
      visible_(decl.visible) {
    parseCaption();
    screen.add(*this);
}

std::string Control::fullName() const {
    return zarnith::fullName(screen_.id(), name());
}

void Control::parseCaption() {
    const Parsed parsed = parseBoth(caption_);
    number_ = parsed.strict;
    leadingNumber_ = parsed.lenient;
    holdsNumber_ = parsed.isNumber;
}

bool Control::reachable() const {
    for (const Control* c = this; c != nullptr; c = c->parent_) {
        if (!c->enabled_ || !c->visible_)
            return false;
    }
    return true;
}

void Control::touched() {
    changedAt_ = ++screen_.run().revision_;
}

void Control::writeCaption(std::string_view text) {
    if (caption_ == text)
        return;
    caption_.assign(text);
    parseCaption();
    touched();
}

void Control::writeEnabled(bool on) {
    if (enabled_ == on)
        return;
    enabled_ = on;
    touched();
    // The flag must already be off here, since keepFocus() does nothing while the focused control
    // can still take the focus.
    if (!on)
        screen_.run().keepFocus(screen_);
}

void Control::writeVisible(bool on) {
    if (visible_ == on)
        return;
    visible_ = on;
    touched();
    if (!on)
        screen_.run().keepFocus(screen_);
}

// Selecting an option button clears the others of its group: the option buttons that sit
// directly on the same screen, or inside the same frame.
void Control::writeSelected(bool on) {
    if (selected_ == on)
        return;
    // The nested calls pass false and so skip this loop; the others are stamped before this button
    // is.
    if (on) {
        for (Control* other : screen_.controls()) {
            if (other != this && other->kind_ == Kind::Option && other->parent_ == parent_)
                other->writeSelected(false);
        }
    }
    selected_ = on;
    touched();
}

void Label::add(std::int64_t amount) {
    Number sum = 0;
    if (__builtin_add_overflow(number(), amount, &sum))
        sum = amount > 0 ? std::numeric_limits<Number>::max() : std::numeric_limits<Number>::min();
    writeCaption(writeNumber(sum));
}

void Label::addUpTo(std::int64_t amount, Number limit) {
    Number sum = 0;
    // A number already above the limit is kept: 12 plus 3 with a limit of 10 writes max(10, 12) =
    // 12.
    if (__builtin_add_overflow(number(), amount, &sum) || sum > limit)
        sum = std::max(limit, number());
    writeCaption(writeNumber(sum));
}

void Timer::setEnabled(bool on) {
    if (enabled() == on)
        return;
    // A timer that is already running returned above, so it keeps the round it started in.
    if (on)
        startedRound_ = screen().run().rounds();
    writeEnabled(on);
}

} // namespace zarnith
