// The profile the pictures are shown in: the window's own colours, or the
// projector's (pictures on white, dark and thicker strokes). Chosen by
// ?profile= for a visit or by the switch in the bar, which is remembered.
// Run in the page's head, so that the window's captions show in the profile
// from the first paint; the module's table says what each profile changes.
'use strict';

(function () {
  const KEY = 'varnelo.profile';
  const LONGEST_CODE = 16;
  const root = document.documentElement;

  function remembered() {
    try {
      return window.localStorage.getItem(KEY);
    } catch (error) {
      return null;  // storage refused, as for some file:// pages
    }
  }

  function keep(code) {
    try {
      if (code === 'classic') window.localStorage.removeItem(KEY);
      else window.localStorage.setItem(KEY, code);
    } catch (error) {
      // Not remembered where the browser keeps nothing; the page still switches.
    }
  }

  const asked = new URLSearchParams(window.location.search).get('profile');
  const wanted = asked !== null ? asked : remembered();
  if (wanted !== null) root.dataset.profile = wanted.slice(0, LONGEST_CODE);

  document.addEventListener('varnelo-ready', () => {
    const varnelo = window.varnelo;
    const profiles = varnelo.layout.profiles.map((profile) => profile.code);
    if (wanted !== null && !varnelo.setProfile(wanted)) {
      console.warn(`profile=${wanted.slice(0, 64)} is not one of ${profiles.join(', ')}: the window's own colours`);
      varnelo.setProfile(profiles[0]);
      if (asked === null) keep(profiles[0]);
    }

    const button = document.createElement('button');
    button.type = 'button';
    button.id = 'Bar-profile';
    const shown = () => root.dataset.profile === 'projector';
    const name = () => {
      const texts = varnelo.layout.profileSwitch[root.lang.startsWith('en') ? 'en' : 'it'];
      button.textContent = texts.name;
      button.setAttribute('aria-description', texts.description);
    };
    const press = () => button.setAttribute('aria-pressed', String(shown()));
    button.addEventListener('click', () => {
      const code = shown() ? 'classic' : 'projector';
      varnelo.setProfile(code);
      keep(code);
      press();
    });
    name();
    press();
    document.getElementById('Bar').append(button);
    document.addEventListener('varnelo-language', name);
  }, {once: true});
})();
