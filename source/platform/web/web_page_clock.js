// Runs before the program: the game's clock, which counts only the time the page is visible. While
// the tab is hidden, or the phone shows another app, the page gets no frames, and a match, the
// stage's clock and the backdrop stand still; they go on where they were when it shows again.
(function () {
  let hiddenSince = document.visibilityState === 'hidden' ? performance.now() : -1;
  let hiddenFor = 0;

  document.addEventListener('visibilitychange', function () {
    const now = performance.now();
    if (document.visibilityState === 'hidden') {
      if (hiddenSince < 0) {
        hiddenSince = now;
      }
    } else if (hiddenSince >= 0) {
      hiddenFor += now - hiddenSince;
      hiddenSince = -1;
    }
  });

  // Milliseconds of visible time since the page's start.
  Module['krallo_visibleTime'] = function () {
    const now = performance.now();
    return now - hiddenFor - (hiddenSince >= 0 ? now - hiddenSince : 0);
  };
})();
