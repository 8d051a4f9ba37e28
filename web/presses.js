// Zarnith in a web browser: the presses of the mouse, a pen or a finger, counted into
// multi-clicks, and the guard that keeps a press from a screen or box that appeared under it.
// The browser counts a double click by the system's interval, which the page is not told, and
// it counts none at all for some taps; so the page counts presses itself as well, and a double
// click means the same everywhere.
"use strict";

const ZarnithPresses = (() => {
  // The longest interval between the clicks of a double click that browsers use unless the
  // system says otherwise (Windows' and Chromium's; GTK's is 400 ms).
  const MULTI_CLICK_MS = 500;
  // A press this soon after a screen or box appeared was meant for what was there before: the
  // desktop's double-click interval.
  const GUARD_MS = 400;
  const KEPT = 8;

  const presses = []; // the latest presses, {at: when it went down, target}, oldest first

  // A press on a control's caption or mark is a press on the control.
  function down(event) {
    const target = event.target.closest ? event.target.closest("[id]") : null;
    presses.push({ at: event.timeStamp, target: target || event.target });
    if (presses.length > KEPT) presses.shift();
  }

  function latest() {
    return presses[presses.length - 1];
  }

  // The presses of the multi-click that ends with the latest press, oldest first: each came
  // within the interval of the one before it, or the browser counted it as a further click.
  function run(detail, sameTarget) {
    const last = presses.length - 1;
    if (last < 0) return [];
    let first = last;
    while (first > 0) {
      const earlier = presses[first - 1];
      const counted = last - first + 1 < detail;
      const inTime = presses[first].at - earlier.at <= MULTI_CLICK_MS;
      const samePlace = !sameTarget || earlier.target === presses[last].target;
      if (!(counted || inTime) || !samePlace) break;
      first -= 1;
    }
    return presses.slice(first);
  }

  // Which click of a multi-click on one control this click is: 1 for a single click, 2 for
  // the second of a double click, and so on.
  function count(event) {
    return Math.max(event.detail, run(event.detail, true).length);
  }

  // Whether the click must not act on a screen or box that appeared at `appearedAt`: it is a
  // later click of a multi-click whose first press came before the holder appeared (or its
  // press came before it, for a single click), or it came a moment after the holder appeared.
  function keeps(event, appearedAt) {
    const chain = run(event.detail, false);
    const firstAt = chain.length > 0 ? chain[0].at : event.timeStamp;
    const pressAt = chain.length > 0 ? latest().at : event.timeStamp;
    return appearedAt > firstAt || pressAt < appearedAt + GUARD_MS;
  }

  // From when on a new press acts on a holder that appeared at `appearedAt`: past the guard's
  // moment, and past the interval of a multi-click that began before the holder appeared.
  function actsFrom(appearedAt) {
    const settled = appearedAt + GUARD_MS;
    const chain = run(0, false);
    if (chain.length === 0 || chain[0].at >= appearedAt) return settled;
    return Math.max(settled, latest().at + MULTI_CLICK_MS);
  }

  return { MULTI_CLICK_MS, GUARD_MS, down, count, keeps, actsFrom };
})();
