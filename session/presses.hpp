// Which press acts: the presses of the mouse, a pen or a finger, counted into multi-clicks, and
// the guard that keeps a press from a screen or a box (a holder) that appeared under it. A press
// is kept from a holder that appeared after the first press of its multi-click (the second click
// of a double click never acts on what its first click brought, however fast the machine), or
// within a moment of its appearing. A box that comes on its own, when its answer is ready (the
// hint), takes no key for the same moment, since a key pressed then was meant for what was there
// before. Each front end hands over the times and the counts its platform gives: the desktop
// Qt's double-click interval and its double-click events, the page the browser's `detail` and
// `timeStamp`; the rule is the same for both.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zarnith {

// How long after a holder appears no press acts on it, in milliseconds: the double-click
// interval of most desktops.
inline constexpr double settleMs = 400;
// The longest interval between the clicks of a multi-click where the platform does not tell:
// the browsers' (Windows' and Chromium's; GTK's is 400 ms).
inline constexpr double defaultMultiClickMs = 500;

class Presses {
public:
    explicit Presses(double multiClickMs = defaultMultiClickMs) : multiClickMs_(multiClickMs) {}

    // The platform's double-click interval, where it tells one.
    void setMultiClickInterval(double ms) { multiClickMs_ = ms; }
    double multiClickInterval() const { return multiClickMs_; }

    // A press went down at `at` (milliseconds on the front end's one clock) on `target`, a
    // number that names what it landed on (a control, a window).
    void down(double at, std::uint64_t target);

    // Which click of a multi-click on one target the latest press is: 1 for a click, 2 for the
    // second of a double click, and so on; `counted` is the platform's own count (0 when it
    // counts none), and the answer is never less.
    int count(int counted) const;

    // Whether a click is kept from a holder that appeared at `appearedAt`: a later click of a
    // multi-click whose first press came before the holder appeared (or, for a single click,
    // whose press did), or one that came within `settleMs` of its appearing. `counted` is the
    // platform's count of the click, `at` its time, for a click whose press was not seen.
    bool keeps(int counted, double at, double appearedAt) const;

    // From when on a new press acts on a holder that appeared at `appearedAt`: past the guard's
    // moment, and past the interval of a multi-click that began before the holder appeared.
    double actsFrom(double appearedAt) const;

    // Whether a key pressed at `at` is kept from a box that came on its own at `appearedAt`.
    static bool keepsKey(double at, double appearedAt) { return at < appearedAt + settleMs; }

private:
    struct Press {
        double at = 0;
        std::uint64_t target = 0;
    };
    static constexpr std::size_t kept = 8;

    // Where the multi-click that ends with the latest press begins, as an index into the
    // presses: each press came within the interval of the one before it, or the platform
    // counted it as a further click.
    std::size_t firstOfRun(int counted, bool sameTarget) const;
    const Press& at(std::size_t i) const { return presses_[(next_ + kept - size_ + i) % kept]; }

    double multiClickMs_;
    std::array<Press, kept> presses_{};
    std::size_t next_ = 0; // where the next press goes
    std::size_t size_ = 0; // how many are kept, oldest first from next_ - size_
};

} // namespace zarnith
