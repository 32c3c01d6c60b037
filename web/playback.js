// The wave's motion and speed in the bar, and one period of the wave picture,
// or of the whole window, as an animated GIF. The page's state (state.js) holds the motion and the
// speed; the window's script (page.js) follows them. The module's tables give
// the codes and the texts, and its GIF writer makes the file.
'use strict';

(function () {
  const bar = document.getElementById('Bar');
  const state = window.varneloState;
  const KEYS = {M: 'motion', '-': 'slower', '+': 'faster', '=': 'faster'};

  let varnelo = null;
  let module = null;
  let motion = null;
  let speedLabel = null;
  let speed = null;
  let gifButton = null;
  let windowGifButton = null;
  let progress = null;
  let making = false;

  function languageCode() {
    return state.get('language') === 'en' ? 'en' : 'it';
  }

  function teacherTexts() {
    return JSON.parse(module.UTF8ToString(module._varnelo_teacher_texts(languageCode() === 'en' ? 1 : 0)));
  }

  const speeds = () => state.codes('speed');

  // One speed slower or faster, staying at the slowest and the fastest.
  function moveSpeed(by) {
    const codes = speeds();
    const at = Math.min(codes.length - 1, Math.max(0, codes.indexOf(state.get('speed')) + by));
    state.set('speed', codes[at]);
  }

  function toggleMotion() {
    state.set('motion', state.get('motion') === 'smooth' ? 'stepped' : 'smooth');
  }

  function name() {
    const texts = varnelo.layout.playbackTexts[languageCode()];
    const teacher = teacherTexts();
    motion.textContent = texts.smooth;
    motion.title = `${teacher.smooth} (M)`;
    speedLabel.textContent = texts.speed;
    speed.setAttribute('aria-description', texts.speedDescription);
    speed.title = `${teacher.slower} (-), ${teacher.faster} (+)`;
    gifButton.textContent = texts.gif;
    gifButton.setAttribute('aria-label', teacher.exportGif);
    gifButton.title = teacher.exportGif;
    windowGifButton.textContent = texts.windowGif;
    windowGifButton.setAttribute('aria-description', teacher.exportWindowGif);
    windowGifButton.title = teacher.exportWindowGif;
    progress.setAttribute('aria-label', teacher.makingGif);
  }

  function show() {
    motion.setAttribute('aria-pressed', String(state.get('motion') === 'smooth'));
    speed.value = state.get('speed');
  }

  function build() {
    motion = document.createElement('button');
    motion.type = 'button';
    motion.id = 'Bar-motion';
    motion.setAttribute('aria-keyshortcuts', 'M');
    motion.addEventListener('click', toggleMotion);

    speedLabel = document.createElement('label');
    speedLabel.htmlFor = 'Bar-speed';
    speedLabel.id = 'Bar-speedCaption';
    speed = document.createElement('select');
    speed.id = 'Bar-speed';
    speed.setAttribute('aria-keyshortcuts', '- =');
    for (const choice of varnelo.layout.speeds) {
      const option = document.createElement('option');
      option.value = choice.code;
      option.textContent = choice.shown;
      speed.append(option);
    }
    speed.addEventListener('change', () => state.set('speed', speed.value));

    gifButton = document.createElement('button');
    gifButton.type = 'button';
    gifButton.id = 'Bar-exportGif';
    gifButton.addEventListener('click', () => exportGif(false));
    windowGifButton = document.createElement('button');
    windowGifButton.type = 'button';
    windowGifButton.id = 'Bar-exportWindowGif';
    windowGifButton.addEventListener('click', () => exportGif(true));
    progress = document.createElement('progress');
    progress.id = 'Bar-gifProgress';
    progress.max = module._varnelo_gif_frames();
    progress.value = 0;
    progress.hidden = true;

    bar.append(motion, speedLabel, speed, gifButton, windowGifButton, progress);
    name();
    show();
  }

  // Typed into a field, a key is the field's.
  function typing(target) {
    if (!(target instanceof Element)) return false;
    if (target.isContentEditable || target.tagName === 'TEXTAREA') return true;
    return target.tagName === 'INPUT' && !target.readOnly && !['range', 'button', 'checkbox', 'radio'].includes(target.type);
  }

  // As P and N: no modifier but Shift, no repeat, nothing after End, none
  // while a dialog is open.
  function onKey(event) {
    if (event.ctrlKey || event.altKey || event.metaKey || event.repeat || state.get('ended')) return;
    const action = KEYS[event.key.length === 1 ? event.key.toUpperCase() : ''];
    if (!action || typing(event.target) || document.querySelector('dialog[open]')) return;
    event.preventDefault();
    if (action === 'motion') toggleMotion();
    else moveSpeed(action === 'slower' ? -1 : 1);
  }

  const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

  // The frames are painted as the wave's canvas is, at its size and in its
  // profile, each in a task of its own so that the page keeps answering;
  // the canvas itself keeps showing the wave as it runs. The whole window's
  // frames are the window as its picture is saved, at the wave picture's
  // scale, with every picture and the time readout at the frame's instant. Should the size change on the
  // way (the window refitted), the frames start over at the new size, a few
  // times at most.
  const MAX_STARTS = 3;
  const MOMENT_SURFACES = ['Picture1', 'Picture2', 'Picture3'];

  function paintFrame(frame, wholeWindow) {
    if (!wholeWindow) {
      const copy = {canvas: document.createElement('canvas')};
      if (!module._varnelo_gif_draw(frame) || !varnelo.paintCopy('Picture1', copy)) return null;
      return copy;
    }
    if (!module._varnelo_gif_draw_window(frame)) return null;
    // At the scale the wave picture is shown, as its own GIF is.
    const wave = document.getElementById('Picture1');
    const zoom = wave.clientWidth > 0 ? wave.width / wave.clientWidth : 1;
    const copies = {};
    for (const name of MOMENT_SURFACES) {
      const copy = {canvas: document.createElement('canvas')};
      if (varnelo.paintCopy(name, copy)) copies[name] = copy.canvas;
    }
    const canvas = varnelo.teacher.windowPicture(copies, zoom);
    return {canvas, context: canvas.getContext('2d')};
  }

  async function makeGif(wholeWindow) {
    const frames = module._varnelo_gif_frames();
    for (let starts = 0; starts < MAX_STARTS; ++starts) {
      let width = 0;
      let height = 0;
      let frame = 0;
      for (; frame < frames; ++frame) {
        progress.value = frame;
        await nextTask();
        if (state.get('ended')) return null;
        const painted = paintFrame(frame, wholeWindow);
        if (!painted) return null;
        if (frame === 0) {
          const sized = wholeWindow ? painted.canvas : document.getElementById('Picture1');
          width = sized.width;
          height = sized.height;
          if (!module._varnelo_gif_begin(width, height)) return null;
        }
        if (painted.canvas.width !== width || painted.canvas.height !== height) break;
        const rgba = painted.context.getImageData(0, 0, width, height).data;
        const start = module._varnelo_gif_pixels() / Uint32Array.BYTES_PER_ELEMENT;
        const pixels = module.HEAPU32.subarray(start, start + width * height);
        for (let at = 0, byte = 0; at < pixels.length; ++at, byte += 4)
          pixels[at] = (rgba[byte] << 16) | (rgba[byte + 1] << 8) | rgba[byte + 2];
        if (!module._varnelo_gif_add()) return null;
      }
      if (frame < frames) continue;
      progress.value = frames;
      const file = module._varnelo_gif_finish();
      return file ? module.HEAPU8.slice(file, file + module._varnelo_gif_size()) : null;
    }
    return null;
  }

  async function exportGif(wholeWindow = false) {
    if (making || state.get('ended')) return;
    making = true;
    gifButton.setAttribute('aria-disabled', 'true');
    windowGifButton.setAttribute('aria-disabled', 'true');
    progress.value = 0;
    progress.hidden = false;
    const teacher = varnelo.teacher;
    const texts = teacherTexts();
    try {
      if (varnelo.stats.ticks + varnelo.stats.frames === 0) varnelo.tick();
      const bytes = await makeGif(wholeWindow);
      if (bytes) teacher.download(new Blob([bytes], {type: 'image/gif'}), teacher.fileName(2));
      else if (!state.get('ended')) teacher.say(module.UTF8ToString(module._varnelo_gif_error()) || texts.couldNotSave);
    } catch (error) {
      teacher.say(texts.couldNotSave);
    } finally {
      module._varnelo_gif_end();
      progress.hidden = true;
      gifButton.removeAttribute('aria-disabled');
      windowGifButton.removeAttribute('aria-disabled');
      making = false;
    }
  }

  // Heard after the tools' script has set the bar up.
  document.addEventListener('varnelo-ready', () => {
    varnelo = window.varnelo;
    module = varnelo.module;
    build();
    state.subscribe('language', name);
    state.subscribe('motion', show);
    state.subscribe('speed', show);
    document.addEventListener('keydown', onKey);
    varnelo.playback = {exportGif, making: () => making};
  }, {once: true});
})();
