// The web page's storage of saved games, which the engine's session calls (web/storage.cpp):
// each name is a key of localStorage ("zarnith." and the name) holding the saved game's bytes as
// they are, one character a byte; the times they were written are kept under "zarnith.times", in
// microseconds, each later than every one before it.
// One tab at a time holds the game's lock (the Web Locks API); a tab that wants the game asks the
// holder through a BroadcastChannel, and the holder gives the lock up once it has saved. Every
// call is synchronous for the engine: what comes later (a lock granted, a take-over asked) is
// noted here, and the page asks the engine to look (zarnith_poll).
"use strict";

window.ZarnithStorage = (() => {
  const PREFIX = "zarnith.";
  const TIMES = "zarnith.times";
  const LOCK = "zarnith.game";
  const OK = 0;
  const FULL = 1;
  const REFUSED = 2;
  const TAKEN = 3;
  const MISSING = 4;
  const ROOM = 16384; // the characters of a saved game, with room to spare

  const lock = {
    held: false, // this tab holds the lock
    supported: Boolean(navigator.locks),
    problem: "", // why the browser would not lock, when it would not
    release: null, // gives the lock up
    waiting: false, // a request for it is under way
    unwanted: false, // the request is given up: the lock, once granted, goes at once
    asked: false, // another tab asks this one to give it up
  };
  let channel = null;
  let poke = () => {}; // the page's call to the engine when something came

  function store() {
    return window.localStorage; // throws where the browser refuses its storage
  }

  function failure(error) {
    if (error && (error.name === "QuotaExceededError" || error.code === 22)) return FULL;
    return REFUSED;
  }

  // A saved game's bytes, one character a byte; text that an earlier page stored decoded from
  // UTF-8 (a character above 255) is encoded again.
  function bytesOf(value) {
    for (let i = 0; i < value.length; ++i) {
      if (value.charCodeAt(i) > 255) {
        return String.fromCharCode(...new TextEncoder().encode(value));
      }
    }
    return value;
  }

  function times() {
    try {
      return JSON.parse(store().getItem(TIMES) || "{}") || {};
    } catch {
      return {};
    }
  }

  // A time noted by an earlier page, in seconds, in microseconds.
  function microseconds(time) {
    return time < 1e11 ? time * 1e6 : time;
  }

  // The times are for the list of Open Game...: one that cannot be noted loses nothing else.
  // `time` is the one to keep, or none for now; a time now is later than every one noted, so
  // that two writes in one millisecond keep their order.
  function noteTime(name, time) {
    try {
      const all = times();
      let kept = time;
      if (kept === undefined) {
        kept = Date.now() * 1000;
        for (const other of Object.values(all)) kept = Math.max(kept, microseconds(other) + 1);
      }
      all[name] = kept;
      store().setItem(TIMES, JSON.stringify(all));
    } catch {
      // the game itself is stored
    }
  }

  function forgetTime(name) {
    try {
      const all = times();
      delete all[name];
      store().setItem(TIMES, JSON.stringify(all));
    } catch {
      // nothing is listed without its game
    }
  }

  function holdLock(granted) {
    return new Promise((resolve) => {
      lock.waiting = false;
      if (lock.unwanted) {
        lock.unwanted = false;
        resolve();
        return;
      }
      lock.held = true;
      lock.release = resolve;
      if (granted) granted();
    });
  }

  return {
    OK,
    FULL,
    REFUSED,
    TAKEN,
    MISSING,

    // Before the engine starts: takes the lock if no other tab holds it, and listens for the
    // other tabs. `onNews` is called when a lock is granted or a take-over asked.
    async start(onNews) {
      poke = onNews;
      if ("BroadcastChannel" in window) {
        channel = new BroadcastChannel(LOCK);
        channel.onmessage = (event) => {
          if (event.data === "take-over" && lock.held) {
            lock.asked = true;
            poke();
          }
        };
      }
      if (!lock.supported) return;
      await new Promise((resolve) => {
        navigator.locks
          .request(LOCK, { ifAvailable: true }, (granted) => {
            if (!granted) {
              resolve();
              return undefined;
            }
            return holdLock(resolve);
          })
          .catch((error) => {
            lock.problem = `the browser refuses its locks (${(error && error.name) || error})`;
            resolve();
          });
      });
    },

    // A storage that is full still holds and gives the games kept: only one refused is
    // unavailable.
    unavailable() {
      try {
        const probe = `${PREFIX}probe`;
        store().setItem(probe, "1");
        store().removeItem(probe);
        return "";
      } catch (error) {
        return failure(error) === FULL ? "" : "the browser refuses its storage";
      }
    },

    // Whether one more saved game would fit: a write of its size is tried and taken back.
    full() {
      const probe = `${PREFIX}probe`;
      try {
        store().setItem(probe, "x".repeat(ROOM));
        store().removeItem(probe);
        return "";
      } catch (error) {
        try {
          store().removeItem(probe);
        } catch {
          // nothing was written
        }
        return failure(error) === FULL ? "the browser's storage is full" : "";
      }
    },

    // The bytes under the name, or null; a number when it cannot be read.
    read(name) {
      try {
        const value = store().getItem(PREFIX + name);
        return value === null ? null : bytesOf(value);
      } catch (error) {
        return failure(error);
      }
    },

    write(name, bytes) {
      try {
        store().setItem(PREFIX + name, bytes);
        noteTime(name);
        return OK;
      } catch (error) {
        return failure(error);
      }
    },

    setAside(from, to) {
      try {
        const value = store().getItem(PREFIX + from);
        if (value === null) return MISSING;
        if (store().getItem(PREFIX + to) !== null) return TAKEN;
        store().setItem(PREFIX + to, value);
        store().removeItem(PREFIX + from);
        noteTime(to, microseconds(times()[from] || 0) || undefined);
        forgetTime(from);
        return OK;
      } catch (error) {
        return failure(error);
      }
    },

    remove(name) {
      try {
        if (store().getItem(PREFIX + name) === null) return MISSING;
        store().removeItem(PREFIX + name);
        forgetTime(name);
        return OK;
      } catch (error) {
        return failure(error);
      }
    },

    // "name\ttime\tsize" lines, one for each saved game stored, the time in microseconds.
    list() {
      try {
        const all = times();
        const lines = [];
        for (let i = 0; i < store().length; ++i) {
          const key = store().key(i);
          if (!key.startsWith(PREFIX) || key === TIMES) continue;
          const name = key.slice(PREFIX.length);
          const size = (store().getItem(key) || "").length;
          lines.push(`${name}\t${Math.floor(microseconds(all[name] || 0))}\t${size}`);
        }
        return lines.join("\n");
      } catch {
        return "";
      }
    },

    where(name) {
      return PREFIX + name;
    },

    // Held (1), elsewhere (0), or unknown (2: the browser refused the lock, lockProblem says
    // how). Without the Web Locks API every tab writes as if alone.
    lock() {
      if (lock.held || !lock.supported) return 1;
      return lock.problem ? 2 : 0;
    },

    lockProblem() {
      return lock.problem;
    },

    unlock() {
      lock.asked = false;
      if (lock.held && lock.release) {
        lock.held = false;
        lock.release();
        lock.release = null;
      }
    },

    // Asks the tab that holds the lock to give it up, and waits for it.
    askToTakeOver() {
      lock.unwanted = false;
      if (lock.held || lock.waiting || !lock.supported) return;
      lock.waiting = true;
      navigator.locks.request(LOCK, () => holdLock(() => poke())).catch(() => {
        lock.waiting = false;
      });
      if (channel) channel.postMessage("take-over");
    },

    // A take-over given up: the lock, if it comes, is let go at once.
    stopWaiting() {
      if (lock.waiting) lock.unwanted = true;
    },

    takeOverAsked() {
      return lock.held && lock.asked ? 1 : 0;
    },

    // A saved game or a recording that the browser downloads.
    download(name, bytes, type) {
      const data = new Uint8Array(bytes.length);
      for (let i = 0; i < bytes.length; ++i) data[i] = bytes.charCodeAt(i);
      const address = URL.createObjectURL(new Blob([data], { type }));
      const link = document.body.appendChild(document.createElement("a"));
      link.href = address;
      link.download = name;
      link.hidden = true;
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(address), 60000);
    },
  };
})();
