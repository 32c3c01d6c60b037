// A page opened once from a web server opens again without the network: a
// worker keeps the folder's files (worker.js). Nothing changes from file://,
// where browsers run no worker, nor in the page of one file, which has no
// manifest and reads no other file, nor in a frame sandboxed without its
// origin, where the browser refuses even to show its workers.
'use strict';

(function () {
  const secure = window.location.protocol === 'https:' || window.location.protocol === 'http:';
  if (!secure || !('serviceWorker' in navigator) || !document.querySelector('link[rel="manifest"]')) return;
  // After the window is up, so that the first visit paints and ticks as soon as it did.
  window.addEventListener('load', () => {
    let workers = null;
    try {
      workers = navigator.serviceWorker;
    } catch (error) {
      return;
    }
    workers.register('worker.js').catch((error) => {
      window.varneloState.warn('notOffline', {reason: String(error.message).slice(0, 200)});
    });
  }, {once: true});
})();
