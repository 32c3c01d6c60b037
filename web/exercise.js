// Exercises: a link's hide= turns the hidden readouts' boxes into answer
// boxes, checked by the module, and lock= disables controls; the bar's
// "Esercizio" opens the builder of such a link and its quiz. The module
// decides what is hidden, right and locked and never hands a hidden value
// over before it is answered or revealed; the host page hears each answer.
'use strict';

(function () {
  const bar = document.getElementById('Bar');
  const state = window.varneloState;
  let varnelo = null;
  let module = null;
  let shown = '';         // the exercise's JSON as last shown
  let exercise = null;
  let panel = null;
  let answers = null;
  let builder = null;
  let button = null;
  const attempts = new Map();  // box → attempts so far
  const done = new Map();      // box → 'correct' or 'revealed'
  const kept = new Map();      // box or control → {own, said}: its label or description, and the exercise's
  const answersOf = [];        // boxes that are answer boxes now

  const language = () => (state.get('language') === 'en' ? 1 : 0);
  const text = (pointer) => module.UTF8ToString(pointer);
  const paused = () => (state.get('paused') ? 1 : 0);

  function make(tag, properties = {}, ...children) {
    const element = Object.assign(document.createElement(tag), properties);
    element.append(...children);
    return element;
  }

  function tell(item, said) {
    document.getElementById('Result-' + item.box).textContent = said;
  }

  function answer(item, revealed) {
    const box = document.getElementById(item.box);
    const count = (attempts.get(item.box) || 0) + (revealed ? 0 : 1);
    attempts.set(item.box, count);
    let result;
    if (revealed) {
      if (!text(module.ccall('varnelo_reveal', 'number', ['string'], [item.box]))) return;
      result = {correct: false};
      box.classList.add('revealed');
      done.set(item.box, 'revealed');
      tell(item, exercise.texts.revealed);
    } else {
      const json = text(module.ccall('varnelo_check', 'number', ['string', 'string', 'number'],
                                     [item.box, box.value, language()]));
      if (!json) return;
      result = JSON.parse(json);
      result.correct = result.verdict === 'correct';
      if (result.correct) {
        box.classList.add('correct');
        done.set(item.box, 'correct');
      }
      tell(item, `${result.text} (${count === 1 ? exercise.texts.oneAttempt : exercise.texts.attempts.replace('{count}', count)})`);
    }
    if (result.correct || revealed) {
      box.readOnly = true;
      for (const id of ['Check-', 'Reveal-']) document.getElementById(id + item.box)?.setAttribute('disabled', '');
      varnelo.repaint();
    }
    document.dispatchEvent(new CustomEvent('varnelo-answer', {detail: {readout: item.alias, correct: result.correct,
                                                                      attempts: count, revealed}}));
  }

  // What is typed into an answer box is the answer's: the page's keys (P, N, A, F) stay out of it.
  function onKey(event) {
    const item = exercise && exercise.hidden.find((each) => each.box === event.target.id);
    if (!item || event.target.readOnly) return;
    event.stopPropagation();
    if (event.key !== 'Enter') return;
    event.preventDefault();
    answer(item, false);
  }

  // The boxes back as the window has them, then those of this exercise made answer boxes.
  function showBoxes() {
    for (const name of answersOf.splice(0)) {
      const box = document.getElementById(name);
      box.readOnly = true;
      box.removeAttribute('placeholder');
      box.removeAttribute('aria-describedby');
      box.classList.remove('answer', 'correct', 'revealed');
      box.setAttribute('aria-label', own(box, 'aria-label'));
    }
    for (const item of exercise.hidden) {
      const box = document.getElementById(item.box);
      const said = item.unit ? `${item.name} (${item.unit})` : item.name;
      kept.set(item.box, {own: own(box, 'aria-label'), said});
      box.readOnly = done.has(item.box);
      if (!done.has(item.box)) {
        box.value = '';
        box.title = '';
      }
      box.placeholder = '?';
      box.classList.add('answer', ...(done.has(item.box) ? [done.get(item.box)] : []));
      box.setAttribute('aria-label', said);
      box.setAttribute('aria-describedby', 'Result-' + item.box);
      answersOf.push(item.box);
    }
    answers.replaceChildren(...exercise.hidden.map((item) => {
      const name = make('span', {id: 'Name-' + item.box, textContent: item.unit ? `${item.name} (${item.unit})` : item.name});
      const check = make('button', {type: 'button', id: 'Check-' + item.box, textContent: exercise.texts.check,
                                    disabled: done.has(item.box)});
      check.addEventListener('click', () => answer(item, false));
      const row = make('div', {className: 'answer-row'}, name, ' ', check);
      row.setAttribute('role', 'group');
      row.setAttribute('aria-labelledby', name.id);
      if (exercise.reveal) {
        const reveal = make('button', {type: 'button', id: 'Reveal-' + item.box, textContent: exercise.texts.reveal,
                                       disabled: done.has(item.box)});
        reveal.addEventListener('click', () => answer(item, true));
        row.append(' ', reveal);
      }
      const result = make('output', {id: 'Result-' + item.box});
      result.setAttribute('aria-live', 'polite');
      row.append(' ', result);
      return row;
    }));
  }

  // An attribute as the page wrote it: what the exercise put there stands
  // for what it replaced, unless the page has written it again since (in
  // another language).
  function own(element, attribute) {
    const current = element.getAttribute(attribute);
    const before = kept.get(element.id);
    return before && current === before.said ? before.own : current;
  }

  function restore(element, attribute, value) {
    if (value === null) element.removeAttribute(attribute);
    else element.setAttribute(attribute, value);
  }

  // Locked: no pointer, touch or key moves it, and a reader hears so.
  function showLocks() {
    const locked = new Set(exercise.locked);
    for (const control of varnelo.layout.controls) {
      if (control.kind !== 'slider' && control.kind !== 'button') continue;
      const element = document.getElementById(control.name);
      const description = own(element, 'aria-description');
      element.disabled = locked.has(control.name);
      const said = element.disabled ? exercise.descriptions[control.name] : description;
      kept.set(control.name, {own: description, said});
      restore(element, 'aria-description', said);
    }
  }

  // The builder: what to hide and lock, the tolerance and the reveal, and
  // what comes of them: the link, the frame for another page, the quiz.
  function buildBuilder() {
    const t = exercise.texts;
    const choices = (legend, prefix, list) => make('fieldset', {}, make('legend', {textContent: legend}),
      ...list.map(([name, said]) => make('label', {className: 'choice'},
                                         make('input', {type: 'checkbox', id: prefix + name, name: prefix + name}), ' ',
                                         said || document.getElementById(name).textContent)));
    const output = (id, label, ...tools) => [make('label', {htmlFor: id, textContent: label}),
      make('textarea', {id, name: id, readOnly: true, rows: 3}), make('div', {className: 'tools'}, ...tools)];
    const tool = (id, label, run) => {
      const element = make('button', {type: 'button', id, textContent: label});
      element.addEventListener('click', run);
      return element;
    };
    const value = (id) => document.getElementById(id).value;
    const copy = (id) => navigator.clipboard.writeText(value(id)).catch(() => {});
    const save = (id, name, type) => varnelo.teacher.download(new Blob([value(id)], {type}), name);
    builder.replaceChildren(
      choices(t.hide, 'Hide-', t.readouts), choices(t.lock, 'Lock-', t.controls),
      make('label', {htmlFor: 'ExerciseTolerance', textContent: t.tolerance}),
      make('input', {type: 'number', id: 'ExerciseTolerance', name: 'ExerciseTolerance', min: 0.01, max: 50, step: 0.01, value: 2}),
      make('label', {className: 'choice'}, make('input', {type: 'checkbox', id: 'ExerciseReveal', name: 'ExerciseReveal', checked: true}),
           ' ', t.mayReveal),
      make('p', {id: 'ExerciseWarnings'}),
      ...output('ExerciseLink', t.link, tool('ExerciseLinkCopy', t.copy, () => copy('ExerciseLink'))),
      ...output('ExerciseFrame', t.embedCode, tool('ExerciseFrameCopy', t.copy, () => copy('ExerciseFrame'))),
      ...output('ExerciseGift', t.gift, tool('ExerciseGiftCopy', t.copy, () => copy('ExerciseGift')),
                tool('ExerciseGiftDownload', t.download, () => save('ExerciseGift', 'varnelo-quiz.txt', 'text/plain'))),
      ...output('ExerciseXml', t.xml, tool('ExerciseXmlCopy', t.copy, () => copy('ExerciseXml')),
                tool('ExerciseXmlDownload', t.download, () => save('ExerciseXml', 'varnelo-quiz.xml', 'application/xml'))));
    document.getElementById('ExerciseWarnings').setAttribute('role', 'status');
  }

  const escapeAttribute = (value) => value.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');

  function updateBuilder() {
    if (builder.hidden) return;
    const checked = (prefix) => [...builder.querySelectorAll(`input[id^="${prefix}"]:checked`)].map((box) => box.id.slice(prefix.length));
    const keys = [['hide', checked('Hide-')], ['lock', checked('Lock-')]].filter(([, names]) => names.length)
      .map(([key, names]) => `${key}=${names.join(',')}`);
    const tolerance = Number(document.getElementById('ExerciseTolerance').value);
    if (tolerance > 0) keys.push(`tol=${tolerance}`);
    if (!document.getElementById('ExerciseReveal').checked) keys.push('reveal=0');
    const base = window.location.href.split('#')[0];
    const built = JSON.parse(text(module.ccall('varnelo_build_exercise', 'number', ['string', 'number', 'string', 'number'],
                                               [keys.join('&'), paused(), base, language()])));
    document.getElementById('ExerciseWarnings').textContent = built.warnings.join(' ');
    document.getElementById('ExerciseLink').value = built.link;
    const framed = new URL(built.link);
    framed.searchParams.set('embed', '1');
    document.getElementById('ExerciseFrame').value =
      `<iframe src="${escapeAttribute(framed.href)}" width="960" height="720" title="Varnelo" allowfullscreen></iframe>`;
    document.getElementById('ExerciseGift').value = built.gift;
    document.getElementById('ExerciseXml').value = built.xml;
  }

  // A student's exercise offers no builder: its quiz would carry the answers.
  // Nor does the one-file hand-out, whose module leaves the builder out to
  // stay small: a hand-out is what a student gets.
  function show() {
    exercise = JSON.parse(shown);
    const hides = exercise.hidden.length > 0;
    document.getElementById('ExerciseTitle').textContent = exercise.texts.exercise;
    button.textContent = exercise.texts.exercise;
    button.hidden = hides || typeof module._varnelo_build_exercise !== 'function';
    if (hides) openBuilder(false);
    const open = !builder.hidden;
    const before = [...builder.querySelectorAll('input')].map((input) => [input.id, input.checked, input.value]);
    buildBuilder();
    for (const [id, checked, value] of before) Object.assign(document.getElementById(id), {checked, value});
    showBoxes();
    showLocks();
    answers.hidden = !hides;
    panel.hidden = !hides && !open;
    placePanel();
    updateBuilder();
  }

  // In the window arrangement the window is fitted into the room the panel leaves.
  function placePanel() {
    const root = document.documentElement;
    if (root.hasAttribute('data-exercise') === !panel.hidden) return;
    root.toggleAttribute('data-exercise', !panel.hidden);
    varnelo.fit();
  }

  function openBuilder(open) {
    builder.hidden = !open;
    button.setAttribute('aria-expanded', String(open));
    panel.hidden = !open && answers.hidden;
    placePanel();
    updateBuilder();
  }

  // After a setup was applied (the address follows it) and in another language.
  function follow(force) {
    const json = text(module._varnelo_exercise(language()));
    if (json === shown && !force) return;
    if (JSON.parse(json).hidden.map((item) => item.box).join() !== (exercise ? exercise.hidden.map((item) => item.box).join() : '')) {
      attempts.clear();
      done.clear();
    }
    shown = json;
    show();
  }

  document.addEventListener('varnelo-ready', () => {
    varnelo = window.varnelo;
    module = varnelo.module;
    panel = make('section', {id: 'Exercise', hidden: true});
    panel.setAttribute('aria-labelledby', 'ExerciseTitle');
    answers = make('div', {id: 'ExerciseAnswers'});
    builder = make('div', {id: 'ExerciseBuilder', hidden: true});
    panel.append(make('h2', {id: 'ExerciseTitle'}), answers, builder);
    document.getElementById('Screen').append(panel);
    varnelo.setAtRight(() => (panel.hidden ? 0 : panel.offsetWidth));
    button = make('button', {type: 'button', id: 'Bar-exercise'});
    button.setAttribute('aria-controls', 'Exercise');
    button.setAttribute('aria-expanded', 'false');
    button.addEventListener('click', () => openBuilder(builder.hidden));
    bar.append(button);
    builder.addEventListener('input', updateBuilder);
    document.getElementById('Form1').addEventListener('keydown', onKey);
    state.subscribe('ended', (ended) => { panel.inert = ended; });
    document.addEventListener('varnelo-setup', () => { follow(false); updateBuilder(); });
    state.subscribe('language', () => follow(true));
    follow(true);
  }, {once: true});
})();
