// The audience's voting page: one vote per phone and round; voting again changes the vote.
'use strict';
(function () {
  var $ = function (id) { return document.getElementById(id); };
  var state = null;
  var shownRound = -1;

  function theme() {
    document.documentElement.classList.toggle('dark', localStorage.getItem('arvelle-dark') === '1');
  }
  $('theme').addEventListener('click', function () {
    localStorage.setItem('arvelle-dark', localStorage.getItem('arvelle-dark') === '1' ? '0' : '1');
    theme();
  });
  theme();

  function say(text, kind) {
    var m = $('message');
    m.textContent = text || '';
    m.className = 'message' + (kind ? ' ' + kind : '');
  }

  function render() {
    var box = $('choices');
    box.textContent = '';
    if (!state.open) {
      $('caption').textContent = 'No battle on screen';
      return;
    }
    $('caption').textContent = state.caption || 'Vote for one picture';
    state.choices.forEach(function (c) {
      var b = document.createElement('button');
      b.type = 'button';
      b.textContent = c.place + '  ' + c.title;
      if (state.vote === c.entry) b.className = 'picked';
      b.addEventListener('click', function () { vote(c.entry); });
      box.appendChild(b);
    });
  }

  function vote(entry) {
    fetch('/vote/ballot', { method: 'POST', credentials: 'same-origin', headers: { 'Content-Type': 'application/json' },
                            body: JSON.stringify({ round: state.round, entry: entry }) })
      .then(function (r) { return r.ok ? r.json() : r.text().then(function (t) { throw new Error(t); }); })
      .then(function () { state.vote = entry; say('Your vote is in', 'ok'); render(); })
      .catch(function (err) { say(err.message.trim(), 'bad'); poll(); });
  }

  function poll() {
    fetch('/vote/state', { credentials: 'same-origin' })
      .then(function (r) { return r.json(); })
      .then(function (s) {
        $('link').textContent = 'Connected';
        $('link').className = 'link up';
        if (s.round !== shownRound) { say(''); shownRound = s.round; }
        state = s;
        render();
      })
      .catch(function () { $('link').textContent = 'Reconnecting…'; $('link').className = 'link down'; });
  }
  poll();
  setInterval(poll, 2000);
})();
