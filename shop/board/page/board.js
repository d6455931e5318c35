// SPDX-License-Identifier: MIT
// The order board's page. Every text of an order came from a customer's app: it is only ever set as
// text (textContent), never as markup.
'use strict';

const PollMs = 1000;
const baseTitle = 'Order board';
let csrf = '';
let polling = null;
let firstLook = true;
let unseen = 0;
let finishedShown = false;
const known = new Set();
const cards = new Map(); // id -> {json, element}
const chime = new Audio('/new-order.wav');

function $(id) { return document.getElementById(id); }

function el(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined && text !== null) node.textContent = String(text);
  return node;
}

function euros(amount) {
  return typeof amount === 'number' ? amount.toFixed(2) + ' €' : '—';
}

function showLogin(message) {
  stopPolling();
  $('board').hidden = true;
  $('login').hidden = false;
  $('login-error').textContent = message || '';
  $('password').focus();
}

function showBoard() {
  $('login').hidden = true;
  $('board').hidden = false;
}

function stopPolling() {
  if (polling) clearTimeout(polling);
  polling = null;
}

function schedule(ms) {
  stopPolling();
  polling = setTimeout(poll, ms);
}

function playChime() {
  chime.currentTime = 0;
  chime.play().then(() => {
    document.body.dataset.chimes = String(Number(document.body.dataset.chimes || 0) + 1);
  }).catch(() => {
    document.body.dataset.chimeBlocked = 'true';
  });
}

function updateTitle() {
  document.title = (unseen > 0 ? '(' + unseen + ') ' : '') + baseTitle;
}

function seenAll() {
  if (unseen === 0) return;
  unseen = 0;
  updateTitle();
  for (const card of cards.values()) card.element.classList.remove('fresh');
}

async function post(path, body) {
  const response = await fetch(path, {
    method: 'POST',
    credentials: 'same-origin',
    headers: {'Content-Type': 'application/json', 'X-Board-CSRF': csrf},
    body: JSON.stringify(body),
  });
  let answer = {};
  try { answer = await response.json(); } catch (e) { answer = {text: 'The board gave no answer'}; }
  return {status: response.status, answer};
}

async function poll() {
  try {
    const response = await fetch('/api/orders', {credentials: 'same-origin', cache: 'no-store'});
    if (response.status === 401) { showLogin(''); return; }
    const state = await response.json();
    if (!response.ok) throw new Error(state.text || ('HTTP ' + response.status));
    csrf = state.csrf;
    showBoard();
    render(state);
    $('status').textContent = 'Updated ' + new Date().toLocaleTimeString();
  } catch (e) {
    $('status').textContent = 'The board cannot be reached: retrying';
  }
  schedule(PollMs);
}

function lineItem(line) {
  const item = el('li', 'line');
  item.append(el('span', 'line-title', line.quantity + ' × ' + line.title));
  const price = el('span', 'line-price', euros(line.shopTotal));
  if (line.shopTotal === null) price.textContent = 'not sold here';
  item.append(price);
  const details = [line.variant, line.dough ? 'dough ' + line.dough : '', line.changes].filter(Boolean);
  if (details.length) item.append(el('span', 'line-detail', details.join(', ')));
  if (line.shopTotal === null || Math.abs(line.shopTotal - line.claimedTotal) >= 0.005)
    item.append(el('span', 'line-detail flag-text', 'the app said ' + euros(line.claimedTotal)));
  if (line.choices.length) {
    const choices = el('ul', 'choices');
    for (const choice of line.choices) choices.append(el('li', '', choice));
    item.append(choices);
  }
  return item;
}

function periodPicker(order, periods) {
  const select = el('select', 'period');
  select.setAttribute('aria-label', 'Period to propose');
  const asked = (order.hour || '').slice(0, 5);
  let chosen = false;
  for (const period of periods) {
    const option = el('option', '', period);
    option.value = period;
    if (!chosen && asked && period > asked) { option.selected = true; chosen = true; }
    select.append(option);
  }
  return select;
}

function orderCard(order, periods) {
  const card = el('li', 'order');
  card.dataset.id = order.id;
  card.dataset.code = String(order.code);
  if (order.held.length) card.classList.add('held');

  const head = el('div', 'order-head');
  head.append(el('span', 'kind k' + order.code, order.code === 112 ? 'Accepted the new period' : 'New order'));
  head.append(el('span', 'hour', order.hour ? order.hour : 'no hour'));
  head.append(el('span', 'customer', 'Customer ' + order.customer));
  card.append(head);
  card.append(el('div', 'served', order.served.text));

  const lines = el('ul', 'lines');
  for (const line of order.lines) lines.append(lineItem(line));
  card.append(lines);
  if (order.surcharge > 0) {
    const delivery = el('div', 'total');
    delivery.classList.add('surcharge');
    delivery.append(el('span', '', 'Delivery'), el('span', '', euros(order.surcharge)));
    card.append(delivery);
  }
  const total = el('div', 'total');
  total.append(el('span', '', 'Total'), el('span', 'shop-total', order.shopTotal === null ? 'cannot be priced' : euros(order.shopTotal)));
  card.append(total);
  if (order.totalsDiffer)
    card.append(el('p', 'flag claimed', "The customer's app claimed " + euros(order.claimedTotal) + ': the shop charges its own price'));
  if (order.held.length) {
    const reasons = el('ul', 'held-reasons');
    for (const reason of order.held) reasons.append(el('li', '', reason));
    card.append(el('p', 'flag', 'Held: check before answering'), reasons);
  }
  card.append(el('div', 'payment ' + order.payment.state, order.payment.text));

  const actions = el('div', 'actions');
  if (order.code === 101) {
    const accept = el('button', 'accept', 'Accept');
    accept.type = 'button';
    accept.addEventListener('click', () => answer(card, order.id, 'accept', ''));
    const picker = periodPicker(order, periods);
    const propose = el('button', 'propose', 'Propose');
    propose.type = 'button';
    propose.addEventListener('click', () => answer(card, order.id, 'propose', picker.value));
    actions.append(accept, picker, propose);
  } else if (order.code === 112) {
    const confirm = el('button', 'confirm', 'Confirm');
    confirm.type = 'button';
    confirm.addEventListener('click', () => answer(card, order.id, 'confirm', ''));
    actions.append(confirm);
  }
  card.append(actions);
  return card;
}

