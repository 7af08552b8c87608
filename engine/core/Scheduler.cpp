#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr double kEpsilon = Scheduler::kTimeEpsilon;

bool updateBefore(const auto& a, const auto& b) {
  if (a->priority != b->priority) return a->priority < b->priority;
  return a->arrival < b->arrival;
}

template <typename List>
void insertSorted(List& list, typename List::value_type entry) {
  const auto at = std::upper_bound(list.begin(), list.end(), entry,
                                   [](const auto& a, const auto& b) { return updateBefore(a, b); });
  list.insert(at, std::move(entry));
}
}  // namespace

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback callback) {
  unscheduleUpdate(target);
  setPaused(target, paused);
  auto entry = std::make_unique<Update>(Update{target, priority, m_nextArrival++, std::move(callback), false});
  m_byTarget[target].update = entry.get();
  if (m_updating) {
    m_pendingUpdates.push_back(std::move(entry));
  } else {
    insertSorted(m_updates, std::move(entry));
  }
}

void Scheduler::unscheduleUpdate(void* target) {
  const auto it = m_byTarget.find(target);
  if (it == m_byTarget.end() || !it->second.update) return;
  removeUpdate(*it->second.update);
  forgetIfIdle(target);
  compact(false);
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  unschedule(key, target);
  setPaused(target, paused);
  auto timer = std::make_unique<Timer>(Timer{target,
                                             key,
                                             std::move(callback),
                                             std::max(0.0, static_cast<double>(interval)),
                                             std::max(0.0, static_cast<double>(delay)),
                                             0.0,
                                             repeat,
                                             delay > 0.0f,
                                             false});
  m_byTarget[target].timers.push_back(timer.get());
  (m_updating ? m_pendingTimers : m_timers).push_back(std::move(timer));
}

void Scheduler::scheduleOnce(Callback callback, void* target, float delay, bool paused,
                             const std::string& key) {
  auto timer = std::make_unique<Timer>(Timer{target, key, std::move(callback), 0.0,
                                             std::max(0.0, static_cast<double>(delay)), 0.0, 0,
                                             true, false});
  unschedule(key, target);
  setPaused(target, paused);
  m_byTarget[target].timers.push_back(timer.get());
  (m_updating ? m_pendingTimers : m_timers).push_back(std::move(timer));
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
  const auto it = m_byTarget.find(target);
  if (it == m_byTarget.end()) return nullptr;
  for (Timer* timer : it->second.timers)
    if (timer->key == key) return timer;
  return nullptr;
}

// A removed entry stays in its list (a frame may be walking it) until compact() drops it; outside
// a frame its callback goes at once, with whatever the callback held.
void Scheduler::removeUpdate(Update& update) {
  update.removed = true;
  ++m_removedEntries;
  if (!m_updating) update.callback = nullptr;
  m_byTarget[update.target].update = nullptr;
}

void Scheduler::removeTimer(Timer& timer) {
  timer.removed = true;
  ++m_removedEntries;
  if (!m_updating) timer.callback = nullptr;
  std::erase(m_byTarget[timer.target].timers, &timer);
}

void Scheduler::forgetIfIdle(const void* target) {
  const auto it = m_byTarget.find(target);
  if (it != m_byTarget.end() && !it->second.update && it->second.timers.empty()) m_byTarget.erase(it);
}

void Scheduler::unschedule(const std::string& key, void* target) {
  if (Timer* timer = findTimer(key, target)) {
    removeTimer(*timer);
    forgetIfIdle(target);
    compact(false);
  }
}

void Scheduler::unscheduleAllForTarget(void* target) {
  m_paused.erase(target);
  const auto it = m_byTarget.find(target);
  if (it == m_byTarget.end()) return;
  Scheduled scheduled = std::move(it->second);
  m_byTarget.erase(it);
  for (Timer* timer : scheduled.timers) {
    timer->removed = true;
    if (!m_updating) timer->callback = nullptr;
  }
  m_removedEntries += scheduled.timers.size();
  if (scheduled.update) {
    scheduled.update->removed = true;
    if (!m_updating) scheduled.update->callback = nullptr;
    ++m_removedEntries;
  }
  compact(false);
}

