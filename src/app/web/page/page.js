// The page around the game: loading text, the back gesture, the offline cache.
'use strict';
(function () {
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  function show(text) {
    status.textContent = text;
    status.style.display = text ? 'flex' : 'none';
  }

  // The game's command line, from the address: ?arg=--autoplay&arg=--seed&arg=7 (tests).
  var args = new URLSearchParams(location.search).getAll('arg');

  window.Module = {
    arguments: args,
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    setStatus: function (text) {
      // "Downloading data... (1/2)" while loading; empty once running.
      if (text) show(text.replace(/\.\.\..*/, '…'));
    },
    onRuntimeInitialized: function () { show(''); canvas.focus(); },
    onAbort: function (what) { show('The game stopped: ' + what); }
  };

  // The back gesture (or the browser's back button) is the game's back key: one history
  // entry is kept in front of the page and each back press is handed to the game.
  history.pushState({ riichi: 1 }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ riichi: 1 }, '');
    if (Module._riichi_web_back) Module._riichi_web_back();
  });

  // Anything the game wrote goes to storage before the page goes away.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.riichiSave) Module.riichiSave();
  });

  // Threads need a cross-origin isolated page: the server's COOP/COEP headers, or the
  // service worker's copy of them once it runs (one reload after the first visit).
  var isolated = typeof SharedArrayBuffer !== 'undefined' && self.crossOriginIsolated;
  var worker = 'serviceWorker' in navigator && window.isSecureContext;
  if (worker) {
    navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready;
    }).then(function () {
      if (!isolated && !sessionStorage.getItem('riichi-reloaded')) {
        sessionStorage.setItem('riichi-reloaded', '1');
        location.reload();
      }
    }).catch(function (e) { console.log('riichi: no offline cache: ' + e); });
  }
  if (isolated) {
    var script = document.createElement('script');
    script.src = 'riichi.js';
    script.async = true;
    document.body.appendChild(script);
  } else if (!worker || sessionStorage.getItem('riichi-reloaded')) {
    show('This page needs to be served with the headers ' +
         'Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp, ' +
         'or over HTTPS (scripts/web --serve sends them).');
  }
})();
