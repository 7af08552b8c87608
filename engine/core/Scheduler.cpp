#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr double kEpsilon = Scheduler::kTimeEpsilon;

template <typename T>
void markTargetRemoved(std::vector<T>& entries, const void* target) {
  for (T& entry : entries)
    if (entry.target == target) entry.removed = true;
}

bool updateBefore(const auto& a, const auto& b) {
  if (a.priority != b.priority) return a.priority < b.priority;
  return a.arrival < b.arrival;
}
}  // namespace

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback callback) {
  unscheduleUpdate(target);
  setPaused(target, paused);
  Update entry{target, priority, m_nextArrival++, std::move(callback), false};
  if (m_updating) {
    m_pendingUpdates.push_back(std::move(entry));
    return;
  }
  const auto at = std::upper_bound(m_updates.begin(), m_updates.end(), entry,
                                   [](const Update& a, const Update& b) { return updateBefore(a, b); });
  m_updates.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
  markTargetRemoved(m_updates, target);
  markTargetRemoved(m_pendingUpdates, target);
  if (!m_updating) compact();
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  unschedule(key, target);
  setPaused(target, paused);
  Timer timer{target,
              key,
              std::move(callback),
              std::max(0.0, static_cast<double>(interval)),
              std::max(0.0, static_cast<double>(delay)),
              0.0,
              repeat,
              delay > 0.0f,
              false};
  (m_updating ? m_pendingTimers : m_timers).push_back(std::move(timer));
}

void Scheduler::scheduleOnce(Callback callback, void* target, float delay, bool paused,
                             const std::string& key) {
  Timer timer{target, key, std::move(callback), 0.0, std::max(0.0, static_cast<double>(delay)),
              0.0,    0,   true,                false};
  unschedule(key, target);
  setPaused(target, paused);
  (m_updating ? m_pendingTimers : m_timers).push_back(std::move(timer));
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) {
  for (auto* list : {&m_timers, &m_pendingTimers})
    for (Timer& timer : *list)
      if (!timer.removed && timer.target == target && timer.key == key) return &timer;
  return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
  return const_cast<Scheduler*>(this)->findTimer(key, target);
}

void Scheduler::unschedule(const std::string& key, void* target) {
  if (Timer* timer = findTimer(key, target)) {
    timer->removed = true;
    if (!m_updating) compact();
  }
}

void Scheduler::unscheduleAllForTarget(void* target) {
  markTargetRemoved(m_updates, target);
  markTargetRemoved(m_pendingUpdates, target);
  markTargetRemoved(m_timers, target);
  markTargetRemoved(m_pendingTimers, target);
  m_paused.erase(target);
  if (!m_updating) compact();
}

void Scheduler::unscheduleAll() {
  for (Update& u : m_updates) u.removed = true;
  for (Timer& t : m_timers) t.removed = true;
  m_pendingUpdates.clear();
  m_pendingTimers.clear();
  m_paused.clear();
  if (!m_updating) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  return findTimer(key, target) != nullptr;
}

bool Scheduler::hasUpdate(const void* target) const {
  for (const auto* list : {&m_updates, &m_pendingUpdates})
    for (const Update& u : *list)
      if (!u.removed && u.target == target) return true;
  return false;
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
  compact();
  mergePending();
}

void Scheduler::runUpdates(float dt) {
  const bool anyPaused = !m_paused.empty();
  for (size_t i = 0; i < m_updates.size(); ++i) {
    Update& u = m_updates[i];
    if (u.removed || (anyPaused && m_paused.count(u.target))) continue;
    u.callback(dt);
  }
}

void Scheduler::runTimer(size_t index, float dt) {
  Timer& timer = m_timers[index];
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

// `m_timers` does not grow while updating, so `timer` stays valid across the callback.
void Scheduler::fire(size_t index, float time) {
  Timer& timer = m_timers[index];
  if (timer.remaining == 0) {
    timer.removed = true;
  } else if (timer.remaining != kRepeatForever) {
    --timer.remaining;
  }
  timer.callback(time);
}

void Scheduler::compact() {
  std::erase_if(m_updates, [](const Update& u) { return u.removed; });
  std::erase_if(m_timers, [](const Timer& t) { return t.removed; });
}

void Scheduler::mergePending() {
  for (Update& u : m_pendingUpdates) {
    if (u.removed) continue;
    const auto at = std::upper_bound(m_updates.begin(), m_updates.end(), u,
                                     [](const Update& a, const Update& b) { return updateBefore(a, b); });
    m_updates.insert(at, std::move(u));
  }
  m_pendingUpdates.clear();
  for (Timer& t : m_pendingTimers)
    if (!t.removed) m_timers.push_back(std::move(t));
  m_pendingTimers.clear();
}

}  // namespace eng
