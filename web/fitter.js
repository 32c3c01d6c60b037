// The viewport fitter: which arrangement shows (the reader's choice in the
// bar, else the viewport decides), the window's scale, the room a panel
// beside it takes, and the pictures' pixel ratio. The whole window scales
// to fill the viewport below the bar, up as well as down, while its text
// stays readable; below that the compact column shows.
//   varneloFitter({layout, painter, state, fontPx, bridge}) -> {fit, arrangement, setAside, watch}
'use strict';

window.varneloFitter = function ({layout, painter, state, fontPx, bridge}) {
  const ARRANGEMENTS = ['auto', 'window', 'compact'];

  const root = document.documentElement;
  const form = document.getElementById('Form1');
  const screen = document.getElementById('Screen');
  const bar = document.getElementById('Bar');
  const pinnedChoice = document.getElementById('PinnedChoice');
  const moreButton = document.getElementById('BarMore');
  const layoutChoice = document.getElementById('LayoutChoice');

  let choice = state.get('layout');
  let shownArrangement = 'window';  // what the choice and the viewport show
  let scale = 1;                    // the whole window's scale in the window arrangement
  let aside = null;                 // a panel beside the window: whether it is open, and its placing
  let atRight = () => 0;            // pixels a panel at the screen's right takes from the room

  const pixels = (twips) => twips / layout.twipsPerPixel;

  // Applies what the module decides for the room below the bar.
  function fitToViewport() {
    const width = pixels(layout.width);
    const height = pixels(layout.height);
    // The bar's height as the window arrangement shows it, which the room is
    // measured below; the column keeps its place meanwhile.
    const {scrollX, scrollY} = window;
    const before = root.dataset.layout;
    root.dataset.layout = 'window';
    root.style.setProperty('--bar-height', bar.offsetHeight + 'px');
    const room = {width: window.innerWidth - atRight(), height: window.innerHeight - bar.offsetHeight};
    const fit = bridge.fit(room, fontPx(), choice, aside !== null && aside.isOpen());
    const arrangement = fit.arrangement;
    root.dataset.layout = arrangement;
    if (arrangement === 'compact' && before === 'compact') window.scrollTo(scrollX, scrollY);
    shownArrangement = arrangement;
    scale = fit.windowScale;
    if (arrangement === 'window') {
      // Zoomed rather than transformed: laid out at the size it is shown,
      // the window's canvases are put on the screen pixel for pixel, which
      // a transform would have the browser resample at every frame.
      form.style.zoom = String(scale);
      screen.style.width = (width * scale) + 'px';
      screen.style.height = (height * scale) + 'px';
    } else {
      form.style.zoom = '';
      screen.style.width = '';
      screen.style.height = '';
    }
    if (aside) aside.place(arrangement, fit);
    // One canvas pixel per device pixel at the size the canvas is shown.
    for (const surface of painter.surfaces) {
      const shown = arrangement === 'window' ? surface.scale || scale : insideWidth(surface.canvas) / surface.width;
      surface.ratio = window.devicePixelRatio * (shown > 0 ? shown : 1);
    }
    painter.paintAll();
  }

  function insideWidth(canvas) {
    const style = getComputedStyle(canvas);
    return canvas.getBoundingClientRect().width - parseFloat(style.borderLeftWidth) - parseFloat(style.borderRightWidth);
  }

  // The bar outside the window: the arrangement's choice, named in the
  // page's language. The reader's choice is the address's ?layout= for this
  // visit, else the one kept from the last choice made in the bar, else the
  // viewport decides.
  function makeBar() {
    for (const [select, values] of [[layoutChoice, ARRANGEMENTS], [pinnedChoice, state.codes('pinned')]]) {
      for (const value of values) {
        const option = document.createElement('option');
        option.value = value;
        select.append(option);
      }
    }
    pinnedChoice.value = state.get('pinned');
    pinnedChoice.addEventListener('change', () => state.set('pinned', pinnedChoice.value));
    state.subscribe('pinned', (value) => { pinnedChoice.value = value; });
    // On a phone the bar is one row; "more" opens the rest of it.
    moreButton.addEventListener('click', () => {
      const open = moreButton.getAttribute('aria-expanded') !== 'true';
      moreButton.setAttribute('aria-expanded', String(open));
      if (open) bar.dataset.more = ''; else delete bar.dataset.more;
    });
    nameBar();
    layoutChoice.value = choice;
    layoutChoice.addEventListener('change', () => state.set('layout', layoutChoice.value));
    state.subscribe('layout', (value) => {
      choice = value;
      layoutChoice.value = value;
      fitToViewport();
    });
    state.subscribe('language', nameBar);
  }

  function nameBar() {
    const language = state.get('language') === 'en' ? 'en' : 'it';
    const text = Object.fromEntries(layout.barTexts.map((row) => [row.key, row[language]]));
    bar.setAttribute('aria-label', text.bar);
    document.getElementById('Heading').textContent = text.heading;
    document.getElementById('LayoutCaption').textContent = text.layout;
    for (const option of layoutChoice.options) option.textContent = text[option.value];
    document.getElementById('PinnedCaption').textContent = text.pinned;
    for (const option of pinnedChoice.options) option.textContent = text[option.value];
    moreButton.textContent = text.more;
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

  // Fits now and again whenever the viewport, the bar or the pixel ratio changes.
  function watch() {
    fitToViewport();
    window.addEventListener('resize', fitToViewport);
    // A notice in the bar makes it taller: the window fits below it again.
    new ResizeObserver(fitToViewport).observe(bar);
    window.addEventListener('orientationchange', fitToViewport);
    watchPrinting();
    watchPixelRatio();
  }

  // The panel's hooks: isOpen() says whether it takes room, and
  // place(arrangement, fit) puts it where the fit says and sets its
  // pictures' scale.
  function setAside(panel) {
    aside = panel;
  }

  makeBar();
  return {fit: fitToViewport, arrangement: () => shownArrangement, setAside, watch,
          setAtRight: (width) => { atRight = width; }};
};
