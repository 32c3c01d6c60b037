// The page's state, held here and nowhere else: the reader's choices that
// outlive a visit (language, arrangement, profile, analysis panel, what the
// phone's column keeps on top, the motion and the speed) and the
// run's own (paused, ended). A remembered choice is read once: the address's
// for this visit, else the one kept from the last choice made, else the
// default, and only a code the module's tables know is taken (write_page.js
// writes those codes into the page, with the notices of form/page_notices.h).
// A value that names none is said on the console, shortly and printably, in
// the page's language, and left aside. Storage is read and written here only.
//   notice(code, {name: value}) is a notice with its {names} filled in;
//   warn(code, {…}) prints it.
//   get(name); set(name, value, {remember}) checks the value, keeps a choice
//   that is remembered (unless remember is false) and tells every subscriber
//   of a change once; subscribe(name, fn) calls fn(value) at each change.
// Run first in the page's head; the other scripts take their state from here.
'use strict';

window.varneloState = (function () {
  const page = JSON.parse(document.getElementById('PageState').textContent);
  const EXCERPT_CHARS = 40;
  const UNPRINTABLE = /[\p{Cc}\p{Cf}\p{Co}\p{Cs}\p{Zl}\p{Zp}]/u;
  const address = new URLSearchParams(window.location.search);
  const root = document.documentElement;

  // Each piece of state: the values it takes, the first being the default;
  // for a remembered choice, its address parameter, storage key and codes.
  const ENTRIES = {
    language: {parameter: 'lang', key: 'varnelo.language', codes: page.languages},
    layout: {parameter: 'layout', key: 'varnelo.layout', codes: ['auto', 'window', 'compact']},
    profile: {parameter: 'profile', key: 'varnelo.profile', codes: page.profiles},
    analysis: {parameter: 'analysis', key: 'varnelo.analysis', codes: ['0', '1'], values: [false, true]},
    pinned: {parameter: 'pin', key: 'varnelo.pinned', codes: ['wave', 'analysis']},
    // The window's own pace is the default: stepped, at ×1. A speed comes with
    // a link's setup (speed=), not with an address parameter of its own.
    motion: {parameter: 'motion', key: 'varnelo.motion', codes: page.motions},
    speed: {key: 'varnelo.speed', codes: page.speeds, initial: page.defaultSpeed},
    paused: {values: [false, true]},
    ended: {values: [false, true]},
  };
  for (const entry of Object.values(ENTRIES)) {
    entry.values = entry.values || entry.codes;
    if (entry.codes && entry.initial === undefined) entry.initial = entry.codes[0];
  }

  const values = new Map();
  const subscribers = new Map(Object.keys(ENTRIES).map((name) => [name, []]));

  function remembered(key) {
    try {
      return window.localStorage.getItem(key);
    } catch (error) {
      return null;  // storage refused, as for some file:// pages and sandboxed frames
    }
  }

  // A choice made on the page, kept for the next visit; the default is kept
  // as no choice at all.
  function keep(entry, value) {
    const code = entry.codes[entry.values.indexOf(value)];
    try {
      if (code === entry.initial) window.localStorage.removeItem(entry.key);
      else window.localStorage.setItem(entry.key, code);
    } catch (error) {
      // Not remembered where the browser keeps nothing; the page still switches.
    }
  }

  // A value as a console line shows it: quoted, its first characters, what
  // would not print or would turn the line around written as \u{…}.
  function excerpt(value) {
    let shown = '';
    for (const character of String(value)) {
      if (shown.length >= EXCERPT_CHARS) return `"${shown}…"`;
      shown += UNPRINTABLE.test(character) ? `\\u{${character.codePointAt(0).toString(16)}}` : character;
    }
    return `"${shown}"`;
  }

  // A notice of the module's table in the page's language, its {placeholders}
  // filled in.
  function notice(code, filled = {}) {
    return page.notices[code][values.get('language')].replace(/\{(\w+)\}/g, (whole, name) => (Object.hasOwn(filled, name) ? String(filled[name]) : whole));
  }

  function warn(code, filled) {
    console.warn(notice(code, filled));
  }

  // The choice among the codes, as said above; what could not be taken is
  // said once the choice stands, in the language the page then speaks.
  function choose(name, said) {
    const {parameter, key, codes, initial} = ENTRIES[name];
    let choice = initial;
    const kept = remembered(key);
    if (kept !== null && codes.includes(kept)) choice = kept;
    else if (kept !== null) said.push(['rememberedUnknown', {parameter: parameter || name, value: excerpt(kept), codes: codes.join(', ')}]);
    const asked = parameter ? address.get(parameter) : null;
    if (asked !== null && codes.includes(asked)) choice = asked;
    else if (asked !== null) {
      said.push(name === 'language' ? ['unknownLanguage', {value: excerpt(asked)}]
                                    : ['addressUnknown', {parameter, value: excerpt(asked), codes: codes.join(', '), choice}]);
    }
    return ENTRIES[name].values[codes.indexOf(choice)];
  }

  const said = [];
  for (const [name, entry] of Object.entries(ENTRIES)) values.set(name, entry.key ? choose(name, said) : entry.values[0]);
  for (const [code, filled] of said) warn(code, filled);

  function get(name) {
    return values.get(name);
  }

  // False for a name or a value the page does not know, which changes nothing.
  function set(name, value, {remember = true} = {}) {
    const entry = ENTRIES[name];
    if (!entry || !entry.values.includes(value)) return false;
    if (remember && entry.key) keep(entry, value);
    if (values.get(name) === value) return true;
    values.set(name, value);
    for (const subscriber of [...subscribers.get(name)]) {
      try {
        subscriber(value);
      } catch (error) {
        // One subscriber that fails leaves the others theirs; the error still shows.
        setTimeout(() => { throw error; });
      }
    }
    return true;
  }

  function subscribe(name, subscriber) {
    subscribers.get(name).push(subscriber);
  }

  // The attributes the style sheets and assistive technologies read.
  const ATTRIBUTES = {
    language: (code) => { root.lang = code; },
    profile: (code) => { root.dataset.profile = code; },
    ended: (ended) => { if (ended) root.dataset.ended = ''; else delete root.dataset.ended; },
    pinned: (pinned) => { root.dataset.pinned = pinned; },
  };
  for (const [name, write] of Object.entries(ATTRIBUTES)) {
    write(values.get(name));
    subscribe(name, write);
  }

  return {get, set, subscribe, codes: (name) => [...ENTRIES[name].values], notice, warn, excerpt};
})();