function showOutcome(ok, text) {
  const box = $(ok ? 'outcome' : 'problem');
  $(ok ? 'problem' : 'outcome').hidden = true;
  box.textContent = text;
  box.hidden = false;
}

async function answer(card, id, decision, period) {
  seenAll();
  for (const button of card.querySelectorAll('button')) button.disabled = true;
  try {
    const {status, answer: reply} = await post('/api/answer', {id, decision, period});
    if (status === 401) { showLogin('Log in again'); return; }
    showOutcome(status === 200, reply.text || ('HTTP ' + status));
  } catch (e) {
    showOutcome(false, 'The board cannot be reached: nothing was answered');
  }
  for (const button of card.querySelectorAll('button')) button.disabled = false;
  schedule(0);
}

function render(state) {
  $('shop-name').textContent = state.shop ? 'Orders — ' + state.shop : baseTitle;
  const elements = [];
  const present = new Set();
  let arrived = 0;
  for (const order of state.orders) {
    present.add(order.id);
    const json = JSON.stringify(order) + JSON.stringify(state.periods);
    let card = cards.get(order.id);
    if (!card || card.json !== json) {
      const element = orderCard(order, state.periods);
      if (card && card.element.classList.contains('fresh')) element.classList.add('fresh');
      card = {json, element};
      cards.set(order.id, card);
    }
    if (!known.has(order.id)) {
      known.add(order.id);
      if (!firstLook) { arrived += 1; card.element.classList.add('fresh'); }
    }
    elements.push(card.element);
  }
  for (const id of [...cards.keys()]) if (!present.has(id)) cards.delete(id);
  for (const id of [...known]) if (!present.has(id)) known.delete(id);
  $('orders').replaceChildren(...elements);
  $('no-orders').hidden = elements.length > 0;
  $('open-count').textContent = String(elements.length);
  if (arrived > 0) { unseen += arrived; playChime(); }
  firstLook = false;
  updateTitle();

  const problems = (state.error ? [state.error] : []).concat(state.problems || []);
  document.body.dataset.problems = String(problems.length);
  renderFinished(state);
}

function renderFinished(state) {
  const t = state.totals;
  const totals = [
    ['Accepted', String(t.accepted)], ['Sold', euros(t.sold)], ['Charged', euros(t.charged)],
    ['Refused by the customer', String(t.refused)], ['Charge failures', String(t.chargeFailures)],
    ['Proposals waiting', String(t.proposed)],
  ].map(([label, value]) => { const box = el('div'); box.append(el('span', '', label), el('strong', '', value)); return box; });
  $('totals').replaceChildren(...totals);
  const rows = state.finished.map((entry) => {
    const row = el('tr');
    row.dataset.outcome = entry.outcome;
    row.append(el('td', 'time', entry.at), el('td', '', entry.orderId), el('td', '', entry.customer),
      el('td', entry.outcome, entry.text), el('td', 'amount', euros(entry.shopTotal)),
      el('td', 'amount', euros(entry.charged)));
    return row;
  });
  $('finished-rows').replaceChildren(...rows);
  $('finished-count').textContent = String(state.finished.length);
}

function showTab(finished) {
  finishedShown = finished;
  $('open-view').hidden = finished;
  $('finished-view').hidden = !finished;
  $('tab-open').classList.toggle('active', !finished);
  $('tab-finished').classList.toggle('active', finished);
}

document.addEventListener('DOMContentLoaded', () => {
  $('login-form').addEventListener('submit', async (event) => {
    event.preventDefault();
    $('login-button').disabled = true;
    try {
      const response = await fetch('/api/login', {
        method: 'POST', credentials: 'same-origin', headers: {'Content-Type': 'application/json'},
        body: JSON.stringify({password: $('password').value}),
      });
      const reply = await response.json();
      if (response.ok) {
        csrf = reply.csrf;
        $('password').value = '';
        // Loading the chime inside the login's touch lets later chimes play without one.
        chime.load();
        firstLook = true;
        poll();
      } else {
        $('login-error').textContent = reply.text || 'The board refused the login';
      }
    } catch (e) {
      $('login-error').textContent = 'The board cannot be reached';
    }
    $('login-button').disabled = false;
  });
  $('logout').addEventListener('click', async () => {
    await post('/api/logout', {});
    csrf = '';
    cards.clear();
    known.clear();
    showLogin('');
  });
  $('tab-open').addEventListener('click', () => showTab(false));
  $('tab-finished').addEventListener('click', () => showTab(true));
  document.addEventListener('pointerdown', seenAll);
  document.addEventListener('keydown', seenAll);
  document.addEventListener('visibilitychange', () => { if (!document.hidden && !finishedShown) seenAll(); });
  poll();
});
