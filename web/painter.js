// The painter: the module's draw lists onto the canvases of the window and
// of the panels beside it, in the profile's colours, one canvas pixel per
// device pixel, and what each picture shows said to a screen reader.
//   varneloPainter(bridge, layout, ticked) -> {surfaces, add, addPictures,
//   setLook, setFont, paintAll, paintCopy, describe, forget}
'use strict';

window.varneloPainter = function (bridge, layout, ticked) {
  const TIME_READOUT = 'Picture2';
  const ALIGN = ['left', 'center', 'right'];
  // {canvas, index, width, height, ratio, scale, hidden, ...}: index is the
  // module's number for the picture its canvas names
  const surfaces = [];
  let look = layout.profiles[0];  // the profile the pictures are painted in
  let fontPx = 0;                 // the caption font's size, CSS pixels
  let surfaceFont = '';           // the font family the pictures print in

  function lookOf(code) {
    return layout.profiles.find((profile) => profile.code === code);
  }

  // The pictures in the profile's colours: the window's from the layout's
  // profiles, a panel's from its own table.
  function backgroundOf(index) {
    const surface = surfaces[index];
    return look.surfaces[index] || (surface.backgrounds && surface.backgrounds[look.code]) || surface.background;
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

  // One canvas pixel per device pixel; lines one CSS pixel wide, and never
  // thinner than the profile's thinnest stroke. The canvas's context is made
  // when it is first painted. Where the size shown is not a whole number of
  // device pixels, the canvas has the whole number below it: a canvas a
  // fraction larger than its box is shrunk to it at every frame, which costs
  // the browser more than twice what stretching it by the fraction does.
  // Onto another canvas (`copy`), the picture is painted whole, the same
  // size, and the surface's own is left as it is.
  // The whole number at or below a size, which a size a rounding error
  // below a whole number is.
  const wholeBelow = (size) => Math.floor(size + 1e-6);

  function paintSurface(index, copy = null) {
    const surface = surfaces[index];
    const ratio = surface.ratio;
    const width = Math.max(1, wholeBelow(surface.width * ratio));
    const height = Math.max(1, wholeBelow(surface.height * ratio));
    const picture = bridge.picture(surface.index, surface.placesWords);
    const size = `${width} ${height} ${ratio} ${fontPx} ${look.code}`;
    if (!copy) {
      if (samePicture(surface, picture, size)) return;
      keepPicture(surface, picture, size);
    }
    const canvas = copy ? copy.canvas : surface.canvas;
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    const target = copy || surface;
    if (!target.context) target.context = canvas.getContext('2d', {alpha: false});
    const context = target.context;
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
    if (copy) return;
    // The words' size where the canvas is shown, CSS pixels, for a reader's tools to check.
    if (text || picture.words) {
      const shownPx = String(Math.round(fontPx * ratio / window.devicePixelRatio * 100) / 100);
      if (canvas.dataset.fontPx !== shownPx) canvas.dataset.fontPx = shownPx;
    }
    if (canvas.id === TIME_READOUT) sayTime(canvas, text.trim());
  }

  // Words at their places, one a line: x and y of the anchor in twips, the
  // colour as 0xRRGGBB, the anchor (0 left, 1 centre, 2 right end) and the
  // words, separated by tabs; the anchor point is the words' top.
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

  // The time readout's content is the time it shows: one text node,
  // rewritten. A smooth frame rewrites it at most at the window's own pace:
  // it changes the time at every frame, and each change of the page's text
  // costs the browser a new layout, while a reader's tools need it no
  // oftener than the window ever ticked. The last time always lands.
  const SAY_TIME_EVERY_MS = 300;
  let timeSaidAt = -Infinity;
  let timeDue = null;
  let smoothFrame = false;
  function sayTime(canvas, time) {
    if (!canvas.firstChild) canvas.append('');
    clearTimeout(timeDue);
    timeDue = null;
    if (canvas.firstChild.data === time) return;
    const wait = timeSaidAt + SAY_TIME_EVERY_MS - performance.now();
    if (smoothFrame && wait > 0) {
      timeDue = setTimeout(() => sayTime(canvas, time), wait);
      return;
    }
    canvas.firstChild.data = time;
    timeSaidAt = performance.now();
  }

  // frame: a frame of smooth motion, not a tick.
  function paintAll(frame = false) {
    // Until the first tick the pictures are empty: their colour shows
    // without a canvas context.
    if (!ticked()) {
      surfaces.forEach((surface, index) => { surface.canvas.style.background = backgroundOf(index); });
      return;
    }
    smoothFrame = frame;
    surfaces.forEach((surface, index) => { if (!surface.hidden) paintSurface(index); });
    smoothFrame = false;
  }

  // A picture's description changes when what it shows does, not at every tick.
  function describe() {
    surfaces.forEach((surface, index) => {
      if (surface.hidden) return;
      const description = bridge.description(surface.index);
      if (!description || description === surface.description) return;
      surface.description = description;
      surface.canvas.setAttribute('aria-description', description);
    });
  }

  // The descriptions are said again, as after a change of language.
  function forget() {
    for (const surface of surfaces) surface.description = undefined;
  }

  // Pictures of a panel beside the window, painted and described as the
  // window's own while not hidden; they follow the window's in the module's
  // list of draw lists. Each is {canvas, background, width, height} in CSS
  // pixels at scale 1, with placesWords where its view places words.
  function addPictures(pictures) {
    const added = pictures.map((picture) => ({ratio: 1, hidden: true, index: bridge.surfaceIndex(picture.canvas.id), ...picture}));
    surfaces.push(...added);
    return added;
  }

  // The pictures in a profile's colours and strokes; false for a code that names none.
  function setLook(code) {
    const next = lookOf(code);
    if (!next) return false;
    look = next;
    return true;
  }

  function setFont(px, family) {
    fontPx = px;
    if (family !== undefined) surfaceFont = family;
  }

  // The picture of the canvas named `name` as it is drawn now, painted as
  // its own canvas would be onto `copy` = {canvas}; false for no such picture.
  function paintCopy(name, copy) {
    const index = surfaces.findIndex((surface) => surface.canvas.id === name);
    if (index < 0) return false;
    paintSurface(index, copy);
    return true;
  }

  return {paintCopy, surfaces, add: (surface) => surfaces.push({ratio: 1, index: bridge.surfaceIndex(surface.canvas.id), ...surface}), addPictures, setLook,
          look: () => look, setFont, paintAll, describe, forget};
};
