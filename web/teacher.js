// The tools for class, in a bar under the window: the setup kept in the
// address's fragment, pause and step, the window as a PNG and the readouts as
// CSV or for the clipboard. The module writes and reads setups and builds the
// texts; this script binds the bar and the browser's clipboard and downloads.
'use strict';

(function () {
  // A setup is read no further than this; a longer fragment is cut here
  // before it reaches the module, which says that it was too long.
  const MAX_SETUP_CHARS = 4097;

  const bar = document.getElementById('Bar');
  const message = document.getElementById('Message');
  const state = window.varneloState;
  let varnelo = null;
  let module = null;
  let texts = {};
  const buttons = {};

  function language() {
    return state.get('language') === 'en' ? 1 : 0;
  }

  function paused() {
    return state.get('paused');
  }

  function setupText() {
    return module.UTF8ToString(module._varnelo_setup(paused() ? 1 : 0));
  }

  // The address holds the current setup, without a history entry per move,
  // written at most once an interval: browsers stop taking address changes
  // from a page that floods them. A change within the interval is written at
  // its end, with the setup as it is then, so that the last is never lost.
  const ADDRESS_INTERVAL_MS = 500;
  let addressWrittenAt = -Infinity;
  let addressDue = null;

  function writeAddress() {
    clearTimeout(addressDue);
    addressDue = null;
    addressWrittenAt = performance.now();
    const url = new URL(window.location.href);
    const text = setupText();
    url.hash = text;
    history.replaceState(history.state, '', url.href);
    document.dispatchEvent(new CustomEvent('varnelo-setup', {detail: text}));
  }

  function keepInAddress() {
    if (addressDue !== null) return;
    const wait = addressWrittenAt + ADDRESS_INTERVAL_MS - performance.now();
    if (wait <= 0) writeAddress();
    else addressDue = setTimeout(writeAddress, wait);
  }

  // Before the address is read: the link copied, the page left.
  function addressNow() {
    if (addressDue !== null) writeAddress();
    return window.location.href;
  }

  function say(text) {
    message.textContent = text;
    message.hidden = !text;
  }

  // The address holds the setup with the pause, also when a setup applied
  // leaves the pause as it was.
  function setPaused(value) {
    const unchanged = paused() === value;
    state.set('paused', value);
    if (unchanged) keepInAddress();
  }

  function showPause(value) {
    buttons.pause.textContent = texts[value ? 'resume' : 'pause'];
    buttons.pause.setAttribute('aria-pressed', String(value));
    keepInAddress();
  }

  function step() {
    if (!paused()) setPaused(true);
    varnelo.tick();
    keepInAddress();
  }

  // While paused, what the sliders and buttons change shows on the same frame.
  function drawAgain() {
    if (paused() && module._varnelo_draw_again()) varnelo.repaint();
  }

  // As the address holds it: the module decodes each part after cutting the
  // text at its '&' and '#', so an encoded NUL or '&' ends no part early.
  function fragmentText() {
    return window.location.hash.slice(1, 1 + MAX_SETUP_CHARS);
  }

  // From a host page's message (`fromHost`), what the text leaves out keeps
  // its value, the pause included; a link's setup without a pause runs.
  function applySetup(text, {fromHost = false} = {}) {
    const result = module.ccall('varnelo_apply_setup', 'number', ['string', 'number', 'number', 'number'],
                                [String(text).slice(0, MAX_SETUP_CHARS), paused() ? 1 : 0, language(), fromHost ? 1 : 0]);
    say(module.UTF8ToString(module._varnelo_setup_message()));
    if (result & 1) {
      const wantsPause = (result & 2) !== 0;
      if (result & 4) { varnelo.tick(); }
      setPaused(wantsPause);
      // A link's speed is for this visit; the reader's own choice stays kept.
      state.set('speed', module.UTF8ToString(module._varnelo_setup_speed()), {remember: false});
    }
  }

  // Said once it is on the clipboard: `done` is the code of the text that says so.
  async function copy(text, done) {
    try {
      await navigator.clipboard.writeText(text);
      say(texts[done]);
      return true;
    } catch (error) {
      say(texts.couldNotCopy);
      return false;
    }
  }

  function fileName(kind) {
    const now = new Date();
    return module.UTF8ToString(module._varnelo_file_name(kind, now.getFullYear(), now.getMonth() + 1, now.getDate(),
                                                          now.getHours(), now.getMinutes(), now.getSeconds()));
  }

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // The window painted control by control onto one canvas, one pixel per
  // pixel of 15 twips: the drawing surfaces as they are, the other controls
  // as the page shows them.
  function paintedWindow(copies = {}, zoom = 1) {
    const form = document.getElementById('Form1');
    const layout = varnelo.layout;
    const width = Math.round(layout.width / layout.twipsPerPixel);
    const height = Math.round(layout.height / layout.twipsPerPixel);
    const picture = document.createElement('canvas');
    picture.width = Math.round(width * zoom);
    picture.height = Math.round(height * zoom);
    const context = picture.getContext('2d', {alpha: false});
    context.scale(zoom, zoom);
    context.fillStyle = layout.windowColour;
    context.fillRect(0, 0, width, height);
    const origin = form.getBoundingClientRect();
    const scale = origin.width / width;
    // Captions on the window lie beneath the controls, as on the page.
    const onWindow = (control) => control.kind === 'label' && !control.container;
    const order = [...layout.controls.filter(onWindow), ...layout.controls.filter((control) => !onWindow(control))];
    for (const control of order) {
      const element = document.getElementById(control.name);
      const box = element.getBoundingClientRect();
      const x = (box.left - origin.left) / scale;
      const y = (box.top - origin.top) / scale;
      const w = box.width / scale;
      const h = box.height / scale;
      const style = getComputedStyle(element);
      context.font = `${style.fontSize} ${style.fontFamily}`;
      context.textBaseline = 'middle';
      if (control.kind === 'surface') {
        context.fillStyle = '#808080';
        context.fillRect(x, y, w, h);
        const border = layout.surfaceBorder;
        context.drawImage(copies[control.name] || element, x + border, y + border, w - 2 * border, h - 2 * border);
      } else if (control.kind === 'slider') {
        context.fillStyle = '#808080';
        context.fillRect(x + 4, y + h / 2 - 2, w - 8, 4);
        const fraction = (element.valueAsNumber - Number(element.min)) / (Number(element.max) - Number(element.min));
        context.fillStyle = '#000080';
        context.fillRect(x + 4 + fraction * (w - 16), y + 2, 8, h - 4);
      } else {
        const background = style.backgroundColor;
        if (background !== 'rgba(0, 0, 0, 0)') {
          context.fillStyle = background;
          context.fillRect(x, y, w, h);
        }
        if (control.kind !== 'label') {
          context.strokeStyle = '#808080';
          context.strokeRect(x + 0.5, y + 0.5, w - 1, h - 1);
        }
        context.fillStyle = style.color;
        context.save();
        context.beginPath();
        context.rect(x, y, w, h);
        context.clip();
        if (control.kind === 'button') {
          context.textAlign = 'center';
          context.fillText(element.textContent, x + w / 2, y + h / 2);
        } else if (control.kind === 'text') {
          context.textAlign = 'left';
          context.fillText(element.value, x + 3, y + h / 2);
        } else {
          context.textAlign = 'left';
          context.textBaseline = 'top';
          const lineHeight = parseFloat(style.fontSize) * 1.2;
          wrapped(context, element.textContent, w, style.whiteSpace === 'pre-wrap')
            .forEach((line, row) => context.fillText(line, x, y + row * lineHeight));
        }
        context.restore();
      }
    }
    return picture;
  }

  // The whole window as the window arrangement lays it out, as on the
  // desktop, also where the compact column shows its controls elsewhere.
  // `copies` are canvases painted in the place of the surfaces they name;
  // `zoom`, picture pixels for each of the window's own.
  function windowPicture(copies = {}, zoom = 1) {
    const root = document.documentElement;
    const arrangement = varnelo.arrangement();
    if (arrangement === 'window') return paintedWindow(copies, zoom);
    const {scrollX, scrollY} = window;
    root.dataset.layout = 'window';
    try {
      return paintedWindow(copies, zoom);
    } finally {
      root.dataset.layout = arrangement;
      window.scrollTo(scrollX, scrollY);
    }
  }

  // The window, with the panels the page shows beside it.
  function shownPicture() {
    const picture = windowPicture();
    return window.varneloAnalysis ? window.varneloAnalysis.withPanel(picture) : picture;
  }

  function wrapped(context, text, width, wrap) {
    if (!wrap) return [text];
    const lines = [];
    let line = '';
    for (const word of text.split(' ')) {
      const longer = line ? line + ' ' + word : word;
      if (line && context.measureText(longer).width > width) {
        lines.push(line);
        line = word;
      } else {
        line = longer;
      }
    }
    lines.push(line);
    return lines;
  }

  const ACTIONS = [
    {code: 'pause', key: 'P', run: () => setPaused(!paused())},
    {code: 'step', key: 'N', run: step},
    {code: 'copyLink', run: () => copy(addressNow(), 'linkCopied')},
    {code: 'savePicture', run: () => shownPicture().toBlob((blob) => download(blob, fileName(0)), 'image/png')},
    {code: 'saveCsv', run: () => download(
      new Blob([module.UTF8ToString(module._varnelo_readouts_csv(paused() ? 1 : 0))], {type: 'text/csv'}), fileName(1))},
    {code: 'copyReadouts', run: () => copy(module.UTF8ToString(module._varnelo_readouts_tab_separated()), 'valuesCopied')},
  ];

  function buildBar() {
    for (const action of ACTIONS) {
      const button = document.createElement('button');
      button.type = 'button';
      button.id = 'Bar-' + action.code;
      if (action.key) button.setAttribute('aria-keyshortcuts', action.key);
      button.addEventListener('click', action.run);
      bar.append(button);
      buttons[action.code] = button;
    }
    buttons.pause.setAttribute('aria-pressed', 'false');
    nameBar();
  }

  // The buttons in the page's language, and again whenever it changes.
  function nameBar() {
    texts = JSON.parse(module.UTF8ToString(module._varnelo_teacher_texts(language())));
    bar.setAttribute('aria-label', texts.tools);
    for (const action of ACTIONS) {
      const button = buttons[action.code];
      const code = action.code === 'pause' && paused() ? 'resume' : action.code;
      button.textContent = texts[code];
      if (action.key) button.title = `${texts[code]} (${action.key})`;
    }
  }

  function ended() {
    return state.get('ended');
  }

  // P and N, with no modifier: keys the window's own controls do not use.
  function onKey(event) {
    if (event.ctrlKey || event.altKey || event.metaKey || event.repeat || ended()) return;
    const action = ACTIONS.find((candidate) => candidate.key && candidate.key === event.key.toUpperCase());
    if (!action || document.querySelector('dialog[open]')) return;
    event.preventDefault();
    action.run();
  }

  // Loaded before the window's script, so that it hears the window is ready.
  document.addEventListener('varnelo-ready', () => {
    varnelo = window.varnelo;
    module = varnelo.module;
    buildBar();
    state.subscribe('language', nameBar);
    state.subscribe('paused', showPause);
    state.subscribe('speed', keepInAddress);
    const form = document.getElementById('Form1');
    // The address follows a drag when the thumb is let go: browsers refuse
    // a flood of history calls.
    form.addEventListener('input', drawAgain);
    form.addEventListener('change', keepInAddress);
    form.addEventListener('click', (event) => {
      if (event.target.tagName !== 'BUTTON') return;
      drawAgain();
      keepInAddress();
    });
    document.addEventListener('keydown', onKey);
    // A setup typed into the address after the page has loaded. In a frame
    // there is no address to type into: a fragment navigated to there comes
    // from the host page, which has its messages, or from any other page
    // around it, which may not drive the window.
    const inFrame = window.parent !== window;
    window.addEventListener('hashchange', () => {
      if (inFrame) {
        state.warn('fragmentInFrame');
        keepInAddress();
        return;
      }
      if (!ended() && window.location.hash.slice(1) !== setupText()) applySetup(fragmentText());
    });
    window.addEventListener('pagehide', addressNow);
    if (window.location.hash.length > 1) applySetup(fragmentText());
    keepInAddress();
    varnelo.teacher = {setupText, isPaused: paused, setPaused, step, applySetup, say, download, fileName, windowPicture};
  }, {once: true});
})();
