// The offline copy of the game: the page, the program and the icons are kept in a cache named
// after the build, so after the first visit the game starts without a network, and a new build
// (a new BUILD below, written by web/stamp.mjs when the site is made) replaces the old copy.
// Requests to other sites (world time, remote settings) are left to the network.
'use strict';
const BUILD = 'dev';
const CACHE = 'wordlume-' + BUILD;
const FILES = [
  './',
  'index.html',
  'style.css',
  'wordlume-page.js',
  'wordlume.js',
  'wordlume.wasm',
  'manifest.webmanifest',
  'icons/icon-192.png',
  'icons/icon-512.png',
  'fonts/Quicksand-Bold.ttf',
  'fonts/Lato-Regular.ttf',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('wordlume-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page's address carries the game's options in its query: the cached page serves them all.
  const lookup = () => caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }));
  if (BUILD === 'dev') {
    // A site made without a build stamp: the network first, so a new build is always seen.
    event.respondWith(fetch(request).catch(() => lookup().then((hit) => hit || Response.error())));
    return;
  }
  event.respondWith(lookup().then((hit) => hit || fetch(request)));
});

// A reminder the player clicked: to the open game, or a new tab that starts from it.
self.addEventListener('notificationclick', (event) => {
  event.notification.close();
  const intentData = (event.notification.data && event.notification.data.intentData) || '';
  event.waitUntil(self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then((windows) => {
    const open = windows.find((w) => new URL(w.url).origin === self.location.origin);
    if (open) {
      open.postMessage({ type: 'notification', intentData });
      return open.focus();
    }
    return self.clients.openWindow('./?from-notification=' + encodeURIComponent(intentData));
  }));
});
