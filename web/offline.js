// Zarnith in a web browser: the service worker (sw.js) that keeps the game for playing with no
// network, registered once the game has started and every picture on the page has loaded. So a
// new version's worker, which takes over as soon as it holds all its files, never serves a page
// of the version before it: that page asks for nothing more.
"use strict";

(() => {
  if (!("serviceWorker" in navigator)) return;

  function loaded(image) {
    if (image.complete) return Promise.resolve();
    return new Promise((resolve) => {
      image.addEventListener("load", resolve, { once: true });
      image.addEventListener("error", resolve, { once: true });
    });
  }

  window.addEventListener("zarnith-started", async () => {
    await Promise.all([...document.images].map(loaded));
    try {
      // The worker's script comes from the host at every check for a new version, past the
      // browser's own cache, since its name never changes; and each start of the game checks,
      // as a browser does not on every load.
      const registration = await navigator.serviceWorker.register("sw.js",
        { updateViaCache: "none" });
      await registration.update();
    } catch (error) {
      // The game plays on; it only cannot start offline.
      console.warn("Zarnith cannot be kept for offline play", error);
    }
  }, { once: true });
})();
