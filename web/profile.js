// The profile the pictures are shown in: the window's own colours, or the
// projector's (pictures on white, dark and thicker strokes). Chosen by
// ?profile= for a visit or by the switch in the bar, which is remembered.
// Run in the page's head, so that the window's captions show in the profile
// from the first paint; the module's table says what each profile changes.
'use strict';

(function () {
  const choices = window.varneloChoices;
  const root = document.documentElement;

  // Until the module says which profiles there are, the one asked for paints.
  const likely = choices.likely('profile');
  if (likely !== null) root.dataset.profile = likely;

  document.addEventListener('varnelo-ready', () => {
    const varnelo = window.varnelo;
    const profiles = varnelo.layout.profiles.map((profile) => profile.code);
    const chosen = choices.choose('profile', profiles, profiles[0]);
    if (chosen !== (root.dataset.profile || profiles[0])) varnelo.setProfile(chosen);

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
      choices.keep('profile', code, 'classic');
      press();
    });
    name();
    press();
    document.getElementById('Bar').append(button);
    document.addEventListener('varnelo-language', name);
  }, {once: true});
})();
