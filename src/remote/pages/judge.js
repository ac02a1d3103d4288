// The judge's page: follows the viewer over a WebSocket and sends this seat's mark for the entry on screen.
'use strict';
(function () {
  var secret = location.pathname.split('/').pop();
  var $ = function (id) { return document.getElementById(id); };
  var state = null;      // the last state from the program
  var typed = '';        // the mark being put together
  var socket = null;
  var retry = 1000;
  var stopped = false;   // sent away (another phone, new link): no reconnecting

  function theme() {
    var dark = localStorage.getItem('arvelle-dark') === '1';
    document.documentElement.classList.toggle('dark', dark);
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
  function link(text, kind) {
    var l = $('link');
    l.textContent = text;
    l.className = 'link ' + kind;
  }

  // The marks this panel allows: 0 to the limit, with halves where allowed.
  function allowedMarks() {
    var marks = [];
    var limit = parseFloat(state.limit);
    for (var m = 0; m <= limit + 1e-9; m += state.halves ? 0.5 : 1)
      marks.push(m % 1 === 0 ? String(m) : String(Math.floor(m)) + '.5');
    return marks;
  }

  function buildKeypad() {
    var pad = $('keypad');
    pad.textContent = '';
    var marks = allowedMarks();
    var open = state.open && state.entry;
    if (marks.length <= 41) {
      marks.forEach(function (m) {
        var b = document.createElement('button');
        b.type = 'button';
        b.textContent = m;
        b.dataset.mark = m;
        b.disabled = !open;
        if (m === typed) b.className = 'picked';
        b.addEventListener('click', function () { typed = m; render(); });
        pad.appendChild(b);
      });
      return;
    }
    // Large scales: digits as on the keyboard.
    var keys = ['1', '2', '3', '4', '5', '6', '7', '8', '9', state.halves ? '.5' : '', '0', '⌫'];
    keys.forEach(function (k) {
      var b = document.createElement('button');
      b.type = 'button';
      b.textContent = k;
      b.disabled = !open || k === '';
      b.addEventListener('click', function () {
        if (k === '⌫') typed = typed.endsWith('.5') ? typed.slice(0, -2) : typed.slice(0, -1);
        else if (k === '.5') typed = typed.indexOf('.') >= 0 ? typed : (typed || '0') + '.5';
        else if (typed.indexOf('.') < 0 && typed.length < 3) typed = typed === '0' ? k : typed + k;
        render();
      });
      pad.appendChild(b);
    });
  }

  function render() {
    if (!state) return;
    $('judge').textContent = state.judge;
    var e = state.entry;
    $('number').textContent = e ? 'Entry ' + e.id : 'No entry on screen';
    $('title').textContent = e ? e.title : '';
    $('category').textContent = e ? e.category : '';
    var d = $('display');
    var shownSent = state.sent !== null && typed === '';
    d.textContent = typed !== '' ? typed : (state.sent !== null ? state.sent : '–');
    d.className = 'display' + (shownSent ? ' sent' : '');
    buildKeypad();
    $('send').disabled = !(state.open && e && typed !== '');
  }

  function connect() {
    if (stopped) return;
    var scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
    socket = new WebSocket(scheme + location.host + '/ws/judge/' + secret);
    socket.onopen = function () { retry = 1000; link('Connected', 'up'); };
    socket.onmessage = function (ev) {
      var m;
      try { m = JSON.parse(ev.data); } catch (err) { return; }
      if (m.type === 'state') {
        var before = state && state.entry ? state.entry.id : null;
        state = m;
        if (!m.entry || m.entry.id !== before) { typed = ''; say(''); }
        if (m.stored) say('Score stored', 'ok');
        else if (m.sent !== null && typed === '') say('Sent: ' + m.sent, 'ok');
        render();
      } else if (m.type === 'result') {
        if (m.ok) { typed = ''; say('Sent: ' + m.mark, 'ok'); }
        else say(m.message, 'bad');
        render();
      } else if (m.type === 'error') {
        say(m.message, 'bad');
      } else if (m.type === 'replaced' || m.type === 'refused') {
        stopped = true;
        say(m.message, 'bad');
        link('Disconnected', 'down');
        $('send').disabled = true;
      }
    };
    socket.onclose = function () {
      if (stopped) return;
      link('Reconnecting…', 'down');
      setTimeout(connect, retry);
      retry = Math.min(retry * 2, 5000);
    };
  }

  $('send').addEventListener('click', function () {
    if (!state || !state.entry || typed === '' || !socket || socket.readyState !== 1) return;
    socket.send(JSON.stringify({ type: 'mark', entry: state.entry.id, mark: typed }));
    say('Sending…', '');
  });
  connect();
})();
