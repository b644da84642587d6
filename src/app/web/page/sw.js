// The offline cache: every file of the page is kept after the first visit, so the game
// starts without a network. A new build has a new cache name and replaces the old one;
// the game's files are named by their contents, so one an older cache holds is the
// same file and is taken from there instead of the network.
'use strict';
var CACHE = 'riichi-@CACHE_VERSION@';
var FILES = ['./', @FILES@];
var BY_CONTENT = /^riichi\.[0-9a-f]{12}\./;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (f) {
      var kept = BY_CONTENT.test(f) ? caches.match(f) : Promise.resolve(undefined);
      return kept.then(function (hit) { return hit ? cache.put(f, hit) : cache.add(f); });
    }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('riichi-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// Answers from the cache, else the network.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true }).then(function (hit) {
    return hit || fetch(event.request);
  }));
});
