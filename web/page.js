// The window of the page: built from the layout table the module hands over,
// ticking every 300 ms like the desktop's Timer1. The module computes and
// draws into lists; this script only binds controls and paints canvases.
'use strict';

(function () {
  const TICK_INTERVAL_MS = 300;

  const form = document.getElementById('Form1');
  const screen = document.getElementById('Screen');
  const info = document.getElementById('Info');

  let module = null;
  let layout = null;
  let timer = null;
  let started = false;    // the module's tick cycle is set up
  let scale = 1;          // the whole window's scale, at most 1
  let fontPx = 0;         // the caption font's size, CSS pixels
  let sliders = [];       // in the order of the sliders' table
  let readoutBoxes = [];  // in the order the module delivers the texts
  const TIME_READOUT = 'Picture2';
  let surfaces = [];      // {canvas, background, description}, in the order of the layout table
  let surfaceFont = '';   // the font family the pictures print in, read once
  const stats = {firstTickAt: null, ticks: 0, slowestTickMs: 0, lastTickMs: 0, spentMs: 0};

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
      document.documentElement.dataset.ended = '';
      window.close();
    },
  };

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

  function place(element, control, offset) {
    element.id = control.name;
    element.style.left = (offset.left + pixels(control.left)) + 'px';
    element.style.top = (offset.top + pixels(control.top)) + 'px';
    element.style.width = pixels(control.width) + 'px';
    element.style.height = pixels(control.height) + 'px';
  }

  function makeSlider(control) {
    const range = layout.sliders.find((slider) => slider.name === control.name);
    const slider = document.createElement('input');
    slider.type = 'range';
    slider.min = String(range.minimum);
    slider.max = String(range.maximum);
    slider.step = String(range.smallChange);
    slider.value = String(range.start);
    // Tick marks below the track, one every tickSpacing positions.
    const marks = document.createElement('datalist');
    marks.id = control.name + 'Ticks';
    for (let position = range.minimum; position <= range.maximum; position += range.tickSpacing) {
      const mark = document.createElement('option');
      mark.value = String(position);
      marks.append(mark);
    }
    document.body.append(marks);
    slider.setAttribute('list', marks.id);
    // Page Up and Page Down move by the large change, as on the desktop.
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
    return slider;
  }

  function makeControl(control) {
    switch (control.kind) {
      case 'button': {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = control.text;
        button.addEventListener('click', () => {
          module.ccall('varnelo_click', 'number', ['string'], [control.name]);
        });
        return button;
      }
      case 'slider':
        return makeSlider(control);
      case 'text': {
        // The program rewrites the readouts at every tick.
        const box = document.createElement('input');
        box.type = 'text';
        box.readOnly = true;
        box.value = control.text;
        box.style.background = control.background;
        return box;
      }
      case 'surface': {
        const canvas = document.createElement('canvas');
        canvas.style.boxSizing = 'content-box';
        return canvas;
      }
      case 'label': {
        const label = document.createElement('label');
        label.textContent = control.text;
        label.style.background = control.background;
        label.style.color = control.colour;
        if (control.container) label.classList.add('on-surface');
        if (layout.twoLineLabels.includes(control.name)) label.classList.add('two-lines');
        return label;
      }
    }
    throw new Error('unknown control kind ' + control.kind);
  }

  function build() {
    document.title = layout.caption;
    form.style.width = pixels(layout.width) + 'px';
    form.style.height = pixels(layout.height) + 'px';
    form.style.background = layout.windowColour;
    const border = layout.surfaceBorder;
    const origins = {'': {left: 0, top: 0}};
    for (const control of layout.controls) {
      const element = makeControl(control);
      place(element, control, origins[control.container]);
      if (control.kind === 'surface') {
        // The canvas is the inside; its border lies within the control's size.
        element.style.width = (pixels(control.width) - 2 * border) + 'px';
        element.style.height = (pixels(control.height) - 2 * border) + 'px';
        const at = origins[''];
        origins[control.name] = {left: at.left + pixels(control.left) + border,
                                 top: at.top + pixels(control.top) + border};
        surfaces.push({canvas: element, background: control.background,
                       width: pixels(control.width) - 2 * border,
                       height: pixels(control.height) - 2 * border});
      }
      form.append(element);
    }
    layout.tabOrder.forEach((name, index) => { document.getElementById(name).tabIndex = index + 1; });
    sliders = layout.sliders.map((slider) => document.getElementById(slider.name));
    readoutBoxes = layout.readoutBoxes.map((name) => document.getElementById(name));

    makeAccessible();
    document.getElementById('InfoTitle').textContent = layout.infoTitle;
    document.getElementById('InfoText').textContent = layout.infoText;
    fontPx = chooseFont();
  }

  // What a screen reader says: each control's name and the quantity with its
  // unit, captions tied to the boxes and sliders they name, the pictures as
  // images. Buttons are named by their captions.
  function makeAccessible() {
    for (const text of layout.accessibleTexts) {
      const element = document.getElementById(text.control);
      element.setAttribute('aria-label', text.name);
      if (text.description) element.setAttribute('aria-description', text.description);
    }
    for (const caption of layout.captions) {
      const label = document.getElementById(caption.label);
      const control = document.getElementById(caption.control);
      if (control.labels) label.htmlFor = caption.control;
    }
    // The time readout is a timer whose content is the time it shows; the
    // other pictures are images.
    for (const surface of surfaces) surface.canvas.setAttribute('role', surface.canvas.id === TIME_READOUT ? 'timer' : 'img');
    sliders.forEach((slider, index) => slider.addEventListener('input', () => sayValue(index)));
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
      const description = module.UTF8ToString(module._varnelo_description(index));
      if (!description || description === surface.description) return;
      surface.description = description;
      surface.canvas.setAttribute('aria-description', description);
    });
  }

  // The largest size up to 8 pt at which every caption fits its control, as
  // the desktop chooses its font.
  function chooseFont() {
    const captions = [...form.querySelectorAll('label, button')];
    const fits = () => captions.every((element) =>
      element.scrollWidth <= element.clientWidth && element.scrollHeight <= element.clientHeight);
    const largest = 8 * 96 / 72;
    for (let size = largest; size > 6; size = Math.ceil(size) - 1) {
      form.style.fontSize = size + 'px';
      if (fits()) return size;
    }
    form.style.fontSize = '6px';
    return 6;
  }

  // The whole window shrinks to fit a smaller viewport, never grows past 1:1.
  function fitToViewport() {
    const width = pixels(layout.width);
    const height = pixels(layout.height);
    scale = Math.min(1, window.innerWidth / width, window.innerHeight / height);
    if (!(scale > 0)) scale = 1 / width;
    form.style.transform = scale < 1 ? `scale(${scale})` : '';
    screen.style.width = (width * scale) + 'px';
    screen.style.height = (height * scale) + 'px';
    paintSurfaces();
  }

  // Repaints on a change of the device pixel ratio (zoom, another screen).
  function watchPixelRatio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    query.addEventListener('change', () => { fitToViewport(); watchPixelRatio(); }, {once: true});
  }

  // What a picture shows: its lines (x1, y1, x2, y2, colour) and its text.
  function pictureOf(index) {
    const count = module._varnelo_line_count(index);
    const first = module._varnelo_lines(index) / Float64Array.BYTES_PER_ELEMENT;
    return {lines: count > 0 ? module.HEAPF64.subarray(first, first + 5 * count) : new Float64Array(0),
            text: module.UTF8ToString(module._varnelo_text(index))};
  }

  // The last picture painted on a surface is kept, so that a tick that draws
  // the same again leaves the canvas, and the browser's compositing, alone.
  function samePicture(surface, picture, size) {
    if (surface.size !== size || surface.text !== picture.text) return false;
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
    surface.size = size;
  }

  // One canvas pixel per device pixel; lines one CSS pixel wide. The canvas's
  // context is made when it is first painted.
  function paintSurface(index) {
    const surface = surfaces[index];
    const ratio = window.devicePixelRatio * scale;
    const width = Math.max(1, Math.round(surface.width * ratio));
    const height = Math.max(1, Math.round(surface.height * ratio));
    const picture = pictureOf(index);
    const size = `${width} ${height} ${ratio} ${fontPx}`;
    if (samePicture(surface, picture, size)) return;
    keepPicture(surface, picture, size);
    const canvas = surface.canvas;
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    if (!surface.context) surface.context = canvas.getContext('2d', {alpha: false});
    const context = surface.context;
    context.fillStyle = surface.background;
    context.fillRect(0, 0, width, height);

    const lines = picture.lines;
    if (lines.length > 0) {
      const lineWidth = Math.max(1, Math.round(ratio));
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
      if (!surfaceFont) surfaceFont = getComputedStyle(form).fontFamily;
      context.fillStyle = layout.textColour;
      context.font = `${fontPx * ratio}px ${surfaceFont}`;
      context.textBaseline = 'top';
      const lineHeight = Math.round(fontPx * 1.2 * ratio);
      text.split('\n').slice(0, -1).forEach((line, row) => context.fillText(line, 0, row * lineHeight));
    }
    if (canvas.id === TIME_READOUT) sayTime(canvas, text.trim());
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
      for (const surface of surfaces) surface.canvas.style.background = surface.background;
      return;
    }
    surfaces.forEach((_, index) => paintSurface(index));
  }

  // A box whose text stays the same is left alone.
  function showReadouts() {
    const texts = module.UTF8ToString(module._varnelo_readouts()).split('\n');
    readoutBoxes.forEach((box, index) => {
      if (box.value !== texts[index]) box.value = texts[index];
    });
  }

  function Timer1_Timer() {
    const started = performance.now();
    module._varnelo_tick();
    stats.ticks += 1;
    showReadouts();
    paintSurfaces();
    describePictures();
    const spent = performance.now() - started;
    stats.lastTickMs = spent;
    stats.spentMs += spent;
    stats.slowestTickMs = Math.max(stats.slowestTickMs, spent);
    if (stats.firstTickAt === null) {
      stats.firstTickAt = performance.now();
      performance.mark('varnelo-first-tick');
    }
  }

  createVarnelo({page}).then((instance) => {
    module = instance;
    layout = JSON.parse(module.UTF8ToString(module._varnelo_layout()));
    build();
    fitToViewport();
    window.addEventListener('resize', fitToViewport);
    watchPixelRatio();
    document.getElementById('Picture1').focus();
    timer = setInterval(Timer1_Timer, TICK_INTERVAL_MS);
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
      window.varnelo = {module, layout, stats, tick: Timer1_Timer, decimalSeparator: separator};
      document.documentElement.dataset.ready = '';
    }, 0);
  });
})();
