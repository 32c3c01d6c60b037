// The window of the page: its markup is written at build time from the
// layout table; this script binds its controls and its languages to the
// module and ticks every 300 ms like the desktop's Timer1, or at the
// interval of another speed, or draws the wave smoothly at every frame. The module
// computes and draws into lists: the calls go through the bridge
// (bridge.js), the lists onto canvases through the painter (painter.js), and
// the viewport fitter (fitter.js) places and scales the window.
'use strict';

(function () {
  // Each speed's step, ms: 300 at the window's own.
  const STEP_MS = JSON.parse(document.getElementById('PageState').textContent).stepMs;

  const form = document.getElementById('Form1');
  const info = document.getElementById('Info');
  const bar = document.getElementById('Bar');
  const state = window.varneloState;
  const bridge = window.varneloBridge;

  let layout = null;
  let painter = null;
  let fitter = null;
  let timer = null;
  let frameRequest = null;  // the next animation frame asked for, in smooth motion
  let started = false;    // the module's tick cycle is set up
  let fontPx = 0;         // the caption font's size, CSS pixels
  let sliders = [];       // in the order of the sliders' table
  let readoutBoxes = [];  // in the order the module delivers the texts
  const stats = {firstTickAt: null, ticks: 0, frames: 0, slowestTickMs: 0, lastTickMs: 0, spentMs: 0};
  const hooks = {afterTick: null};  // set by a script beside the window that follows the ticks

  // The hooks the module calls during a tick or a command.
  const page = {
    sliderPosition: (index) => sliders[index].valueAsNumber,
    moveSlider: (index, position) => {
      sliders[index].value = String(position);
      sayValue(index);
    },
    showInformation: () => { if (!info.open) info.showModal(); },
    endProgram: () => {
      // A page cannot always close itself: the animation stops and the last
      // picture stays, and the window closes where the browser lets it.
      stopLoops();
      state.set('ended', true);
      // Nothing but the notice answers until the page starts again.
      form.inert = true;
      for (const tool of bar.children) if (tool.id !== 'Notices') tool.inert = true;
      sayEnded();
      window.close();
    },
  };

  // Where the window stays after End, the page says that the program has
  // ended and how to start it again, in the page's language; the status
  // region tells a screen reader. Starting again is loading the page anew
  // at the setting shown, running.
  function sayEnded() {
    const restart = document.getElementById('Restart');
    if (!restart.hidden) return;
    const notices = bridge.endedNotices();
    const texts = notices[state.get('language')] || notices.it;
    document.getElementById('EndedText').textContent = texts.ended + ' ' + texts.restartHint;
    restart.textContent = texts.restart;
    restart.addEventListener('click', () => {
      const url = new URL(window.location.href);
      url.hash = bridge.setup(false);
      history.replaceState(history.state, '', url.href);
      window.location.reload();
    });
    restart.hidden = false;
    restart.focus();
  }

  // The decimal separator of the browser's language, as the desktop takes
  // its locale's.
  function decimalSeparator() {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    const decimal = parts.find((part) => part.type === 'decimal');
    return decimal ? decimal.value : '.';
  }

  function pixels(twips) {
    return twips / layout.twipsPerPixel;
  }

  // Page Up and Page Down move by the large change, as on the desktop.
  function stepLargely(slider, range) {
    slider.addEventListener('keydown', (event) => {
      const direction = {PageUp: 1, PageDown: -1}[event.key];
      if (!direction) return;
      event.preventDefault();
      const position = Math.min(range.maximum, Math.max(range.minimum,
        slider.valueAsNumber + direction * range.largeChange));
      if (position === slider.valueAsNumber) return;
      slider.value = String(position);
      slider.dispatchEvent(new Event('input', {bubbles: true}));
      slider.dispatchEvent(new Event('change', {bubbles: true}));
    });
  }

  // The window is in the page already, written at build time from the same
  // layout: the script binds the controls it finds.
  function build() {
    painter = window.varneloPainter(bridge, layout, () => stats.ticks + stats.frames > 0);
    const border = layout.surfaceBorder;
    for (const control of layout.controls) {
      const element = document.getElementById(control.name);
      if (control.kind === 'button') {
        element.addEventListener('click', () => {
          bridge.emptyStack();
          bridge.click(control.name);
        });
      } else if (control.kind === 'slider') {
        stepLargely(element, layout.sliders.find((slider) => slider.name === control.name));
      } else if (control.kind === 'surface') {
        painter.add({canvas: element,
                     width: pixels(control.width) - 2 * border, height: pixels(control.height) - 2 * border});
      }
    }
    sliders = layout.sliders.map((slider) => document.getElementById(slider.name));
    sliders.forEach((slider, index) => slider.addEventListener('input', () => sayValue(index)));
    readoutBoxes = layout.readoutBoxes.map((name) => document.getElementById(name));
    document.documentElement.dataset.layout = 'window';
    painter.setLook(state.get('profile'));
    fontPx = chooseFont();
    // Read while the style is fresh from choosing the font, not in a tick.
    painter.setFont(fontPx, getComputedStyle(form).fontFamily);
    fitter = window.varneloFitter({layout, painter, state, fontPx: () => fontPx, bridge});
  }

  // A slider's value as the physical quantity its box shows, with its unit.
  function sayValue(index) {
    if (!started) return;
    const text = bridge.sliderValueText(index, sliders[index].valueAsNumber);
    sliders[index].setAttribute('aria-valuetext', text);
  }

  // Languages. Every text comes from the module's table; Italian unless the
  // address (?lang=en) or an earlier choice in the bar says otherwise. The
  // font is chosen again for captions that changed, as the browser's metrics
  // may leave another language's captions a pixel short at the Italian size.
  let texts = null;  // the texts of the language shown, as the module gives them

  // A legend on a picture is written entry by entry, the entries set apart by
  // runs of spaces, so that a narrow column breaks its line between entries
  // and never inside one's number.
  function writeCaption(element, text) {
    if (!element.classList.contains('on-surface')) {
      element.textContent = text;
      return;
    }
    element.replaceChildren(...text.split(/( {2,})/).filter((part) => part !== '').map((part) => {
      if (part.startsWith('  ')) return document.createTextNode(part);
      const entry = document.createElement('span');
      entry.className = 'entry';
      entry.textContent = part;
      return entry;
    }));
  }
  for (const caption of document.querySelectorAll('#Form1 label.on-surface')) writeCaption(caption, caption.textContent);

  // Captions, buttons, legends, what a screen reader says and the information
  // message in the language; readouts keep their digits.
  function showLanguage(code) {
    const next = bridge.texts(code);
    if (!next) return;
    bridge.setLanguage(code);
    const shown = texts ? texts.controls : Object.fromEntries(layout.controls.map((control) => [control.name, control.text]));
    let captionsChanged = false;
    for (const [name, text] of Object.entries(next.controls)) {
      const element = document.getElementById(name);
      if (element.tagName === 'INPUT') {
        // A legend, or a box the first tick has not yet written.
        if (element.value === shown[name]) element.value = text;
      } else if (element.textContent !== text) {
        writeCaption(element, text);
        captionsChanged = true;
      }
    }
    if (captionsChanged) {
      fontPx = chooseFont();
      painter.setFont(fontPx);
      painter.paintAll();
    }
    for (const text of next.accessibleTexts) {
      const element = document.getElementById(text.control);
      element.setAttribute('aria-label', text.name);
      if (text.description) element.setAttribute('aria-description', text.description);
    }
    document.getElementById('InfoText').textContent = next.infoText;
    const choice = document.getElementById('Language');
    if (choice) choice.value = next.code;
    texts = next;
    if (started) {
      sliders.forEach((_, index) => sayValue(index));
      painter.forget();
      painter.describe();
    }
  }

  // The language control in the page's bar, outside the window, named in
  // both languages so that a reader of either finds it.
  function makeLanguageControl() {
    const label = document.createElement('label');
    label.htmlFor = 'Language';
    const choice = document.createElement('select');
    choice.id = 'Language';
    const both = bridge.texts('it');
    label.textContent = both.languageControl;
    for (const language of both.languages) {
      const option = document.createElement('option');
      option.value = language.code;
      option.textContent = language.name;
      option.lang = language.code;
      choice.append(option);
    }
    choice.addEventListener('change', () => state.set('language', choice.value));
    bar.append(label, choice);
  }

  // The largest size up to 8 pt at which every caption fits its control, as
  // the desktop chooses its font.
  function chooseFont() {
    const captions = [...form.querySelectorAll('label, button')];
    const fits = () => captions.every((element) =>
      element.scrollWidth <= element.clientWidth && element.scrollHeight <= element.clientHeight);
    const largest = 8 * 96 / 72;
    for (let size = largest; size > 6; size = Math.ceil(size) - 1) {
      form.style.setProperty('--window-font', size + 'px');
      if (fits()) return size;
    }
    form.style.setProperty('--window-font', '6px');
    return 6;
  }

  // The pictures in another profile's colours and strokes.
  function showProfile(code) {
    painter.setLook(code);
    bridge.setProfile(code);
    painter.paintAll();
  }

  // For this visit, not remembered; false for a code that names none.
  function setProfile(code) {
    return state.set('profile', code, {remember: false});
  }

  // A box whose text stays the same is left alone. A box shows what fits at
  // the window's font, as the desktop's does; the whole value is its value
  // (read out, and scrolled through once focused) and its tooltip.
  function showReadouts() {
    const texts = bridge.readouts();
    readoutBoxes.forEach((box, index) => {
      if (box.title === texts[index]) return;
      box.value = texts[index];
      box.title = texts[index];
    });
  }

  // How the wave moves. Stepped, the timer ticks at the speed's interval;
  // smooth, each animation frame draws the moment the module's playback
  // clock stands at. Paused or ended, neither runs; a change of motion or
  // speed goes on from where the wave stands.
  const smooth = () => state.get('motion') === 'smooth';

  function stopLoops() {
    clearInterval(timer);
    timer = null;
    if (frameRequest !== null) cancelAnimationFrame(frameRequest);
    frameRequest = null;
  }

  function startLoop() {
    if (state.get('paused') || state.get('ended')) return;
    if (smooth()) {
      if (frameRequest === null) frameRequest = requestAnimationFrame(Frame);
    } else if (timer === null) {
      timer = setInterval(Timer1_Timer, STEP_MS[state.get('speed')]);
    }
  }

  // Paused, the timer or the frames stand still; they run again on resuming.
  // A smooth wave stops at the moment of the pause, which is drawn, so that
  // what shows is where the clock stands.
  function followPause(paused) {
    if (started) bridge.setRunning(!paused, performance.now());
    if (!paused) {
      startLoop();
      return;
    }
    const drawing = frameRequest !== null;
    stopLoops();
    if (!drawing || !started || stats.frames === 0) return;
    bridge.emptyStack();
    bridge.frame(performance.now());
    repaint();
  }

  function followMotion() {
    stopLoops();
    if (started && smooth()) bridge.resumeSmooth(performance.now());
    startLoop();
  }

  // The time readout shows the speed; paused, the picture shown is drawn
  // again with it.
  function followSpeed(code) {
    if (!started) return;
    bridge.setSpeed(code, performance.now());
    if (timer !== null) {
      clearInterval(timer);
      timer = null;
      startLoop();
    }
    if (!state.get('paused') || stats.ticks + stats.frames === 0) return;
    bridge.emptyStack();
    if (smooth()) bridge.frame(performance.now());
    else bridge.drawAgain();
    repaint();
  }

  // For the tools beside the window: a tick the module ran outside the timer is painted.
  function repaint() {
    showReadouts();
    painter.paintAll();
    painter.describe();
  }

  function Timer1_Timer() {
    // The timer runs from the moment the window shows; the ticks it would
    // make before the module's tick cycle is set up are let pass.
    if (!started) return;
    const begun = performance.now();
    bridge.emptyStack();
    bridge.tick();
    stats.ticks += 1;
    shown(begun);
    if (hooks.afterTick) hooks.afterTick();
  }

  // A frame of smooth motion; a host page that follows the ticks hears of
  // each new tick counter, not of every frame.
  function Frame() {
    frameRequest = null;
    if (!smooth() || state.get('paused') || state.get('ended')) return;
    frameRequest = requestAnimationFrame(Frame);
    if (!started) return;
    const begun = performance.now();
    bridge.emptyStack();
    const counter = bridge.tickCounter();
    bridge.frame(begun);
    stats.frames += 1;
    shown(begun, true);
    if (hooks.afterTick && bridge.tickCounter() !== counter) hooks.afterTick();
  }

  function shown(begun, frame = false) {
    showReadouts();
    painter.paintAll(frame);
    painter.describe();
    const spent = performance.now() - begun;
    stats.lastTickMs = spent;
    stats.spentMs += spent;
    stats.slowestTickMs = Math.max(stats.slowestTickMs, spent);
    if (stats.firstTickAt === null) {
      stats.firstTickAt = performance.now();
      performance.mark('varnelo-first-tick');
    }
  }

  // The window's markup is on the screen before any script runs, so its
  // timer starts with this script, the window's, as Timer1 starts with the
  // window it is in. The module is made as soon as its script, the
  // page's last, has run.
  startLoop();
  bridge.load(page, setUp);

  function setUp() {
    layout = bridge.layout();
    build();
    bridge.setProfile(painter.look().code);
    makeLanguageControl();
    showLanguage(state.get('language'));
    state.subscribe('language', showLanguage);
    state.subscribe('profile', showProfile);
    state.subscribe('paused', followPause);
    state.subscribe('motion', followMotion);
    state.subscribe('speed', followSpeed);
    fitter.watch();
    document.getElementById('Picture1').focus();
    performance.mark('varnelo-ready');
    document.documentElement.dataset.shown = '';
    // The browser's number formats load on first use, which takes a while:
    // the window shows first, and the tick cycle is set up before the first
    // tick is due.
    setTimeout(() => {
      const separator = decimalSeparator();
      bridge.start(separator);
      started = true;
      bridge.setSpeed(state.get('speed'), performance.now());
      bridge.setRunning(!state.get('paused'), performance.now());
      sliders.forEach((_, index) => sayValue(index));
      // For the tests and the benchmark: the module, the tick and its timings.
      window.varnelo = {module: bridge.module(), layout, stats, tick: Timer1_Timer, decimalSeparator: separator,
                        repaint, fit: fitter.fit, hooks, addPictures: painter.addPictures, setAside: fitter.setAside, setAtRight: fitter.setAtRight,
                        fontPx: () => fontPx, setProfile, arrangement: fitter.arrangement, paintCopy: painter.paintCopy,
                        frame: Frame};
      document.dispatchEvent(new Event('varnelo-ready'));
      document.documentElement.dataset.ready = '';
    }, 0);
  }
})();
