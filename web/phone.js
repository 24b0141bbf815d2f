// The phone's side of the page: sound after the first touch, the back gesture, and leaving the
// page when the game is closed. Linked in front of the game's script (--pre-js, web/web.cmake),
// so it runs before the game makes its audio context. What it keeps is in Module.zgPhone, where
// the browser checks (tests/web/phone.mjs) read it.
(function () {
  var phone = { audioContexts: [], backArmed: false, backPresses: 0, gameListens: false, ended: false };
  Module.zgPhone = phone;

  // Sound. A browser starts a page's Web Audio only after the player touched, clicked or typed
  // (its autoplay rule), and a phone may stop it again while the tab is in the background. Every
  // context the game makes is kept, and each touch, click or key resumes the ones that are
  // suspended, as long as the page is shown; a hidden page suspends them.
  var Real = window.AudioContext || window.webkitAudioContext;
  if (Real) {
    var Kept = function (options) {
      var context = options === undefined ? new Real() : new Real(options);
      phone.audioContexts.push(context);
      return context;
    };
    Kept.prototype = Real.prototype;
    window.AudioContext = Kept;
    if (window.webkitAudioContext) window.webkitAudioContext = Kept;
  }
  function resumeAudio() {
    if (document.visibilityState === 'hidden') return;
    phone.audioContexts.forEach(function (c) {
      if (c.state === 'suspended') c.resume().catch(function () {});
    });
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      phone.audioContexts.forEach(function (c) {
        if (c.state === 'running') c.suspend().catch(function () {});
      });
    } else {
      // Back in front: browsers that let the page play before let it play again now.
      resumeAudio();
    }
  });

  // The back gesture and the browser's back button act as the phone's back button (pause in a
  // level, the close question elsewhere). The page adds one history entry of its own; going back
  // from it reaches the game (zg_page_back, src/platform/input/detail/page_web.cpp) and the entry
  // is added again for the next time. The entry is added at the player's first touch, click or
  // key: browsers skip over entries a page adds before the player did anything.
  function armBack() {
    if (phone.backArmed || !phone.gameListens || phone.ended) return;
    phone.backArmed = true;
    history.pushState({ zgBack: true }, '');
  }
  window.addEventListener('popstate', function () {
    if (!phone.backArmed || phone.ended) return;
    history.pushState({ zgBack: true }, '');
    phone.backPresses++;
    Module._zg_page_back();
  });
  Module.zgPageConnected = function () {
    phone.gameListens = true;
    if (navigator.userActivation && navigator.userActivation.hasBeenActive) armBack();
  };

  function onGesture() {
    resumeAudio();
    armBack();
  }
  ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown', 'click'].forEach(function (type) {
    window.addEventListener(type, onGesture, true);
  });

  // The game was closed (its close question answered yes): the page goes back to where the
  // player came from, as a phone goes back to its home screen; where there is nothing to go
  // back to, it says so and a touch starts the game again.
  Module.zgGameEnded = function () {
    phone.ended = true;
    phone.audioContexts.forEach(function (c) { c.suspend().catch(function () {}); });
    var status = document.getElementById('status');
    if (status) {
      var lang = new URLSearchParams(location.search).get('lang') || navigator.language || 'en';
      status.textContent = /^es\b/.test(lang) ? 'Zoble Gixo está cerrado. Toca para volver a jugar.'
                                               : 'Zoble Gixo is closed. Touch to play again.';
      status.style.display = '';
      document.addEventListener('pointerup', function () { location.reload(); });
    }
    if (phone.backArmed) history.go(-2);
  };
})();
