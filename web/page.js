// The window of the page: built from the layout table the module hands over,
// ticking every 300 ms like the desktop's Timer1. The module computes and
// draws into lists; this script only binds controls and paints canvases.
'use strict';

(function () {
  const TICK_INTERVAL_MS = 300;

  const form = document.getElementById('Form1');
  const screen = document.getElementById('Screen');
  const info = document.getElementById('Info');
  const bar = document.getElementById('Bar');
  const layoutChoice = document.getElementById('LayoutChoice');

  let module = null;
  let layout = null;
  let timer = null;
  let started = false;    // the module's tick cycle is set up
  let scale = 1;          // the whole window's scale in the window arrangement
  let fontPx = 0;         // the caption font's size, CSS pixels
  let sliders = [];       // in the order of the sliders' table
  let readoutBoxes = [];  // in the order the module delivers the texts
  const TIME_READOUT = 'Picture2';
  let surfaces = [];      // {canvas, background, description, ratio}, in the order of the layout table
  const stats = {firstTickAt: null, ticks: 0, slowestTickMs: 0, lastTickMs: 0};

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

  // The window's geometry as custom properties: the arrangement's rules in
  // page.css decide whether they apply.
  function place(element, left, top, width, height) {
    element.style.setProperty('--left', left + 'px');
    element.style.setProperty('--top', top + 'px');
    element.style.setProperty('--width', width + 'px');
    element.style.setProperty('--height', height + 'px');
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
        canvas.tabIndex = 0;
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
    form.style.setProperty('--form-width', pixels(layout.width) + 'px');
    form.style.setProperty('--form-height', pixels(layout.height) + 'px');
    form.style.background = layout.windowColour;
    const border = layout.surfaceBorder;
    const elements = new Map();
    const areas = new Map();
    for (const control of layout.controls) {
      const element = makeControl(control);
      element.id = control.name;
      elements.set(control.name, element);
      const area = areas.get(control.container);
      if (area) {
        // Captions on a surface are placed from the inner corner of its border.
        const inside = area.inside;
        place(element, border + pixels(control.left), border + pixels(control.top),
              pixels(control.width), pixels(control.height));
        element.style.setProperty('--fx', control.left / inside.width);
        element.style.setProperty('--fy-end', (control.top + control.height) / inside.height);
        area.element.append(element);
        continue;
      }
      if (control.kind !== 'surface') {
        place(element, pixels(control.left), pixels(control.top), pixels(control.width), pixels(control.height));
        continue;
      }
      // A drawing surface stands in an area of its own that also holds its
      // captions; the canvas is the inside, its border within the control's size.
      const wrapper = document.createElement('div');
      wrapper.className = 'surface';
      wrapper.id = control.name + 'Area';
      place(wrapper, pixels(control.left), pixels(control.top), pixels(control.width), pixels(control.height));
      const inside = {width: control.width - 2 * border * layout.twipsPerPixel,
                      height: control.height - 2 * border * layout.twipsPerPixel};
      wrapper.style.setProperty('--aspect', inside.width / inside.height);
      if (control.name === 'Picture1') document.documentElement.style.setProperty('--picture-aspect', inside.width / inside.height);
      place(element, 0, 0, pixels(inside.width), pixels(inside.height));
      wrapper.append(element);
      areas.set(control.name, {element: wrapper, inside});
      surfaces.push({canvas: element, background: control.background, ratio: 1,
                     width: pixels(inside.width), height: pixels(inside.height)});
    }
    placeCompactly(elements, areas);
    form.append(...documentOrder().map((name) => (areas.get(name) || {}).element || elements.get(name)));
    sliders = layout.sliders.map((slider) => document.getElementById(slider.name));
    readoutBoxes = layout.readoutBoxes.map((name) => document.getElementById(name));
    for (const box of readoutBoxes) box.windowWidth = pixels(layout.controls.find((control) => control.name === box.id).width);

    makeAccessible();
    document.getElementById('InfoTitle').textContent = layout.infoTitle;
    document.getElementById('InfoText').textContent = layout.infoText;
    document.documentElement.dataset.layout = 'window';
    fontPx = chooseFont();
    makeBar();
  }

  // The window's own controls in the order Tab visits them, each caption just
  // before the control it names, and every other caption after the control it
  // follows in the compact rows: one document order for both arrangements.
  function documentOrder() {
    const captionOf = new Map(layout.captions.map((caption) => [caption.control, caption.label]));
    const captions = new Set(captionOf.values());
    const focusable = new Set(layout.tabOrder);
    const following = new Map();
    const leading = [];
    let anchor = null;
    for (const row of layout.compactRows) {
      for (const {control} of row.cells) {
        if (focusable.has(control)) anchor = control;
        else if (captions.has(control)) continue;
        else if (anchor) following.set(anchor, [...(following.get(anchor) || []), control]);
        else leading.push(control);
      }
    }
    const order = [...leading];
    for (const name of layout.tabOrder) {
      if (captionOf.has(name)) order.push(captionOf.get(name));
      order.push(name, ...(following.get(name) || []));
    }
    return order;
  }

  // The compact rows as an order and widths in grid columns: the last cell of
  // a row takes up the columns it leaves, and a group's first row stands apart.
  function placeCompactly(elements, areas) {
    let group = null;
    let order = 0;
    for (const row of layout.compactRows) {
      const used = row.cells.reduce((sum, cell) => sum + cell.span, 0);
      row.cells.forEach((cell, index) => {
        const element = (areas.get(cell.control) || {}).element || elements.get(cell.control);
        element.style.setProperty('--order', order++);
        element.style.setProperty('--span', cell.span);
        element.style.setProperty('--rest', index === row.cells.length - 1 ? layout.compactColumns - used : 0);
        if (row.group !== group) element.classList.add('group-start');
      });
      group = row.group;
    }
    form.style.setProperty('--columns', layout.compactColumns);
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
      form.style.setProperty('--window-font', size + 'px');
      if (fits()) return size;
    }
    form.style.setProperty('--window-font', '6px');
    return 6;
  }

  // The whole window scales to fill the viewport below the bar, up as well as
  // down, while its text stays readable; below that the compact column shows.
  const READABLE_PX = 12;
  const LAYOUT_KEY = 'varnelo.layout';
  const ARRANGEMENTS = ['auto', 'window', 'compact'];
  let choice = 'auto';

  function fitToViewport() {
    const root = document.documentElement;
    const width = pixels(layout.width);
    const height = pixels(layout.height);
    root.dataset.layout = 'window';
    scale = Math.min(window.innerWidth / width, (window.innerHeight - bar.offsetHeight) / height);
    if (!(scale > 0)) scale = 1 / width;
    const arrangement = choice === 'auto' ? (fontPx * scale >= READABLE_PX ? 'window' : 'compact') : choice;
    root.dataset.layout = arrangement;
    if (arrangement === 'window') {
      form.style.transform = `scale(${scale})`;
      screen.style.width = (width * scale) + 'px';
      screen.style.height = (height * scale) + 'px';
    } else {
      form.style.transform = '';
      screen.style.width = '';
      screen.style.height = '';
    }
    // One canvas pixel per device pixel at the size the canvas is shown.
    for (const surface of surfaces) {
      const shown = arrangement === 'window' ? scale : insideWidth(surface.canvas) / surface.width;
      surface.ratio = window.devicePixelRatio * (shown > 0 ? shown : 1);
    }
    paintSurfaces();
  }

  function insideWidth(canvas) {
    const style = getComputedStyle(canvas);
    return canvas.getBoundingClientRect().width - parseFloat(style.borderLeftWidth) - parseFloat(style.borderRightWidth);
  }

  // The reader's choice: the address's ?layout= for this visit, else the one
  // kept from the last choice made in the bar, else the viewport decides.
  function readChoice() {
    const asked = new URLSearchParams(window.location.search).get('layout');
    if (asked !== null) {
      if (ARRANGEMENTS.includes(asked)) return asked;
      console.warn(`layout=${asked} is not one of ${ARRANGEMENTS.join(', ')}: the viewport chooses`);
      return 'auto';
    }
    try {
      const kept = window.localStorage.getItem(LAYOUT_KEY);
      return ARRANGEMENTS.includes(kept) ? kept : 'auto';
    } catch (error) {
      return 'auto';
    }
  }

  function keepChoice(value) {
    try {
      if (value === 'auto') window.localStorage.removeItem(LAYOUT_KEY);
      else window.localStorage.setItem(LAYOUT_KEY, value);
    } catch (error) {
      // Storage refused (a private window, a policy): the choice holds for this visit.
    }
  }

  // The bar outside the window, in the page's language.
  function makeBar() {
    const language = document.documentElement.lang === 'en' ? 'en' : 'it';
    const text = Object.fromEntries(layout.barTexts.map((row) => [row.key, row[language]]));
    bar.setAttribute('aria-label', text.bar);
    document.getElementById('Heading').textContent = text.heading;
    document.getElementById('LayoutCaption').textContent = text.layout;
    for (const value of ARRANGEMENTS) {
      const option = document.createElement('option');
      option.value = value;
      option.textContent = text[value];
      layoutChoice.append(option);
    }
    choice = readChoice();
    layoutChoice.value = choice;
    layoutChoice.addEventListener('change', () => {
      choice = layoutChoice.value;
      keepChoice(choice);
      fitToViewport();
    });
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

  // One canvas pixel per device pixel; lines one CSS pixel wide.
  function paintSurface(index) {
    const surface = surfaces[index];
    const ratio = surface.ratio;
    const width = Math.max(1, Math.round(surface.width * ratio));
    const height = Math.max(1, Math.round(surface.height * ratio));
    const canvas = surface.canvas;
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    const context = canvas.getContext('2d', {alpha: false});
    context.fillStyle = surface.background;
    context.fillRect(0, 0, width, height);

    const count = module._varnelo_line_count(index);
    if (count > 0) {
      const first = module._varnelo_lines(index) / Float64Array.BYTES_PER_ELEMENT;
      const lines = module.HEAPF64.subarray(first, first + 5 * count);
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

    const text = module.UTF8ToString(module._varnelo_text(index));
    if (text) {
      context.fillStyle = layout.textColour;
      context.font = `${fontPx * ratio}px ${getComputedStyle(form).fontFamily}`;
      context.textBaseline = 'top';
      const lineHeight = Math.round(fontPx * 1.2 * ratio);
      text.split('\n').slice(0, -1).forEach((line, row) => context.fillText(line, 0, row * lineHeight));
    }
    if (canvas.id === TIME_READOUT && canvas.textContent !== text.trim()) canvas.textContent = text.trim();
  }

  function paintSurfaces() {
    surfaces.forEach((_, index) => paintSurface(index));
  }

  // A box whose text stays the same is left alone.
  function showReadouts() {
    const texts = module.UTF8ToString(module._varnelo_readouts()).split('\n');
    readoutBoxes.forEach((box, index) => {
      if (box.value === texts[index]) return;
      box.value = texts[index];
      fitDigits(box);
    });
  }

  // Advances of the window's sans-serif font, in ems: a readout whose digits
  // are wider than its box in the window takes a smaller font, worked out
  // from its text alone so that no layout is read in a tick.
  const ADVANCE = {',': 0.278, '.': 0.278, '-': 0.333, '+': 0.584, 'E': 0.667, 'e': 0.556, ' ': 0.278};
  const BOX_INSET_PX = 9;  // borders, padding and a pixel for the caret

  function fitDigits(box) {
    const ems = [...box.value].reduce((sum, character) => sum + (ADVANCE[character] || 0.556), 0);
    const room = (box.windowWidth - BOX_INSET_PX) / fontPx;
    const fit = ems > room ? room / ems : 1;
    if (box.fit !== fit) {
      box.fit = fit;
      box.style.setProperty('--fit', fit);
    }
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
    window.addEventListener('orientationchange', fitToViewport);
    watchPrinting();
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
