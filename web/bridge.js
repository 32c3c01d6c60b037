// The module's bridge: makes the WebAssembly module as soon as its script,
// the page's last, has run, and makes the window's calls into it. The module
// computes and draws into lists; it calls the page back through the hooks
// handed to load().
'use strict';

window.varneloBridge = (function () {
  const CHOICES = ['auto', 'window', 'compact'];  // the codes of form::ArrangementChoice, in its order
  let module = null;
  let hooks = null;
  let loaded = null;
  let creating = false;
  let stackBase = 0;
  const textsByCode = new Map();  // each language's texts, asked of the module once

  const text = (pointer) => module.UTF8ToString(pointer);

  // hooks: what the module calls during a tick or a command; whenLoaded(bridge)
  // once the module is made.
  function load(pageHooks, whenLoaded) {
    hooks = pageHooks;
    loaded = whenLoaded;
    if (typeof createVarnelo === 'function') {
      start();
    } else {
      document.addEventListener('load', whenModuleScriptRan, true);
      // Written inline, as in the page of one file, a script fires no load.
      document.addEventListener('DOMContentLoaded', whenModuleScriptRan);
    }
  }

  function whenModuleScriptRan(event) {
    if (event.target.tagName === 'SCRIPT' || event.type === 'DOMContentLoaded') start();
  }

  function start() {
    if (creating || typeof createVarnelo !== 'function') return;
    creating = true;
    document.removeEventListener('load', whenModuleScriptRan, true);
    document.removeEventListener('DOMContentLoaded', whenModuleScriptRan);
    createVarnelo({page: hooks}).then((instance) => {
      module = instance;
      stackBase = module.stackSave();
      loaded(bridge);
    });
  }

  // Between events no call into the module is under way, so its stack is
  // empty: a console call that threw halfway may have left it lower.
  function emptyStack() {
    if (module.stackSave() !== stackBase) module.stackRestore(stackBase);
  }

  // Every text of the window in a language; null for a code that names none.
  function texts(code) {
    // A code is a few letters; anything longer is no code.
    if (code.length > 8) return null;
    if (!textsByCode.has(code)) {
      const json = text(module.ccall('varnelo_texts', 'number', ['string'], [code]));
      textsByCode.set(code, json ? JSON.parse(json) : null);
    }
    return textsByCode.get(code);
  }

  // What a picture shows: its lines (x1, y1, x2, y2, colour), its text and,
  // on the pictures that place words, those words.
  function picture(index, placesWords) {
    const count = module._varnelo_line_count(index);
    const first = module._varnelo_lines(index) / Float64Array.BYTES_PER_ELEMENT;
    return {lines: count > 0 ? module.HEAPF64.subarray(first, first + 5 * count) : new Float64Array(0),
            text: text(module._varnelo_text(index)),
            words: placesWords ? text(module._varnelo_placed_texts(index)) : ''};
  }

  const bridge = {
    load,
    module: () => module,
    emptyStack,
    texts,
    picture,
    layout: () => JSON.parse(text(module._varnelo_layout())),
    start: (separator) => module.ccall('varnelo_start', null, ['string'], [separator]),
    tick: () => module._varnelo_tick(),
    click: (name) => module.ccall('varnelo_click', 'number', ['string'], [name]),
    sliderValueText: (index, position) => text(module._varnelo_slider_value_text(index, position)),
    description: (index) => text(module._varnelo_description(index)),
    // The module's number for the named picture of either window; -1 for none.
    surfaceIndex: (name) => module.ccall('varnelo_surface_index', 'number', ['string'], [name]),
    readouts: () => text(module._varnelo_readouts()).split('\n'),
    endedNotices: () => JSON.parse(text(module._varnelo_ended_notices())),
    setup: (paused) => text(module._varnelo_setup(paused ? 1 : 0)),
    setLanguage: (code) => module.ccall('varnelo_set_language', 'number', ['string'], [code]),
    setProfile: (code) => module.ccall('varnelo_set_profile', 'number', ['string'], [code]),
    tickCounter: () => module._varnelo_tick_counter(),
    drawAgain: () => module._varnelo_draw_again(),
    // Motion and speed, at `now` of performance.now(): the module keeps the clock.
    setSpeed: (code, now) => module.ccall('varnelo_set_speed', 'number', ['string', 'number'], [code, now]),
    setRunning: (running, now) => module._varnelo_set_running(running ? 1 : 0, now),
    resumeSmooth: (now) => module._varnelo_resume_smooth(now),
    frame: (now) => module._varnelo_frame(now),
    // Where the window and the analysis panel go in a room of CSS pixels, as
    // form::fitToRoom decides: {arrangement, windowScale, side, panelScale}.
    fit: (room, textPixels, choice, analysisOpen) => JSON.parse(text(module._varnelo_fit(
      room.width, room.height, textPixels, CHOICES.indexOf(choice), analysisOpen ? 1 : 0))),
  };
  return bridge;
})();
