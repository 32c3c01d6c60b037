// Writes the page's window at build time from the form's tables, so that the
// browser paints it before the module arrives: index.html with every control
// in the document order of both arrangements, and layout.css with each
// control's place in both (no inline styles: the Content-Security-Policy).
//   node write_page.js LAYOUT_DUMP.js index.html SITE_DIR
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {execFileSync} = require('node:child_process');

const [dumper, template, site] = process.argv.slice(2);
const layout = JSON.parse(execFileSync(process.execPath, [dumper], {encoding: 'utf8'}));

const escape = (text) => String(text).replace(/[&<>"]/g, (c) => ({'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'})[c]);
const pixels = (twips) => twips / layout.twipsPerPixel;
const px = (value) => `${+value.toFixed(4)}px`;

// One element: tag, attributes (true for a bare one), text and children.
function element(tag, attributes, content = '') {
  const written = Object.entries(attributes).filter(([, value]) => value !== undefined && value !== false)
    .map(([name, value]) => (value === true ? name : `${name}="${escape(value)}"`)).join(' ');
  const open = `<${tag}${written ? ' ' + written : ''}>`;
  return tag === 'input' ? open : `${open}${content}</${tag}>`;
}

const rules = new Map();  // selector -> declarations
function style(id, declarations) {
  rules.set(`#${id}`, {...(rules.get(`#${id}`) || {}), ...declarations});
}
function place(id, left, top, width, height) {
  style(id, {'--left': px(left), '--top': px(top), '--width': px(width), '--height': px(height)});
}

const accessible = new Map(layout.accessibleTexts.map((text) => [text.control, text]));
const captionFor = new Map(layout.captions.map((caption) => [caption.label, caption.control]));
const kindOf = new Map(layout.controls.map((control) => [control.name, control.kind]));
const labelable = (name) => ['slider', 'text', 'button'].includes(kindOf.get(name));
const TIME_READOUT = 'Picture2';

function attributesOf(control, classes) {
  const text = accessible.get(control.name);
  return {id: control.name, class: classes.length ? classes.join(' ') : undefined,
          'aria-label': text && text.name, 'aria-description': text && text.description || undefined};
}

const datalists = [];
function markupOf(control, classes) {
  const attributes = attributesOf(control, classes);
  switch (control.kind) {
    case 'button':
      return element('button', {...attributes, type: 'button'}, escape(control.text));
    case 'slider': {
      const range = layout.sliders.find((slider) => slider.name === control.name);
      const marks = [];
      for (let position = range.minimum; position <= range.maximum; position += range.tickSpacing)
        marks.push(element('option', {value: position}));
      datalists.push(element('datalist', {id: control.name + 'Ticks'}, marks.join('')));
      return element('input', {...attributes, type: 'range', min: range.minimum, max: range.maximum,
                               step: range.smallChange, value: range.start, list: control.name + 'Ticks'});
    }
    case 'text':
      style(control.name, {background: control.background});
      return element('input', {...attributes, type: 'text', readonly: true, value: control.text});
    case 'surface':
      return element('canvas', {...attributes, tabindex: 0, role: control.name === TIME_READOUT ? 'timer' : 'img'});
    case 'label': {
      style(control.name, {background: control.background, color: control.colour});
      const target = captionFor.get(control.name);
      return element('label', {...attributes, for: target && labelable(target) ? target : undefined},
                     escape(control.text));
    }
  }
  throw new Error('unknown control kind ' + control.kind);
}

// The compact rows: an order, widths in grid columns, the columns a row's
// last cell leaves, and a group's first row apart.
const compact = new Map();
{
  let group = null;
  let order = 0;
  for (const row of layout.compactRows) {
    const used = row.cells.reduce((sum, cell) => sum + cell.span, 0);
    row.cells.forEach((cell, index) => {
      compact.set(cell.control, {groupStart: row.group !== group});
      style(cell.control === 'Picture1' || kindOf.get(cell.control) === 'surface' ? cell.control + 'Area' : cell.control,
            {'--order': order++, '--span': cell.span,
             '--rest': index === row.cells.length - 1 ? layout.compactColumns - used : 0});
    });
    group = row.group;
  }
}

// The window's own controls in the order Tab visits them, each caption just
// before the control it names, every other caption after the control it
// follows in the compact rows.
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

const border = layout.surfaceBorder;
const markup = new Map();
const areas = new Map();
for (const control of layout.controls) {
  const classes = [];
  if (compact.get(control.name) && compact.get(control.name).groupStart && control.kind !== 'surface') classes.push('group-start');
  if (control.kind === 'label' && control.container) classes.push('on-surface');
  if (layout.twoLineLabels.includes(control.name)) classes.push('two-lines');
  const area = areas.get(control.container);
  if (area) {
    // Captions on a surface are placed from the inner corner of its border.
    place(control.name, border + pixels(control.left), border + pixels(control.top),
          pixels(control.width), pixels(control.height));
    style(control.name, {'--fx': control.left / area.inside.width,
                         '--fy-end': (control.top + control.height) / area.inside.height});
    area.children.push(markupOf(control, classes));
    continue;
  }
  if (control.kind !== 'surface') {
    place(control.name, pixels(control.left), pixels(control.top), pixels(control.width), pixels(control.height));
    markup.set(control.name, () => markupOf(control, classes));
    continue;
  }
  // A drawing surface stands in an area of its own that also holds its
  // captions; the canvas is the inside, its border within the control's size.
  const inside = {width: control.width - 2 * border * layout.twipsPerPixel,
                  height: control.height - 2 * border * layout.twipsPerPixel};
  const id = control.name + 'Area';
  place(id, pixels(control.left), pixels(control.top), pixels(control.width), pixels(control.height));
  style(id, {'--aspect': inside.width / inside.height});
  if (control.name === 'Picture1') rules.set(':root', {'--picture-aspect': inside.width / inside.height});
  place(control.name, 0, 0, pixels(inside.width), pixels(inside.height));
  const children = [markupOf(control, [])];
  areas.set(control.name, {inside, children});
  const groupStart = compact.get(control.name) && compact.get(control.name).groupStart;
  markup.set(control.name, () => element('div', {id, class: groupStart ? 'surface group-start' : 'surface'}, children.join('')));
}
// Each profile but the window's own: the controls it shows in other colours.
for (const profile of layout.profiles.slice(1)) {
  for (const control of profile.controls)
    rules.set(`html[data-profile="${profile.code}"] #Form1 #${control.name}`, {background: control.background, color: control.colour});
}
rules.set('#Form1', {'--form-width': px(pixels(layout.width)), '--form-height': px(pixels(layout.height)),
                     '--columns': layout.compactColumns, background: layout.windowColour});

const form = documentOrder().map((name) => markup.get(name)()).join('\n');

// The analysis window, hidden until opened: a title, then each picture in a
// figure with the caption that names it, in the order of its table. Each
// caption's and canvas's place inside its group is written here; the groups'
// places follow the arrangement and are set by analysis.js.
function analysisMarkup() {
  const analysis = layout.analysis;
  const exact = (twips) => `${pixels(twips)}px`;
  const box = (id, at) => style(id, {'--left': exact(at.left), '--top': exact(at.top),
                                     '--width': exact(at.width), '--height': exact(at.height)});
  const figures = analysis.controls.filter((control) => control.kind === 'surface').map((picture) => {
    const caption = analysis.controls.find((control) => control.names === picture.name);
    const members = caption ? [caption, picture] : [picture];
    const left = Math.min(...members.map((control) => control.left));
    const top = Math.min(...members.map((control) => control.top));
    const inside = (control) => ({left: control.left - left, top: control.top - top, width: control.width, height: control.height});
    let content = '';
    if (caption) {
      box(caption.name, inside(caption));
      content += element('figcaption', {id: caption.name}, escape(caption.text.it));
    }
    box(picture.name, inside(picture));
    style(picture.name, {'--aspect': (pixels(picture.width) - 2 * border) / (pixels(picture.height) - 2 * border)});
    content += element('canvas', {id: picture.name, role: 'img', tabindex: 0, 'aria-label': picture.accessibleName.it});
    return element('figure', {id: picture.name + 'Area'}, content);
  });
  const title = element('h2', {id: 'Form2Title'}, escape(analysis.caption.it));
  return element('section', {id: 'Form2', 'aria-labelledby': 'Form2Title', hidden: true},
                 element('div', {class: 'analysis-body'}, title + figures.join('')));
}
let page = fs.readFileSync(template, 'utf8');
const fill = (pattern, text) => {
  if (!pattern.test(page)) throw new Error(`${template} has no ${pattern}`);
  page = page.replace(pattern, () => text);
};
// The tab bears the program's name; the window's caption names the window.
fill(/<title>[^<]*<\/title>/, `<title>${escape(layout.programName)}</title>`);
fill(/<div id="Form1"><\/div>/,
     `<div id="Form1" role="group" aria-label="${escape(layout.caption)}">\n${form}\n</div>${analysisMarkup()}\n${datalists.join('\n')}`);
// What the page's state takes before the module has arrived: the codes it
// knows and its notices in every language. A data block, never run; '<' is
// escaped so that nothing in it ends the element.
const pageState = {languages: layout.languages, profiles: layout.profiles.map((profile) => profile.code),
                   motions: layout.motions, speeds: layout.speeds.map((speed) => speed.code),
                   defaultSpeed: layout.defaultSpeed,
                   stepMs: Object.fromEntries(layout.speeds.map((speed) => [speed.code, speed.stepMs])),
                   notices: layout.pageNotices};
fill(/<script type="application\/json" id="PageState"><\/script>/,
     `<script type="application/json" id="PageState">${JSON.stringify(pageState).replace(/</g, '\\u003c')}</script>`);
fill(/<div id="InfoTitle" class="title"><\/div>/, `<div id="InfoTitle" class="title">${escape(layout.infoTitle)}</div>`);
fill(/<p id="InfoText"><\/p>/, `<p id="InfoText">${escape(layout.infoText)}</p>`);
const css = ['/* Written by write_page.js from the form\'s tables: each control\'s place in',
             '   both arrangements, as page.css reads them. */',
             ...[...rules].map(([selector, declarations]) =>
               `${selector} {${Object.entries(declarations).map(([name, value]) => ` ${name}: ${value};`).join('')} }`)].join('\n');
fs.writeFileSync(path.join(site, 'index.html'), page);
fs.writeFileSync(path.join(site, 'layout.css'), css + '\n');
