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

  // The game's files, named by their contents when the site was made.
  var files = { 'riichi.wasm': '@RIICHI_WASM@', 'riichi.data': '@RIICHI_DATA@' };
  window.Module = {
    arguments: args,
    locateFile: function (path, prefix) { return (prefix || '') + (files[path] || path); },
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

  // The offline cache, where the browser allows a service worker (HTTPS or localhost; a
  // plain http:// address on a local network plays without it).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js')
      .catch(function (e) { console.log('riichi: no offline cache: ' + e); });
  }
  var script = document.createElement('script');
  script.src = '@RIICHI_JS@';
  script.async = true;
  document.body.appendChild(script);
})();
