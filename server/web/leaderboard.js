// Fills the two tables of the leaderboard page. Names are set as text, never as markup.
'use strict';

// The day the address names (/daily/YYYY-MM-DD), else today in UTC, as the game counts days.
function pageDay() {
  const match = /^\/daily\/(\d{4}-\d{2}-\d{2})\/?$/.exec(window.location.pathname);
  return match ? match[1] : new Date().toISOString().slice(0, 10);
}

function row(rank, name, score) {
  const item = document.createElement('li');
  if (rank <= 3) item.className = `medal medal-${rank}`;
  const parts = [['rank', String(rank).padStart(2, '0')], ['name', name], ['score', String(score)]];
  for (const [kind, text] of parts) {
    const cell = document.createElement('span');
    cell.className = kind;
    cell.textContent = text;
    item.appendChild(cell);
  }
  return item;
}

async function fill(section, url, emptyText) {
  const state = section.querySelector('.state');
  const list = section.querySelector('.rows');
  try {
    const response = await fetch(url);
    if (!response.ok) throw new Error(String(response.status));
    const { results } = await response.json();
    list.replaceChildren(...results.map((entry, i) => row(i + 1, entry.playerName, entry.score)));
    state.textContent = results.length ? '' : emptyText;
  } catch (error) {
    state.textContent = 'The leaderboard cannot be reached just now.';
  }
  section.dataset.ready = 'true';
}

document.addEventListener('DOMContentLoaded', () => {
  const day = pageDay();
  const daily = document.getElementById('daily');
  daily.querySelector('.day').textContent = day;
  document.title = `Wobbleparade leaderboard · ${day}`;
  fill(daily, `/ranking/daily/${day}`, 'Nobody has played this day yet.');
  fill(document.getElementById('all-time'), '/ranking/all-time', 'Nobody has played yet.');
});