void Scheduler::unscheduleAll() {
  for (auto& u : m_updates) u->removed = true;
  for (auto& t : m_timers) t->removed = true;
  m_pendingUpdates.clear();
  m_pendingTimers.clear();
  m_byTarget.clear();
  m_paused.clear();
  m_removedEntries = m_updates.size() + m_timers.size();
  if (!m_updating) compact(true);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  return findTimer(key, target) != nullptr;
}

bool Scheduler::hasUpdate(const void* target) const {
  const auto it = m_byTarget.find(target);
  return it != m_byTarget.end() && it->second.update;
}

void Scheduler::pauseTarget(void* target) { setPaused(target, true); }

void Scheduler::resumeTarget(void* target) { setPaused(target, false); }

bool Scheduler::isTargetPaused(const void* target) const { return m_paused.count(target) != 0; }

void Scheduler::setPaused(void* target, bool paused) {
  if (paused) {
    m_paused.insert(target);
  } else {
    m_paused.erase(target);
  }
}

void Scheduler::update(float dt) {
  m_updating = true;
  runUpdates(dt);
  // Timers scheduled by callbacks wait in the pending list, so the count is fixed here.
  const size_t timerCount = m_timers.size();
  for (size_t i = 0; i < timerCount; ++i) runTimer(i, dt);
  m_updating = false;
  compact(true);
  mergePending();
}

void Scheduler::runUpdates(float dt) {
  const bool anyPaused = !m_paused.empty();
  for (size_t i = 0; i < m_updates.size(); ++i) {
    Update& u = *m_updates[i];
    if (u.removed || (anyPaused && m_paused.count(u.target))) continue;
    u.callback(dt);
  }
}

void Scheduler::runTimer(size_t index, float dt) {
  Timer& timer = *m_timers[index];
  if (timer.removed || (!m_paused.empty() && m_paused.count(timer.target))) return;
  timer.elapsed += dt;
  if (timer.delayed) {
    if (timer.elapsed + kEpsilon < timer.delay) return;
    timer.elapsed = std::max(0.0, timer.elapsed - timer.delay);
    timer.delayed = false;
    fire(index, static_cast<float>(timer.delay));
    if (timer.interval == 0.0) timer.elapsed = 0.0;  // every frame from the next one on
    return;
  }
  if (timer.interval == 0.0) {
    timer.elapsed = 0.0;
    fire(index, dt);
    return;
  }
  for (int firings = 0; timer.elapsed + kEpsilon >= timer.interval; ++firings) {
    if (firings == kMaxFiringsPerFrame) {
      timer.elapsed = std::fmod(timer.elapsed, timer.interval);
      break;
    }
    timer.elapsed = std::max(0.0, timer.elapsed - timer.interval);
    fire(index, static_cast<float>(timer.interval));
    if (timer.removed) break;
  }
}

// Entries are not freed while updating, so `timer` stays valid across the callback.
void Scheduler::fire(size_t index, float time) {
  Timer& timer = *m_timers[index];
  if (timer.remaining == 0) {
    removeTimer(timer);
    forgetIfIdle(timer.target);
  } else if (timer.remaining != kRepeatForever) {
    --timer.remaining;
  }
  timer.callback(time);
}

// Drops removed entries: after every frame, and outside frames once they are a good share of the
// lists (each entry is then walked a bounded number of times, whatever the order of removals).
void Scheduler::compact(bool force) {
  if (m_updating || m_removedEntries == 0) return;
  if (!force && m_removedEntries * 2 < m_updates.size() + m_timers.size()) return;
  std::erase_if(m_updates, [](const auto& u) { return u->removed; });
  std::erase_if(m_timers, [](const auto& t) { return t->removed; });
  std::erase_if(m_pendingUpdates, [](const auto& u) { return u->removed; });
  std::erase_if(m_pendingTimers, [](const auto& t) { return t->removed; });
  m_removedEntries = 0;
}

void Scheduler::mergePending() {
  for (auto& u : m_pendingUpdates) insertSorted(m_updates, std::move(u));
  m_pendingUpdates.clear();
  for (auto& t : m_pendingTimers) m_timers.push_back(std::move(t));
  m_pendingTimers.clear();
}

}  // namespace eng
