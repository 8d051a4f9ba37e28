// The web page's storage of saved games, which the engine's session calls (web/storage.cpp):
// each name is a key of localStorage ("zarnith." and the name) holding the saved game's bytes as
// they are, one character a byte; the times they were written are kept under "zarnith.times".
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

  const lock = {
    held: false, // this tab holds the lock
    supported: Boolean(navigator.locks),
    release: null, // gives the lock up
    waiting: false, // a request for it is under way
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

  // The times are for the list of Open Game...: one that cannot be noted loses nothing else.
  function noteTime(name, seconds) {
    try {
      const all = times();
      all[name] = seconds;
      store().setItem(TIMES, JSON.stringify(all));
    } catch {
      // the game itself is stored
    }
  }

  function holdLock(granted) {
    return new Promise((resolve) => {
      lock.held = true;
      lock.waiting = false;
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
          .catch(() => resolve());
      });
    },

    unavailable() {
      try {
        const probe = `${PREFIX}probe`;
        store().setItem(probe, "1");
        store().removeItem(probe);
        return "";
      } catch (error) {
        return failure(error) === FULL ? "the browser's storage is full" : "the browser refuses its storage";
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
        noteTime(name, Math.floor(Date.now() / 1000));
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
        noteTime(to, times()[from] || Math.floor(Date.now() / 1000));
        return OK;
      } catch (error) {
        return failure(error);
      }
    },

    // "name\ttime" lines, one for each saved game stored.
    list() {
      try {
        const all = times();
        const lines = [];
        for (let i = 0; i < store().length; ++i) {
          const key = store().key(i);
          if (!key.startsWith(PREFIX) || key === TIMES) continue;
          const name = key.slice(PREFIX.length);
          lines.push(`${name}\t${all[name] || 0}`);
        }
        return lines.join("\n");
      } catch {
        return "";
      }
    },

    where(name) {
      return PREFIX + name;
    },

    // Held (1) or elsewhere (0). Without the Web Locks API every tab writes as if alone.
    lock() {
      return lock.held || !lock.supported ? 1 : 0;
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
      if (lock.held || lock.waiting || !lock.supported) return;
      lock.waiting = true;
      navigator.locks.request(LOCK, () => holdLock(() => poke())).catch(() => {
        lock.waiting = false;
      });
      if (channel) channel.postMessage("take-over");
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
