// The window of the page: its markup is written at build time from the
// layout table; this script binds it to the module and ticks every 300 ms
// like the desktop's Timer1. The module computes and draws into lists; this
// script only binds controls and paints canvases.
'use strict';

(function () {
  const TICK_INTERVAL_MS = 300;

  const form = document.getElementById('Form1');
  const screen = document.getElementById('Screen');
  const info = document.getElementById('Info');
  const bar = document.getElementById('Bar');
  const layoutChoice = document.getElementById('LayoutChoice');
  const state = window.varneloState;

  let module = null;
  let layout = null;
  let timer = null;
  let started = false;    // the module's tick cycle is set up
  let scale = 1;          // the whole window's scale in the window arrangement
  let fontPx = 0;         // the caption font's size, CSS pixels
  let sliders = [];       // in the order of the sliders' table
  let readoutBoxes = [];  // in the order the module delivers the texts
  const TIME_READOUT = 'Picture2';
  let surfaces = [];      // {canvas, background, description, ratio}, in the order of the module's draw lists
  let aside = null;       // a panel beside the window: how much room it takes, and its placing
  let look = null;        // the profile the window's pictures are painted in, from the layout's profiles
  let surfaceFont = '';   // the font family the pictures print in, read once
  const stats = {firstTickAt: null, ticks: 0, slowestTickMs: 0, lastTickMs: 0, spentMs: 0};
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
      clearInterval(timer);
      timer = null;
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
    const notices = JSON.parse(module.UTF8ToString(module._varnelo_ended_notices()));
    const texts = notices[state.get('language')] || notices.it;
    document.getElementById('EndedText').textContent = texts.ended + ' ' + texts.restartHint;
    restart.textContent = texts.restart;
    restart.addEventListener('click', () => {
      const url = new URL(window.location.href);
      url.hash = module.UTF8ToString(module._varnelo_setup(0));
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
    const border = layout.surfaceBorder;
    for (const control of layout.controls) {
      const element = document.getElementById(control.name);
      if (control.kind === 'button') {
        element.addEventListener('click', () => {
          emptyModuleStack();
          module.ccall('varnelo_click', 'number', ['string'], [control.name]);
        });
      } else if (control.kind === 'slider') {
        stepLargely(element, layout.sliders.find((slider) => slider.name === control.name));
      } else if (control.kind === 'surface') {
        surfaces.push({canvas: element, ratio: 1,
                       width: pixels(control.width) - 2 * border, height: pixels(control.height) - 2 * border});
      }
    }
    sliders = layout.sliders.map((slider) => document.getElementById(slider.name));
    sliders.forEach((slider, index) => slider.addEventListener('input', () => sayValue(index)));
    readoutBoxes = layout.readoutBoxes.map((name) => document.getElementById(name));
    document.documentElement.dataset.layout = 'window';
    look = lookOf(state.get('profile')) || layout.profiles[0];
    fontPx = chooseFont();
    // Read while the style is fresh from choosing the font, not in a tick.
    surfaceFont = getComputedStyle(form).fontFamily;
    makeBar();
  }

  // A slider's value as the physical quantity its box shows, with its unit.
  function sayValue(index) {
    if (!started) return;
    const text = module.UTF8ToString(module._varnelo_slider_value_text(index, sliders[index].valueAsNumber));
    sliders[index].setAttribute('aria-valuetext', text);
  }

  // A picture's description changes when what it shows does, not at every tick.
  function describePictures() {
    surfaces.forEach((surface, index) => {
      if (surface.hidden) return;
      const description = module.UTF8ToString(module._varnelo_description(index));
      if (!description || description === surface.description) return;
      surface.description = description;
      surface.canvas.setAttribute('aria-description', description);
    });
  }

  // Languages. Every text comes from the module's table; Italian unless the
  // address (?lang=en) or an earlier choice in the bar says otherwise. The
  // font is chosen again for captions that changed, as the browser's metrics
  // may leave another language's captions a pixel short at the Italian size.
  let texts = null;  // the texts of the language shown, as the module gives them

  const textsByCode = new Map();  // each language's texts, asked of the module once

  function textsOf(code) {
    // A code is a few letters; an address may hold anything, of any length.
    if (code.length > 8) return null;
    if (!textsByCode.has(code)) {
      const json = module.UTF8ToString(module.ccall('varnelo_texts', 'number', ['string'], [code]));
      textsByCode.set(code, json ? JSON.parse(json) : null);
    }
    return textsByCode.get(code);
  }

  // Captions, buttons, legends, what a screen reader says and the information
  // message in the language; readouts keep their digits.
  function showLanguage(code) {
    const next = textsOf(code);
    if (!next) return;
    module.ccall('varnelo_set_language', 'number', ['string'], [code]);
    const shown = texts ? texts.controls : Object.fromEntries(layout.controls.map((control) => [control.name, control.text]));
    let captionsChanged = false;
    for (const [name, text] of Object.entries(next.controls)) {
      const element = document.getElementById(name);
      if (element.tagName === 'INPUT') {
        // A legend, or a box the first tick has not yet written.
        if (element.value === shown[name]) element.value = text;
      } else if (element.textContent !== text) {
        element.textContent = text;
        captionsChanged = true;
      }
    }
    if (captionsChanged) {
      fontPx = chooseFont();
      paintSurfaces();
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
    if (layoutChoice.options.length > 0) nameBar();
    if (started) {
      sliders.forEach((_, index) => sayValue(index));
      for (const surface of surfaces) surface.description = undefined;
      describePictures();
    }
  }

  // The language control in the page's bar, outside the window, named in
  // both languages so that a reader of either finds it.
  function makeLanguageControl() {
    const label = document.createElement('label');
    label.htmlFor = 'Language';
    const choice = document.createElement('select');
    choice.id = 'Language';
    const both = textsOf('it');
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

  // The whole window scales to fill the viewport below the bar, up as well as
  // down, while its text stays readable; below that the compact column shows.
  const READABLE_PX = 12;
  const ARRANGEMENTS = ['auto', 'window', 'compact'];
  let choice = 'auto';
  let shownArrangement = 'window';  // what the choice and the viewport show

  function fitToViewport() {
    const root = document.documentElement;
    const width = pixels(layout.width);
    const height = pixels(layout.height);
    root.dataset.layout = 'window';
    root.style.setProperty('--bar-height', bar.offsetHeight + 'px');
    scale = Math.min(window.innerWidth / width, (window.innerHeight - bar.offsetHeight) / height);
    if (!(scale > 0)) scale = 1 / width;
    const arrangement = choice === 'auto' ? (fontPx * scale >= READABLE_PX ? 'window' : 'compact') : choice;
    root.dataset.layout = arrangement;
    shownArrangement = arrangement;
    if (arrangement === 'window' && aside) scale = aside.windowScale(width, height, scale);
    if (arrangement === 'window') {
      form.style.transform = `scale(${scale})`;
      screen.style.width = (width * scale) + 'px';
      screen.style.height = (height * scale) + 'px';
    } else {
      form.style.transform = '';
      screen.style.width = '';
      screen.style.height = '';
    }
    if (aside) aside.place(arrangement, scale);
    // One canvas pixel per device pixel at the size the canvas is shown.
    for (const surface of surfaces) {
      const shown = arrangement === 'window' ? surface.scale || scale : insideWidth(surface.canvas) / surface.width;
      surface.ratio = window.devicePixelRatio * (shown > 0 ? shown : 1);
    }
    paintSurfaces();
  }

  function insideWidth(canvas) {
    const style = getComputedStyle(canvas);
    return canvas.getBoundingClientRect().width - parseFloat(style.borderLeftWidth) - parseFloat(style.borderRightWidth);
  }

  // The bar outside the window: the arrangement's choice, named in the
  // page's language.
  function makeBar() {
    for (const value of ARRANGEMENTS) {
      const option = document.createElement('option');
      option.value = value;
      layoutChoice.append(option);
    }
    nameBar();
    // The reader's choice: the address's ?layout= for this visit, else the one
    // kept from the last choice made in the bar, else the viewport decides.
    choice = state.get('layout');
    layoutChoice.value = choice;
    layoutChoice.addEventListener('change', () => state.set('layout', layoutChoice.value));
    state.subscribe('layout', (value) => {
      choice = value;
      layoutChoice.value = value;
      fitToViewport();
    });
  }

  function nameBar() {
    const language = state.get('language') === 'en' ? 'en' : 'it';
    const text = Object.fromEntries(layout.barTexts.map((row) => [row.key, row[language]]));
    bar.setAttribute('aria-label', text.bar);
    document.getElementById('Heading').textContent = text.heading;
    document.getElementById('LayoutCaption').textContent = text.layout;
    for (const option of layoutChoice.options) option.textContent = text[option.value];
  }


  // Printed, the page is the window with its readouts, on one sheet.
  function watchPrinting() {
    let before = null;
    window.addEventListener('beforeprint', () => {
      before = choice;
      choice = 'window';
      fitToViewport();
    });
    window.addEventListener('afterprint', () => {
      if (before === null) return;
      choice = before;
      before = null;
      fitToViewport();
    });
  }

  // Repaints on a change of the device pixel ratio (zoom, another screen).
  function watchPixelRatio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    query.addEventListener('change', () => { fitToViewport(); watchPixelRatio(); }, {once: true});
  }

  // What a picture shows: its lines (x1, y1, x2, y2, colour), its text and,
  // on the pictures that place words, those words.
  function pictureOf(index, placesWords) {
    const count = module._varnelo_line_count(index);
    const first = module._varnelo_lines(index) / Float64Array.BYTES_PER_ELEMENT;
    return {lines: count > 0 ? module.HEAPF64.subarray(first, first + 5 * count) : new Float64Array(0),
            text: module.UTF8ToString(module._varnelo_text(index)),
            words: placesWords ? module.UTF8ToString(module._varnelo_placed_texts(index)) : ''};
  }

  // The last picture painted on a surface is kept, so that a tick that draws
  // the same again leaves the canvas, and the browser's compositing, alone.
  function samePicture(surface, picture, size) {
    if (surface.size !== size || surface.text !== picture.text || surface.words !== picture.words) return false;
    const kept = surface.lines;
    const lines = picture.lines;
    if (!kept || kept.count !== lines.length) return false;
    for (let i = 0; i < lines.length; ++i) if (kept.values[i] !== lines[i]) return false;
    return true;
  }

  function keepPicture(surface, picture, size) {
    const lines = picture.lines;
    if (!surface.lines || surface.lines.values.length < lines.length)
      surface.lines = {values: new Float64Array(Math.max(64, 2 * lines.length)), count: 0};
    surface.lines.values.set(lines);
    surface.lines.count = lines.length;
    surface.text = picture.text;
    surface.words = picture.words;
    surface.size = size;
  }

  // The pictures in the profile's colours: the window's from the layout's
  // profiles, a panel's from its own table.
  function backgroundOf(index) {
    const surface = surfaces[index];
    return look.surfaces[index] || (surface.backgrounds && surface.backgrounds[look.code]) || surface.background;
  }

  function lookOf(code) {
    return layout.profiles.find((profile) => profile.code === code);
  }

  // The pictures in another profile's colours and strokes.
  function showProfile(code) {
    look = lookOf(code);
    module.ccall('varnelo_set_profile', 'number', ['string'], [code]);
    paintSurfaces();
  }

  // For this visit, not remembered; false for a code that names none.
  function setProfile(code) {
    return state.set('profile', code, {remember: false});
  }

  // One canvas pixel per device pixel; lines one CSS pixel wide, and never
  // thinner than the profile's thinnest stroke. The canvas's context is made
  // when it is first painted.
  function paintSurface(index) {
    const surface = surfaces[index];
    const ratio = surface.ratio;
    const width = Math.max(1, Math.round(surface.width * ratio));
    const height = Math.max(1, Math.round(surface.height * ratio));
    const picture = pictureOf(index, surface.placesWords);
    const size = `${width} ${height} ${ratio} ${fontPx} ${look.code}`;
    if (samePicture(surface, picture, size)) return;
    keepPicture(surface, picture, size);
    const canvas = surface.canvas;
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    if (!surface.context) surface.context = canvas.getContext('2d', {alpha: false});
    const context = surface.context;
    context.fillStyle = backgroundOf(index);
    context.fillRect(0, 0, width, height);

    const lines = picture.lines;
    if (lines.length > 0) {
      const lineWidth = Math.max(look.thinnestStroke, Math.round(ratio));
      // An odd width is centred on a pixel, an even one on a pixel edge.
      const centre = (lineWidth % 2) / 2;
      const toPixels = ratio / layout.twipsPerPixel;
      const at = (twips) => Math.floor(twips * toPixels) + centre;
      context.lineWidth = lineWidth;
      context.lineCap = 'square';
      let colour = -1;
      context.beginPath();
      for (let i = 0; i < lines.length; i += 5) {
        if (lines[i + 4] !== colour) {
          context.stroke();
          colour = lines[i + 4];
          context.strokeStyle = '#' + colour.toString(16).padStart(6, '0');
          context.beginPath();
        }
        context.moveTo(at(lines[i]), at(lines[i + 1]));
        context.lineTo(at(lines[i + 2]), at(lines[i + 3]));
      }
      context.stroke();
    }

    const text = picture.text;
    if (text) {
      context.fillStyle = look.textColour;
      context.font = `${fontPx * ratio}px ${surfaceFont}`;
      context.textBaseline = 'top';
      const lineHeight = Math.round(fontPx * 1.2 * ratio);
      text.split('\n').slice(0, -1).forEach((line, row) => context.fillText(line, 0, row * lineHeight));
    }
    if (picture.words) placeWords(context, picture.words, ratio);
    if (canvas.id === TIME_READOUT) sayTime(canvas, text.trim());
  }

  // Words at their places, one a line: x and y of the anchor in twips, the
  // colour as 0xRRGGBB, the anchor (0 left, 1 centre, 2 right end) and the
  // words, separated by tabs; the anchor point is the words' top.
  const ALIGN = ['left', 'center', 'right'];
  function placeWords(context, words, ratio) {
    context.font = `${fontPx * ratio}px ${surfaceFont}`;
    context.textBaseline = 'top';
    const toPixels = ratio / layout.twipsPerPixel;
    for (const line of words.split('\n')) {
      const [x, y, colour, anchor, ...text] = line.split('\t');
      if (text.length === 0) continue;
      context.fillStyle = '#' + Number(colour).toString(16).padStart(6, '0');
      context.textAlign = ALIGN[anchor] || 'left';
      context.fillText(text.join('\t'), Math.round(x * toPixels), Math.round(y * toPixels));
    }
    context.textAlign = 'left';
  }

  // The time readout's content is the time it shows: one text node, rewritten.
  function sayTime(canvas, time) {
    if (!canvas.firstChild) canvas.append('');
    if (canvas.firstChild.data !== time) canvas.firstChild.data = time;
  }

  function paintSurfaces() {
    // Until the first tick the pictures are empty: their colour shows
    // without a canvas context.
    if (stats.ticks === 0) {
      surfaces.forEach((surface, index) => { surface.canvas.style.background = backgroundOf(index); });
      return;
    }
    surfaces.forEach((surface, index) => { if (!surface.hidden) paintSurface(index); });
  }

  // Pictures of a panel beside the window, painted and described as the
  // window's own while not hidden; they follow the window's in the module's
  // list of draw lists. Each is {canvas, background, width, height} in CSS
  // pixels at scale 1, with placesWords where its view places words.
  function addPictures(pictures) {
    const added = pictures.map((picture) => ({ratio: 1, hidden: true, ...picture}));
    surfaces.push(...added);
    return added;
  }

  // The panel's hooks: windowScale(width, height, scale) gives the window's
  // scale beside the panel from the scale it would have alone, and
  // place(arrangement, scale) puts the panel and sets its pictures' scale.
  function setAside(panel) {
    aside = panel;
  }

  // A box whose text stays the same is left alone. A box shows what fits at
  // the window's font, as the desktop's does; the whole value is its value
  // (read out, and scrolled through once focused) and its tooltip.
  function showReadouts() {
    const texts = module.UTF8ToString(module._varnelo_readouts()).split('\n');
    readoutBoxes.forEach((box, index) => {
      if (box.title === texts[index]) return;
      box.value = texts[index];
      box.title = texts[index];
    });
  }

  // Between events no call into the module is under way, so its stack is
  // empty: a console call that threw halfway may have left it lower.
  let stackBase = 0;
  function emptyModuleStack() {
    if (module.stackSave() !== stackBase) module.stackRestore(stackBase);
  }

  // Paused, the timer stands still; it runs again on resuming.
  function followPause(paused) {
    if (paused) {
      clearInterval(timer);
      timer = null;
    } else if (timer === null && !state.get('ended')) {
      timer = setInterval(Timer1_Timer, TICK_INTERVAL_MS);
    }
  }

  // For the tools beside the window: a tick the module ran outside the timer is painted.
  function repaint() {
    showReadouts();
    paintSurfaces();
    describePictures();
  }

  function Timer1_Timer() {
    // The timer runs from the moment the window shows; the ticks it would
    // make before the module's tick cycle is set up are let pass.
    if (!started) return;
    const begun = performance.now();
    emptyModuleStack();
    module._varnelo_tick();
    stats.ticks += 1;
    showReadouts();
    paintSurfaces();
    describePictures();
    const spent = performance.now() - begun;
    stats.lastTickMs = spent;
    stats.spentMs += spent;
    stats.slowestTickMs = Math.max(stats.slowestTickMs, spent);
    if (stats.firstTickAt === null) {
      stats.firstTickAt = performance.now();
      performance.mark('varnelo-first-tick');
    }
    if (hooks.afterTick) hooks.afterTick();
  }

  // The window's markup is on the screen before any script runs, so its
  // timer starts with this script, the page's first, as Timer1 starts with
  // the window it is in. The module is made as soon as its script, the
  // page's last, has run.
  timer = setInterval(Timer1_Timer, TICK_INTERVAL_MS);
  if (typeof createVarnelo === 'function') {
    start();
  } else {
    document.addEventListener('load', whenModuleScriptRan, true);
    // Written inline, as in the page of one file, a script fires no load.
    document.addEventListener('DOMContentLoaded', whenModuleScriptRan);
  }

  function whenModuleScriptRan(event) {
    if (event.target.tagName === 'SCRIPT' || event.type === 'DOMContentLoaded') start();
  }

  let creating = false;
  function start() {
    if (creating || typeof createVarnelo !== 'function') return;
    creating = true;
    document.removeEventListener('load', whenModuleScriptRan, true);
    document.removeEventListener('DOMContentLoaded', whenModuleScriptRan);
    createVarnelo({page}).then(setUp);
  }

  function setUp(instance) {
    module = instance;
    stackBase = module.stackSave();
    layout = JSON.parse(module.UTF8ToString(module._varnelo_layout()));
    build();
    module.ccall('varnelo_set_profile', 'number', ['string'], [look.code]);
    makeLanguageControl();
    showLanguage(state.get('language'));
    state.subscribe('language', showLanguage);
    state.subscribe('profile', showProfile);
    state.subscribe('paused', followPause);
    fitToViewport();
    window.addEventListener('resize', fitToViewport);
    // A notice in the bar makes it taller: the window fits below it again.
    new ResizeObserver(fitToViewport).observe(bar);
    window.addEventListener('orientationchange', fitToViewport);
    watchPrinting();
    watchPixelRatio();
    document.getElementById('Picture1').focus();
    performance.mark('varnelo-ready');
    document.documentElement.dataset.shown = '';
    // The browser's number formats load on first use, which takes a while:
    // the window shows first, and the tick cycle is set up before the first
    // tick is due.
    setTimeout(() => {
      const separator = decimalSeparator();
      module.ccall('varnelo_start', null, ['string'], [separator]);
      started = true;
      sliders.forEach((_, index) => sayValue(index));
      // For the tests and the benchmark: the module, the tick and its timings.
      window.varnelo = {module, layout, stats, tick: Timer1_Timer, decimalSeparator: separator,
                        repaint, fit: fitToViewport, hooks, addPictures, setAside,
                        fontPx: () => fontPx, setProfile,
                        arrangement: () => shownArrangement};
      document.dispatchEvent(new Event('varnelo-ready'));
      document.documentElement.dataset.ready = '';
    }, 0);
  }
})();
