// The page handed out: full screen from the bar or the key F, and the page
// inside another one. In a frame the host page drives the window with
// messages (docs/embedding.md), each checked as the address's setup is:
// a message of an unknown type, from anyone but the host, or with a field
// of the wrong kind changes nothing. With ?embed the bar leaves out the
// tools that only make sense on the page's own address.
'use strict';

(function () {
  const bar = document.getElementById('Bar');
  const state = window.varneloState;
  const host = window.parent !== window ? window.parent : null;
  const embedded = new URLSearchParams(window.location.search).has('embed');
  // Longer than any language's code, far shorter than anything that could hurt.
  const MAX_CODE_CHARS = 8;
  // A setup is read no further than the address's is.
  const MAX_SETUP_CHARS = 4097;
  // Messages wait their turn and are taken a few milliseconds' worth at a
  // time, so that a flood of them leaves the timer and the reader theirs;
  // past this many waiting the oldest go, as the latest say what is wanted now.
  const SLICE_MS = 8;
  const MAX_WAITING = 2000;
  const TOOLS_OUTSIDE_A_FRAME = ['Bar-copyLink'];

  let varnelo = null;
  let ready = false;
  let ticksWanted = false;
  let lastSetup = null;
  let fullScreenButton = null;

  function send(message) {
    if (host) host.postMessage(message, '*');
  }

  // A language for this visit and the next, as chosen in the bar.
  function chooseLanguage(code) {
    if (!state.codes('language').includes(code)) state.warn('noLanguage', {value: state.excerpt(code)});
    else if (code !== state.get('language')) state.set('language', code);
  }

  // Each type with the one field it reads and that field's kind.
  const MESSAGES = {
    setup: {field: 'text', kind: 'string', cut: MAX_SETUP_CHARS, run: (text) => varnelo.teacher.applySetup(text, {fromHost: true})},
    pause: {run: () => varnelo.teacher.setPaused(true)},
    resume: {run: () => varnelo.teacher.setPaused(false)},
    step: {run: () => varnelo.teacher.step()},
    language: {field: 'code', kind: 'string', bound: MAX_CODE_CHARS, run: chooseLanguage},
    analysis: {field: 'open', kind: 'boolean', run: (open) => window.varneloAnalysis?.setOpen?.(open)},
    ticks: {field: 'on', kind: 'boolean', run: (on) => { ticksWanted = on; }},
  };

  function ended() {
    return state.get('ended');
  }

  const waiting = [];
  let taken = 0;          // of waiting, those already run
  let dropped = 0;        // since the queue was last empty
  let draining = false;

  function drain() {
    const begun = performance.now();
    try {
      while (taken < waiting.length && performance.now() - begun < SLICE_MS) {
        const [message, value] = waiting[taken];
        waiting[taken++] = null;
        // After End messages are as inert as keys, also those already waiting.
        if (!ended()) message.run(value);
      }
    } finally {
      // A message that threw leaves the rest to be taken.
      if (taken < waiting.length) {
        if (taken >= MAX_WAITING) {
          waiting.splice(0, taken);
          taken = 0;
        }
        setTimeout(drain, 0);
      } else {
        waiting.length = 0;
        taken = 0;
        dropped = 0;
        draining = false;
      }
    }
  }

  function enqueue(message, value) {
    if (waiting.length - taken >= MAX_WAITING) {
      waiting[taken++] = null;
      if (dropped++ === 0) state.warn('tooManyWaiting', {count: MAX_WAITING});
    }
    waiting.push([message, value]);
    if (!draining) {
      draining = true;
      setTimeout(drain, 0);
    }
  }

  function receive(event) {
    if (!host || event.source !== host) return;
    const data = event.data;
    if (typeof data !== 'object' || data === null || Array.isArray(data)) return;
    const type = data.type;
    if (typeof type !== 'string' || !Object.hasOwn(MESSAGES, type)) return;
    if (ended()) return;
    if (!ready) {
      state.warn('beforeReady', {type});
      return;
    }
    const message = MESSAGES[type];
    if (!message.field) {
      enqueue(message);
      return;
    }
    const value = data[message.field];
    if (typeof value !== message.kind) {
      state.warn('wrongField', {type, field: message.field, kind: message.kind});
      return;
    }
    if (message.bound && value.length > message.bound) {
      state.warn('fieldTooLong', {type, field: message.field, bound: message.bound});
      return;
    }
    enqueue(message, message.cut ? value.slice(0, message.cut) : value);
  }

  function setupChanged(event) {
    if (!ready || event.detail === lastSetup) return;
    lastSetup = event.detail;
    send({type: 'setup', text: lastSetup});
  }

  function afterTick() {
    if (ticksWanted) send({type: 'tick', counter: varnelo.module._varnelo_tick_counter()});
  }

  // Full screen: the whole page, bar and all, and back; the window refits
  // to the screen it then has.
  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }

  function nameFullScreen() {
    if (!fullScreenButton) return;
    const texts = JSON.parse(varnelo.module.UTF8ToString(
      varnelo.module._varnelo_teacher_texts(state.get('language') === 'en' ? 1 : 0)));
    const on = document.fullscreenElement !== null;
    const text = texts[on ? 'exitFullScreen' : 'fullScreen'];
    fullScreenButton.textContent = text;
    fullScreenButton.title = `${text} (F)`;
    fullScreenButton.setAttribute('aria-pressed', String(on));
  }

  function makeFullScreenButton() {
    // A frame without allowfullscreen, or a browser without the API.
    if (!document.fullscreenEnabled) return;
    fullScreenButton = document.createElement('button');
    fullScreenButton.type = 'button';
    fullScreenButton.id = 'Bar-fullScreen';
    fullScreenButton.setAttribute('aria-keyshortcuts', 'F');
    fullScreenButton.addEventListener('click', toggleFullScreen);
    bar.append(fullScreenButton);
    nameFullScreen();
    document.addEventListener('fullscreenchange', () => {
      nameFullScreen();
      varnelo.fit();
    });
    state.subscribe('language', nameFullScreen);
    document.addEventListener('keydown', (event) => {
      if (event.ctrlKey || event.altKey || event.metaKey || event.repeat) return;
      if (event.key.toUpperCase() !== 'F' || document.querySelector('dialog[open]')) return;
      event.preventDefault();
      toggleFullScreen();
    });
  }

  // Heard after the tools' script has set the bar up, which listens first.
  document.addEventListener('varnelo-ready', () => {
    varnelo = window.varnelo;
    makeFullScreenButton();
    if (embedded) {
      for (const id of TOOLS_OUTSIDE_A_FRAME) document.getElementById(id).hidden = true;
    }
    if (!host) return;
    varnelo.hooks.afterTick = afterTick;
    ready = true;
    send({type: 'ready'});
    setupChanged({detail: varnelo.teacher.setupText()});
  }, {once: true});
  document.addEventListener('varnelo-setup', setupChanged);
  // What the student answered, for the host page alone.
  document.addEventListener('varnelo-answer', (event) => { if (ready) send({type: 'answer', ...event.detail}); });
  window.addEventListener('message', receive);
})();
