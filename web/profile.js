// The profile the pictures are shown in: the window's own colours, or the
// projector's (pictures on white, dark and thicker strokes). Chosen by
// ?profile= for a visit or by the switch in the bar, which is remembered;
// the page's state holds it (state.js), and the module's table says what
// each profile changes.
'use strict';

(function () {
  const state = window.varneloState;

  document.addEventListener('varnelo-ready', () => {
    const varnelo = window.varnelo;
    const button = document.createElement('button');
    button.type = 'button';
    button.id = 'Bar-profile';
    const shown = () => state.get('profile') === 'projector';
    const name = () => {
      const texts = varnelo.layout.profileSwitch[state.get('language') === 'en' ? 'en' : 'it'];
      button.textContent = texts.name;
      button.setAttribute('aria-description', texts.description);
    };
    const press = () => button.setAttribute('aria-pressed', String(shown()));
    button.addEventListener('click', () => state.set('profile', shown() ? 'classic' : 'projector'));
    name();
    press();
    document.getElementById('Bar').append(button);
    state.subscribe('language', name);
    state.subscribe('profile', press);
  }, {once: true});
})();
