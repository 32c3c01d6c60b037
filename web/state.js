// The reader's choices that outlive a visit (language, arrangement, profile,
// analysis panel), in one place. Each is read once: the address's for this
// visit, else the one kept from the last choice made, else the default, and
// only a code the page or the module knows is taken. A value that names none
// is said on the console, shortly and printably, and left aside.
// Run first in the page's head; the other scripts take their choices from here.
'use strict';

window.varneloChoices = (function () {
  const CHOICES = {
    language: {parameter: 'lang', key: 'varnelo.language'},
    layout: {parameter: 'layout', key: 'varnelo.layout'},
    profile: {parameter: 'profile', key: 'varnelo.profile'},
    analysis: {parameter: 'analysis', key: 'varnelo.analysis'},
  };
  const EXCERPT_CHARS = 40;
  const UNPRINTABLE = /[\p{Cc}\p{Cf}\p{Co}\p{Cs}\p{Zl}\p{Zp}]/u;
  const address = new URLSearchParams(window.location.search);
  const chosen = new Map();

  function remembered(key) {
    try {
      return window.localStorage.getItem(key);
    } catch (error) {
      return null;  // storage refused, as for some file:// pages and sandboxed frames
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

  // The choice among codes, as said above; named(excerpt, choice) words the
  // notice for an address's value that names none.
  function choose(name, codes, fallback, named) {
    if (chosen.has(name)) return chosen.get(name);
    const {parameter, key} = CHOICES[name];
    let choice = fallback;
    const kept = remembered(key);
    if (kept !== null && codes.includes(kept)) choice = kept;
    else if (kept !== null) console.warn(`Varnelo: the remembered ${parameter} ${excerpt(kept)} is not one of ${codes.join(', ')}`);
    const asked = address.get(parameter);
    if (asked !== null && codes.includes(asked)) {
      choice = asked;
    } else if (asked !== null) {
      console.warn(named ? named(excerpt(asked), choice)
                         : `${parameter}=${excerpt(asked)} is not one of ${codes.join(', ')}: ${choice} stands`);
    }
    chosen.set(name, choice);
    return choice;
  }

  // Before the module has said which codes there are: what the address or
  // the last visit asks for, where it could be a code at all.
  function likely(name) {
    const {parameter, key} = CHOICES[name];
    const code = /^[a-z]{1,16}$/;
    const asked = address.get(parameter);
    if (asked !== null && code.test(asked)) return asked;
    const kept = remembered(key);
    return kept !== null && code.test(kept) ? kept : null;
  }

  // A choice made on the page, kept for the next visit; the default is kept
  // as no choice at all.
  function keep(name, code, fallback) {
    chosen.set(name, code);
    try {
      if (code === fallback) window.localStorage.removeItem(CHOICES[name].key);
      else window.localStorage.setItem(CHOICES[name].key, code);
    } catch (error) {
      // Not remembered where the browser keeps nothing; the page still switches.
    }
  }

  return {choose, likely, keep, excerpt};
})();
