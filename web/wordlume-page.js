// The page around the game in a browser: it checks what the browser can do, makes sure only one
// tab of a browser profile plays, loads the game with a loading bar, keeps the canvas a portrait
// box in the window, sends the game to the background when the tab is hidden, shows the game's
// reminders, and offers the same progress export and import as the desktop game.
//
// The game is wordlume.js + wordlume.wasm beside this page (emscripten, not modularized: Module
// is the page's global). Options come from the page's address, as the desktop takes them from its
// command line: ?world-time-url=URL&remote-config=URL&seed=N&clock=ISO8601&from-notification=JSON.
(function () {
  'use strict';

  const IMPORT_KEY = 'wordlume.import';       // a copy to restore at the next start (this tab only)
  const LOCK_NAME = 'wordlume-game';           // one game per browser profile
  const CHANNEL_NAME = 'wordlume-game';        // the same where the browser has no Web Locks
  const OPTIONS = ['world-time-url', 'remote-config', 'seed', 'clock', 'from-notification'];
  const MAX_IMPORT_BYTES = 4 << 20;

  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const page = {
    state: 'checking',        // checking, elsewhere, loading, running, stopped, failed
    storageProblem: null,
    persisted: null,
    importing: false,
    errors: [],               // the game's last lines on standard error
  };
  window.wordlumePageState = page;

  // ---- the portrait box ----------------------------------------------------------------------
  const TARGET = 44;     // the smallest a finger hits without looking (CSS px)
  const MARGIN = 2;      // kept between the page's button and the board, or the window's edge
  // Where the page's button goes when the board fills the window: the free end of the board's
  // toolbar, left of the hint button, inside the pad panel (the game screen's own 720 x 1280
  // units: the toolbar's row runs from 1109 to 1229, the panel starts at x 10 and the hint
  // button at 164). Nothing there is tapped on any of the game's screens.
  const FREE_SPOT = { x: 87, y: 1169, w: 154, h: 120 };

  // What a phone's notch or rounded corners take from the window's edges.
  function safeArea() {
    const probe = $('safeArea');
    if (!probe) return { top: 0, right: 0, bottom: 0, left: 0 };
    const cs = getComputedStyle(probe);
    const px = (v) => parseFloat(v) || 0;
    return { top: px(cs.paddingTop), right: px(cs.paddingRight), bottom: px(cs.paddingBottom), left: px(cs.paddingLeft) };
  }

  // The page's button covers no part of the board: it sits in a bar the board leaves free (above
  // it, else below, else beside it), and only when the board fills the window, in a spot of the
  // board that holds nothing to tap, drawn small and see-through until pointed at.
  function placeMenuButton(vw, vh, w, h) {
    const button = $('pageMenuButton');
    const left = (vw - w) / 2, top = (vh - h) / 2;
    const safe = safeArea();
    const need = TARGET + 2 * MARGIN;
    const right = Math.min(left + w, vw - safe.right) - TARGET - 8;   // by the board's right edge
    let x, y, where;
    if (top - safe.top >= need) {
      where = 'top';
      x = right;
      y = safe.top + (top - safe.top - TARGET) / 2;
    } else if (top - safe.bottom >= need) {
      where = 'bottom';
      x = right;
      y = top + h + (top - safe.bottom - TARGET) / 2;
    } else if (left - safe.right >= need) {
      where = 'side';
      x = left + w + Math.min(8, (left - safe.right - TARGET) / 2);
      y = Math.max(top, safe.top) + 8;
    } else {
      where = 'board';
      const scale = Math.min(w / 720, h / 1280);
      x = left + FREE_SPOT.x * scale - TARGET / 2;
      y = top + FREE_SPOT.y * scale - TARGET / 2;
    }
    button.style.left = Math.round(x) + 'px';
    button.style.top = Math.floor(y) + 'px';
    button.dataset.where = where;
    button.classList.toggle('onBoard', where === 'board');
  }

  function layout() {
    const vw = window.innerWidth, vh = window.innerHeight;
    const w = Math.max(1, Math.floor(Math.min(vw, (vh * 9) / 16)));
    const h = Math.max(1, Math.floor((w * 16) / 9));
    for (const el of [canvas, $('loading'), $('message')]) {
      el.style.width = w + 'px';
      el.style.height = h + 'px';
    }
    placeMenuButton(vw, vh, w, h);
  }
  window.addEventListener('resize', layout);
  window.addEventListener('orientationchange', layout);
  layout();

  // ---- messages -------------------------------------------------------------------------------
  function showMessage(title, text, buttons) {
    $('loading').hidden = true;
    $('messageTitle').textContent = title;
    $('messageText').textContent = text;
    const row = $('messageButtons');
    row.replaceChildren();
    for (const b of buttons || []) {
      const el = document.createElement('button');
      el.type = 'button';
      el.textContent = b.label;
      if (b.secondary) el.className = 'secondary';
      el.addEventListener('click', b.action);
      row.appendChild(el);
    }
    $('message').hidden = false;
  }
  function hideMessage() { $('message').hidden = true; }

  let noticeTimer = 0;
  function notice(text, seconds) {
    const el = $('notice');
    el.textContent = text;
    el.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { el.hidden = true; }, (seconds || 6) * 1000);
  }

  const reload = () => window.location.reload();

  // ---- what the browser can do ------------------------------------------------------------------
  function hasWebAssembly() {
    try {
      if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') return false;
      // The smallest module there is: the magic number and version 1.
      return new WebAssembly.Module(Uint8Array.of(0, 0x61, 0x73, 0x6d, 1, 0, 0, 0)) instanceof WebAssembly.Module;
    } catch (e) {
      return false;
    }
  }
  function storageProblem() {
    try {
      const k = 'wordlume.probe';
      window.localStorage.setItem(k, '1');
      window.localStorage.removeItem(k);
      return null;
    } catch (e) {
      return (e && e.name) ? e.name : String(e);
    }
  }

  // ---- one game per browser profile -------------------------------------------------------------
  let releaseLock = () => {};
  function whenOnlyTab(start) {
    if (navigator.locks && navigator.locks.request) {
      const hold = (lock) => {
        if (!lock) return null;
        window.Module.wordlumeProfile = 'ours';
        start();
        return new Promise((resolve) => { releaseLock = resolve; });
      };
      navigator.locks.request(LOCK_NAME, { ifAvailable: true }, (lock) => {
        if (lock) return hold(lock);
        page.state = 'elsewhere';
        showMessage('Wordlume is open in another tab',
          'Wordlume is already open in another tab or window of this browser. Play there, or close it: ' +
          'the game starts here as soon as the other one is closed.', []);
        // Waits for the other tab to let go; the game then starts here.
        navigator.locks.request(LOCK_NAME, (held) => { hideMessage(); return hold(held); });
        return null;
      });
      return;
    }
    if (typeof BroadcastChannel === 'function') {
      const channel = new BroadcastChannel(CHANNEL_NAME);
      let elsewhere = false;
      channel.onmessage = (e) => {
        if (e.data === 'here') elsewhere = true;
        else if (e.data === 'who' && page.state === 'running') channel.postMessage('here');
      };
      channel.postMessage('who');
      setTimeout(() => {
        if (!elsewhere) {
          window.Module.wordlumeProfile = 'ours';
          start();
          return;
        }
        page.state = 'elsewhere';
        showMessage('Wordlume is open in another tab',
          'Wordlume is already open in another tab or window of this browser. Play there, or close it and try again.',
          [{ label: 'Try again', action: reload }]);
      }, 300);
      return;
    }
    start();  // no way to tell: as in a browser of long ago
  }

  // ---- loading the game -------------------------------------------------------------------------
  function setProgress(loaded, total) {
    const fill = $('loadingFill');
    if (total > 0) {
      fill.classList.remove('unknown');
      fill.style.width = Math.min(100, (100 * loaded) / total).toFixed(1) + '%';
      $('loadingText').textContent =
        'Loading the game… ' + (loaded / 1048576).toFixed(1) + ' of ' + (total / 1048576).toFixed(1) + ' MB';
    } else {
      fill.classList.add('unknown');
      $('loadingText').textContent = 'Loading the game… ' + (loaded / 1048576).toFixed(1) + ' MB';
    }
  }

  // The program's bytes with the bar following them (the size is known unless the server
  // compresses on the fly).
  async function fetchWithProgress(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
    const encoded = response.headers.get('content-encoding');
    const total = encoded && encoded !== 'identity' ? 0 : Number(response.headers.get('content-length')) || 0;
    if (!response.body || !response.body.getReader) {
      setProgress(0, 0);
      return new Uint8Array(await response.arrayBuffer());
    }
    const reader = response.body.getReader();
    const chunks = [];
    let loaded = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      loaded += value.length;
      setProgress(loaded, total);
    }
    const bytes = new Uint8Array(loaded);
    let at = 0;
    for (const c of chunks) { bytes.set(c, at); at += c.length; }
    return bytes;
  }

  function failed(title, text) {
    page.state = 'failed';
    releaseLock();
    showMessage(title, text, [{ label: 'Try again', action: reload }]);
  }

  function gameArguments() {
    const query = new URLSearchParams(window.location.search);
    const args = [];
    for (const name of OPTIONS) {
      const value = query.get(name);
      if (value !== null) args.push('--' + name, value);
    }
    return args;
  }

  function startGame() {
    page.state = 'loading';
    $('loading').hidden = false;
    setProgress(0, 0);
    const args = gameArguments();
    let pendingImport = null;
    try {
      pendingImport = window.sessionStorage.getItem(IMPORT_KEY);
      if (pendingImport !== null) window.sessionStorage.removeItem(IMPORT_KEY);
    } catch (e) { pendingImport = null; }
    if (pendingImport !== null) {
      page.importing = true;
      args.push('--import-prefs', '/import/backup.json');
    }
    const Module = window.Module;
    Object.assign(Module, {
      canvas,
      arguments: args,
      noExitRuntime: true,
      print: (line) => console.log(line),
      printErr: (line) => {
        console.warn(line);
        page.errors.push(String(line));
        if (page.errors.length > 50) page.errors.shift();
      },
      preRun: [() => {
        if (pendingImport === null) return;
        window.FS.mkdir('/import');
        window.FS.writeFile('/import/backup.json', pendingImport);
      }],
      instantiateWasm(imports, receive) {
        fetchWithProgress('wordlume.wasm')
          .then((bytes) => {
            $('loadingText').textContent = 'Starting…';
            return WebAssembly.instantiate(bytes, imports);
          })
          .then((result) => receive(result.instance, result.module))
          .catch((e) => failed('Wordlume could not be loaded',
            'The game could not be downloaded or started (' + (e && e.message ? e.message : e) + '). ' +
            'Check the connection and try again.'));
        return {};
      },
      onRuntimeInitialized() {
        // main() runs next and draws the first frame at the next display frame.
        requestAnimationFrame(() => requestAnimationFrame(() => {
          if (page.state !== 'loading') return;
          page.state = 'running';
          $('loading').hidden = true;
          showMenuButtonWithTheBoard();
          canvas.focus();
          if (page.importing) notice('Your progress was restored from the copy.');
          if (page.storageProblem)
            notice('This browser is not letting Wordlume keep your progress (' + page.storageProblem +
              '): you can play, but nothing is kept when the page closes.', 12);
        }));
      },
      onGameStopped(code) {
        page.state = 'stopped';
        $('pageMenuButton').hidden = true;
        releaseLock();
        if (page.importing && code === 2) {
          // The game's own words for each fault, as sentences.
          const why = page.errors.filter((l) => l.includes('--import-prefs'))
            .map((l) => l.replace(/^wordlume: --import-prefs: /, '').trim())
            .filter((l) => l && l !== 'nothing was imported')
            .map((l) => l.charAt(0).toUpperCase() + l.slice(1) + (/[.!?]$/.test(l) ? '' : '.'));
          showMessage('The copy could not be restored',
            (why.length ? why.join(' ') : 'The file is not a copy of Wordlume progress.') +
            ' Nothing was changed.', [{ label: 'Play', action: reload }]);
          return;
        }
        showMessage('Wordlume has ended', 'Your progress is kept. Start again whenever you like.',
          [{ label: 'Play again', action: reload }]);
      },
    });
    const script = document.createElement('script');
    script.src = 'wordlume.js';
    script.async = true;
    script.onerror = () => failed('Wordlume could not be loaded',
      'The game could not be downloaded. Check the connection and try again.');
    document.body.appendChild(script);
  }

  // The page's button comes with the board (on the game's loading screen it would cover the
  // credits in the corner it takes).
  function showMenuButtonWithTheBoard() {
    const look = () => {
      if (page.state !== 'running') return;
      const at = JSON.parse(call('wl_web_where', 'string', ['string'], ['btnHintUI']) || '{}');
      if (at.visible) $('pageMenuButton').hidden = false;
      else setTimeout(look, 300);
    };
    look();
  }

  // ---- while the game runs ----------------------------------------------------------------------
  const running = () => page.state === 'running' && window.Module && window.Module.ccall;
  function call(name, ret, types, args) {
    if (!running()) return null;
    return window.Module.ccall(name, ret, types, args);
  }

  // A hidden tab runs no frames: the game goes to the background at once (and saves), and
  // comes back when the tab shows again.
  document.addEventListener('visibilitychange', () => {
    call('wl_web_visibility', null, ['number'], [document.visibilityState === 'hidden' ? 1 : 0]);
  });
  window.addEventListener('pagehide', () => call('wl_web_visibility', null, ['number'], [1]));

  // Two fingers are a pinch: they go to the browser, which zooms, and not to the board (whose
  // touch handling would cancel them; one finger plays, as before).
  const pinch = (e) => { if (e.touches && e.touches.length > 1) e.stopPropagation(); };
  $('stage').addEventListener('touchstart', pinch, { capture: true });
  $('stage').addEventListener('touchmove', pinch, { capture: true });

  // Sound may start only after the player touched the page: the first tap wakes it.
  function resumeAudio() {
    const sdl = window.Module && window.Module.SDL2;
    const ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  for (const type of ['pointerdown', 'touchend', 'keydown']) document.addEventListener(type, resumeAudio, { capture: true });

  // ---- reminders ----------------------------------------------------------------------------------
  let reminderTimers = [];
  const MAX_DELAY = 2147483000;
  function showReminder(n) {
    if (!('Notification' in window) || Notification.permission !== 'granted') return;
    if (document.visibilityState !== 'hidden') return;   // the player is looking at the game
    const options = { body: n.text, icon: 'icons/icon-192.png', tag: 'wordlume-' + n.title, data: { intentData: n.intentData } };
    const viaWorker = navigator.serviceWorker && navigator.serviceWorker.controller
      ? navigator.serviceWorker.ready.then((reg) => reg.showNotification(n.title, options)) : Promise.reject();
    viaWorker.catch(() => {
      const shown = new Notification(n.title, options);
      shown.onclick = () => { window.focus(); reminderClicked(n.intentData); shown.close(); };
    });
  }
  function reminderClicked(intentData) {
    call('wl_web_notification_clicked', null, ['string'], [String(intentData || '')]);
  }
  const LATE_MS = 60000;   // a reminder that fell due a moment ago (a slow start) still shows
  function armReminder(n) {
    let due = n.fireMs;
    const now = Date.now();
    if (due < now - LATE_MS && n.repeatMs > 0) due += Math.ceil((now - LATE_MS - due) / n.repeatMs) * n.repeatMs;
    if (due < now - LATE_MS) return;
    const wait = Math.max(0, Math.min(due - now, MAX_DELAY));
    reminderTimers.push(setTimeout(() => {
      if (Date.now() + 1000 < due) { armReminder(n); return; }   // a long wait goes in steps
      showReminder(n);
      if (n.repeatMs > 0) armReminder(Object.assign({}, n, { fireMs: due + n.repeatMs }));
    }, wait));
  }
  window.Module = window.Module || {};
  window.Module.wordlumePage = {
    setNotifications(list) {
      reminderTimers.forEach(clearTimeout);
      reminderTimers = [];
      for (const n of list || []) armReminder(n);
    },
    onGameEvent() {},
  };
  if (navigator.serviceWorker) {
    navigator.serviceWorker.addEventListener('message', (e) => {
      if (e.data && e.data.type === 'notification') reminderClicked(e.data.intentData);
    });
  }

  // ---- the page's menu: export, import, reminders -----------------------------------------------
  function storageNote() {
    const note = $('storageNote');
    if (page.storageProblem) note.textContent = 'This browser is not keeping your progress. Save a copy to keep it.';
    else if (page.persisted) note.textContent = 'Your progress is kept in this browser, even when space runs low.';
    else note.textContent = 'Your progress is kept in this browser. Some browsers clear a site\'s data after weeks ' +
      'without a visit or when space runs low: save a copy now and then.';
    const remind = $('remindButton');
    if (!('Notification' in window)) {
      remind.disabled = true;
      remind.textContent = 'Reminders are not available here';
    } else if (Notification.permission === 'granted') {
      remind.disabled = true;
      remind.textContent = 'Reminders are on';
    } else if (Notification.permission === 'denied') {
      remind.disabled = true;
      remind.textContent = 'Reminders are blocked for this site';
    }
  }
  $('pageMenuButton').addEventListener('click', () => {
    storageNote();
    $('exportButton').disabled = !running();
    $('pageMenu').showModal();
  });
  $('closeMenuButton').addEventListener('click', () => { $('pageMenu').close(); canvas.focus(); });
  // Keys pressed in the menu, or on its button, are the page's: the game (listening on the window,
  // and turning keys' default actions off) does not get them, and Enter or Space press the button.
  for (const type of ['keydown', 'keyup', 'keypress']) {
    for (const id of ['pageMenu', 'pageMenuButton']) $(id).addEventListener(type, (e) => e.stopPropagation());
  }
  // Tab on the board moves the game's own focus between its buttons; anywhere else on the page
  // (after a click beside the board, or coming from the browser's bar) it is the browser's, and
  // reaches the page's button.
  window.addEventListener('keydown', (e) => {
    if (e.key === 'Tab' && document.activeElement !== canvas && !e.ctrlKey && !e.altKey && !e.metaKey) e.stopImmediatePropagation();
  }, { capture: true });
  $('exportButton').addEventListener('click', () => {
    const text = call('wl_web_export', 'string', [], []);
    if (!text) return;
    const day = new Date().toISOString().slice(0, 10);
    const url = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = 'wordlume-progress-' + day + '.json';
    document.body.appendChild(a);
    a.click();
    setTimeout(() => { URL.revokeObjectURL(url); a.remove(); }, 10000);
    $('pageMenu').close();
    notice('A copy of your progress was saved to your downloads.');
  });
  $('importButton').addEventListener('click', () => $('importFile').click());
  $('importFile').addEventListener('change', async () => {
    const file = $('importFile').files[0];
    $('importFile').value = '';
    if (!file) return;
    $('pageMenu').close();
    if (file.size > MAX_IMPORT_BYTES) {
      notice('That file is too large to be a copy of Wordlume progress.');
      return;
    }
    const text = await file.text();
    showMessage('Restore this copy?',
      'The progress in this browser is replaced by the copy "' + file.name + '". The game starts again with it.',
      [{ label: 'Restore', action: () => {
        try {
          window.sessionStorage.setItem(IMPORT_KEY, text);
        } catch (e) {
          hideMessage();
          notice('The copy could not be read in this browser (' + (e && e.name ? e.name : e) + ').');
          return;
        }
        reload();
      } },
      { label: 'Cancel', secondary: true, action: hideMessage }]);
  });
  $('remindButton').addEventListener('click', () => {
    if (!('Notification' in window)) return;
    Notification.requestPermission().then(() => storageNote());
  });

  // ---- for the browser tests: the automation interface, one command at a time ----------------
  window.wordlume = {
    command(line) {
      const text = call('wl_web_command', 'string', ['string'], [line]);
      return text ? JSON.parse(text) : { error: 'the game is not running' };
    },
    // Where a screen object's middle is in the page, in CSS pixels.
    where(name) {
      const text = call('wl_web_where', 'string', ['string'], [name]);
      const at = text ? JSON.parse(text) : { error: 'the game is not running' };
      if (at.error) return at;
      const r = canvas.getBoundingClientRect();
      const scale = Math.min(r.width / 720, r.height / 1280);
      return {
        x: r.left + (r.width - 720 * scale) / 2 + at.x * scale,
        y: r.top + (r.height - 1280 * scale) / 2 + at.y * scale,
        visible: at.visible,
      };
    },
  };

  // ---- start ------------------------------------------------------------------------------------
  if (!hasWebAssembly()) {
    page.state = 'failed';
    showMessage('This browser cannot run Wordlume',
      'Wordlume needs WebAssembly, which this browser does not have or has turned off. ' +
      'Try a current version of Firefox, Chrome, Edge or Safari.', []);
    return;
  }
  page.storageProblem = storageProblem();
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted().then((p) => p || navigator.storage.persist()).then((p) => { page.persisted = p; }, () => {});
  }
  const local = ['localhost', '127.0.0.1', '[::1]'].includes(window.location.hostname);
  if (navigator.serviceWorker && (window.location.protocol === 'https:' || local)) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('No offline copy: ' + e));
  }
  whenOnlyTab(startGame);
})();
