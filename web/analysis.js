// The analysis panel beside the window: the field against depth, alpha and
// beta against frequency, and the medium's regime, drawn by the module into
// draw lists and painted by the window's own painter. Shown in the room the
// scaled window leaves (beside it, or below it where too little remains),
// as a group after the wave picture in the compact column. The bar's button,
// the key A, ?analysis=1 and the choice kept from the last visit open it.
'use strict';

(function () {
  const bar = document.getElementById('Bar');
  const screen = document.getElementById('Screen');
  const form = document.getElementById('Form1');
  const state = window.varneloState;

  let varnelo = null;
  let module = null;
  let layout = null;     // the panel's table from the module
  let panel = null;      // the element Form2
  let body = null;       // its content, scaled as a whole in the window arrangement
  let button = null;
  let pictures = [];     // page.js's entries for Picture4..6
  let side = 'beside';   // where the panel stands in the window arrangement
  let panelScale = 1;
  let drawnWidth = 0;    // twips the module draws the pictures wide inside, 0 for the table's widths
  // The compact column's text size, which the pictures' words reach there.
  const COLUMN_TEXT_PX = 16;
  // The address's ?analysis=1 or 0 for this visit, else the last choice made
  // with the bar's button or the key.
  let open = state.get('analysis');

  function language() {
    return state.get('language') === 'en' ? 'en' : 'it';
  }

  const pixels = (twips) => twips / 15;

  // The groups, each a picture and the caption that names it, in the order
  // of the table: their boxes in twips, and where caption and picture stand
  // inside them.
  function groupsOf() {
    return layout.controls.filter((control) => control.kind === 'surface').map((picture) => {
      const caption = layout.controls.find((control) => control.names === picture.name);
      const members = caption ? [caption, picture] : [picture];
      const left = Math.min(...members.map((c) => c.left));
      const top = Math.min(...members.map((c) => c.top));
      const inside = (c) => ({left: c.left - left, top: c.top - top, width: c.width, height: c.height});
      return {picture, caption, left, top,
              width: Math.max(...members.map((c) => c.left + c.width)) - left,
              height: Math.max(...members.map((c) => c.top + c.height)) - top,
              pictureAt: inside(picture), captionAt: caption && inside(caption)};
    });
  }

  let groups = [];
  let places = null;

  function setBox(element, box) {
    element.style.setProperty('--left', pixels(box.left) + 'px');
    element.style.setProperty('--top', pixels(box.top) + 'px');
    element.style.setProperty('--width', pixels(box.width) + 'px');
    element.style.setProperty('--height', pixels(box.height) + 'px');
  }

  // The panel's markup is in the page, written at build time from the same
  // table (write_page.js): a title, then each caption over its picture, the
  // caption naming the picture's figure. Its pictures are painted by the
  // window's painter.
  function build() {
    panel = document.getElementById('Form2');
    body = panel.querySelector('.analysis-body');
    groups = groupsOf();
    const border = varnelo.layout.surfaceBorder;
    pictures = varnelo.addPictures(groups.map((group) => ({
      canvas: document.getElementById(group.picture.name), background: group.picture.background,
      backgrounds: group.picture.backgrounds, placesWords: true,
      width: pixels(group.picture.width) - 2 * border, height: pixels(group.picture.height) - 2 * border,
    })));
    // Where each group stands, in twips from the panel's top-left corner:
    // 'column' as the table places them, 'row' side by side (form::panelColumn, form::panelRow).
    places = {column: layout.column, row: layout.row};
  }

  function nameAll() {
    const code = language();
    document.getElementById('Form2Title').textContent = layout.caption[code];
    for (const control of layout.controls) {
      const element = document.getElementById(control.name);
      if (control.kind === 'surface') element.setAttribute('aria-label', control.accessibleName[code]);
      else element.textContent = control.text[code];
    }
    button.textContent = layout.caption[code];
    button.title = `${layout.entry[code]} (A)`;
    button.setAttribute('aria-description', layout.entry[code]);
  }

  function makeButton() {
    button = document.createElement('button');
    button.type = 'button';
    button.id = 'analysisButton';
    button.setAttribute('aria-keyshortcuts', 'A');
    button.setAttribute('aria-controls', 'Form2');
    button.addEventListener('click', () => state.set('analysis', !open));
    bar.append(button);
  }

  // Puts the panel where the arrangement wants it and tells page.js the
  // scale its pictures are shown at.
  function place(arrangement, fit) {
    if (!panel) return;
    const root = document.documentElement;
    if (!open) {
      delete root.dataset.analysis;
      return;
    }
    if (arrangement === 'compact') {
      root.dataset.analysis = 'compact';
      // A group of the column right after the wave picture.
      const area = document.getElementById('Picture1Area');
      if (area.nextSibling !== panel) area.after(panel);
      panel.style.setProperty('--order', getComputedStyle(area).getPropertyValue('--order'));
      panel.style.setProperty('--span', varnelo.layout.compactColumns);
      panel.style.setProperty('--rest', 0);
      body.style.transform = '';
      for (const picture of pictures) picture.scale = undefined;
      // Drawn as wide as makes the pictures' font the column's text size
      // where the column shows them; the module keeps their words apart.
      const canvas = pictures[0].canvas;
      const shown = canvas.getBoundingClientRect().width - 4;
      drawAt(shown > 0 ? Math.floor(shown * varnelo.fontPx() / COLUMN_TEXT_PX) * 15 : 0);
      return;
    }
    drawAt(0);
    if (panel.parentNode !== screen || panel.previousSibling !== form) form.after(panel);
    side = fit.side;
    panelScale = fit.panelScale;
    root.dataset.analysis = side;
    const windowWidth = pixels(varnelo.layout.width) * fit.windowScale;
    const windowHeight = pixels(varnelo.layout.height) * fit.windowScale;
    const shape = side === 'beside' ? places.column : places.row;
    groups.forEach((group, index) => setBox(document.getElementById(group.picture.name + 'Area'),
                                            {...shape.at[index], width: group.width, height: group.height}));
    body.style.setProperty('--panel-width', pixels(shape.width) + 'px');
    body.style.setProperty('--panel-height', pixels(shape.height) + 'px');
    body.style.transform = `scale(${panelScale})`;
    body.style.setProperty('--window-font', varnelo.fontPx() + 'px');
    const shown = {width: pixels(shape.width) * panelScale, height: pixels(shape.height) * panelScale};
    panel.style.setProperty('--left', (side === 'beside' ? windowWidth : 0) + 'px');
    panel.style.setProperty('--top', (side === 'beside' ? 0 : windowHeight) + 'px');
    panel.style.width = shown.width + 'px';
    panel.style.height = shown.height + 'px';
    if (side === 'beside') {
      screen.style.width = (windowWidth + shown.width) + 'px';
      screen.style.height = Math.max(windowHeight, shown.height) + 'px';
    } else {
      screen.style.width = Math.max(windowWidth, shown.width) + 'px';
      screen.style.height = (windowHeight + shown.height) + 'px';
    }
    for (const picture of pictures) picture.scale = panelScale;
  }

  // The module draws the pictures `width` twips wide inside (0: as the
  // table has them); each canvas takes the shape of what is drawn on it.
  function drawAt(width) {
    if (width === drawnWidth) return;
    drawnWidth = width;
    module._varnelo_set_analysis_width(width);
    pictures.forEach((picture, index) => {
      picture.width = pixels(module._varnelo_analysis_inside(index, 0));
      picture.height = pixels(module._varnelo_analysis_inside(index, 1));
      if (width === 0) picture.canvas.style.removeProperty('--aspect');
      else picture.canvas.style.setProperty('--aspect', picture.width / picture.height);
    });
  }

  // Opens or closes the panel; the module draws its pictures only while it
  // is open, so a closed panel costs the tick nothing.
  function show(value) {
    open = value;
    if (!panel) return;
    module._varnelo_set_analysis(open ? 1 : 0);
    panel.hidden = !open;
    for (const picture of pictures) picture.hidden = !open;
    button.setAttribute('aria-pressed', String(open));
    varnelo.fit();
    if (open) varnelo.repaint();
  }

  // For a page that embeds this one: opens (true) or closes (false) the
  // panel for this visit. Anything else is said on the console and changes
  // nothing. Returns whether the panel is open.
  function setOpen(value) {
    if (value !== true && value !== false) {
      state.warn('setOpenTakes', {type: value === null ? 'null' : typeof value});
      return state.get('analysis');
    }
    state.set('analysis', value, {remember: false});
    return state.get('analysis');
  }

  // The saved picture with the panel where the page shows it, one pixel per
  // 15 twips as the window: beside the window, or below it.
  function withPanel(windowPicture) {
    if (!open || !panel) return windowPicture;
    const shape = side === 'below' && varnelo.arrangement() === 'window' ? places.row : places.column;
    const width = Math.round(pixels(shape.width));
    const height = Math.round(pixels(shape.height));
    const below = shape === places.row;
    const picture = document.createElement('canvas');
    picture.width = below ? Math.max(windowPicture.width, width) : windowPicture.width + width;
    picture.height = below ? windowPicture.height + height : Math.max(windowPicture.height, height);
    const context = picture.getContext('2d', {alpha: false});
    context.fillStyle = varnelo.layout.windowColour;
    context.fillRect(0, 0, picture.width, picture.height);
    context.drawImage(windowPicture, 0, 0);
    const origin = below ? {x: 0, y: windowPicture.height} : {x: windowPicture.width, y: 0};
    const title = document.getElementById('Form2Title');
    const titleStyle = getComputedStyle(title);
    context.fillStyle = titleStyle.backgroundColor;
    context.fillRect(origin.x, origin.y, width, pixels(layout.title));
    context.fillStyle = titleStyle.color;
    context.font = `bold ${varnelo.fontPx()}px ${titleStyle.fontFamily}`;
    context.textBaseline = 'middle';
    context.fillText(title.textContent, origin.x + 4, origin.y + pixels(layout.title) / 2);
    const border = varnelo.layout.surfaceBorder;
    groups.forEach((group, index) => {
      const at = shape.at[index];
      const x = origin.x + pixels(at.left + group.pictureAt.left);
      const y = origin.y + pixels(at.top + group.pictureAt.top);
      const width = pixels(group.pictureAt.width);
      const height = pixels(group.pictureAt.height);
      context.fillStyle = '#808080';
      context.fillRect(x, y, width, height);
      // A picture drawn narrower for the compact column keeps its shape, within its box.
      const canvas = document.getElementById(group.picture.name);
      const tall = canvas.height / canvas.width;
      const inner = {width: width - 2 * border, height: height - 2 * border};
      const drawn = tall * inner.width <= inner.height ? {width: inner.width, height: tall * inner.width}
                                                       : {width: inner.height / tall, height: inner.height};
      context.drawImage(canvas, x + border, y + border, drawn.width, drawn.height);
      if (!group.caption) return;
      const caption = document.getElementById(group.caption.name);
      const style = getComputedStyle(caption);
      context.fillStyle = style.color;
      context.font = `${varnelo.fontPx()}px ${style.fontFamily}`;
      context.textBaseline = 'top';
      context.fillText(caption.textContent, origin.x + pixels(at.left + group.captionAt.left),
                       origin.y + pixels(at.top + group.captionAt.top));
    });
    return picture;
  }

  // A, with no modifier, as on the desktop: a key the window's own controls do not use.
  function onKey(event) {
    if (event.ctrlKey || event.altKey || event.metaKey || event.repeat) return;
    if (event.key.toUpperCase() !== 'A' || document.querySelector('dialog[open]')) return;
    if (event.target.tagName === 'SELECT' || event.target.tagName === 'INPUT' && event.target.type === 'text') return;
    event.preventDefault();
    state.set('analysis', !open);
  }

  window.varneloAnalysis = {setOpen, isOpen: () => state.get('analysis'), withPanel};

  document.addEventListener('varnelo-ready', () => {
    varnelo = window.varnelo;
    module = varnelo.module;
    layout = varnelo.layout.analysis;
    makeButton();
    build();
    nameAll();
    state.subscribe('language', () => {
      nameAll();
      // The words on the pictures change with the language.
      if (open && module._varnelo_set_analysis(1)) varnelo.repaint();
    });
    state.subscribe('analysis', show);
    document.addEventListener('keydown', onKey);
    varnelo.setAside({isOpen: () => open, place});
    show(state.get('analysis'));
  }, {once: true});
})();
