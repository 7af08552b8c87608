/*
 * Runs per-frame callbacks and timers, and lets both be added or removed while they run. update()
 * walks the updates, then the timers; meanwhile new entries collect in pending lists and removed
 * ones are only marked, so the lists being walked keep their length. Afterwards compact() drops
 * the marked entries and mergePending() adds the new ones. Each target's record links its entries
 * and holds its pause flag; an entry's owner pointer may be followed only while the entry is not
 * marked removed.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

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
  Scheduled& record = m_byTarget.obtain(target);
  record.paused = paused;
  auto entry = std::make_unique<Update>(
      Update{target, &record, priority, m_nextArrival++, std::move(callback), false});
  // The record points at the Update itself, which stays put on the heap while its unique_ptr moves
  // from the pending list to the sorted one.
  record.update = entry.get();
  if (m_updating) {
    m_pendingUpdates.push_back(std::move(entry));
  } else {
    insertSorted(m_updates, std::move(entry));
  }
}

void Scheduler::unscheduleUpdate(void* target) {
  const Scheduled* record = m_byTarget.find(target);
  if (!record || !record->update) return;
  removeUpdate(*record->update);
  forgetIfIdle(target);
  compact(false);
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  // A negative interval becomes 0, which means every frame; without a positive delay the timer
  // starts in its interval phase.
  addTimer(std::move(callback), target, std::max(0.0, static_cast<double>(interval)), repeat, delay,
           delay > 0.0f, paused, key);
}

void Scheduler::scheduleOnce(Callback callback, void* target, float delay, bool paused,
                             const std::string& key) {
  // Marked as delayed even when the delay is 0, so the callback then receives 0 on the next frame,
  // not that frame's dt.
  addTimer(std::move(callback), target, 0.0, 0, delay, true, paused, key);
}

void Scheduler::addTimer(Callback callback, void* target, double interval, unsigned repeat, float delay,
                         bool delayed, bool paused, const std::string& key) {
  // Made first: `key` may be the replaced timer's own, which unschedule() may free.
  Timer* timer = makeTimer(Timer{target, nullptr, nullptr, key, std::move(callback), interval,
                                 std::max(0.0, static_cast<double>(delay)), 0.0, repeat, delayed, false});
  // The new timer already counts as live and is in no list yet, so the compaction this may cause
  // neither frees it nor drops its chunk.
  unschedule(key, target);
  Scheduled& record = m_byTarget.obtain(target);
  record.paused = paused;
  timer->owner = &record;
  timer->nextOfTarget = record.firstTimer;
  record.firstTimer = timer;
  (m_updating ? m_pendingTimers : m_timers).push_back(timer);
}

Scheduler::Timer* Scheduler::makeTimer(Timer timer) {
  Timer* slot;
  if (!m_freeTimers.empty()) {
    slot = m_freeTimers.back();
    m_freeTimers.pop_back();
  } else {
    // Chunks stay where they are when more are added, so Timer pointers remain valid;
    // m_lastChunkUsed counts slots of the newest chunk only.
    if (m_timerChunks.empty() || m_lastChunkUsed == kTimersPerChunk) {
      m_timerChunks.push_back(std::make_unique<Timer[]>(kTimersPerChunk));
      m_lastChunkUsed = 0;
    }
    slot = &m_timerChunks.back()[m_lastChunkUsed++];
  }
  *slot = std::move(timer);
  ++m_liveTimers;
  return slot;
}

void Scheduler::freeTimer(Timer* timer) {
  timer->callback = nullptr;
  m_freeTimers.push_back(timer);
  --m_liveTimers;
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
  const Scheduled* record = m_byTarget.find(target);
  if (!record) return nullptr;
  for (Timer* timer = record->firstTimer; timer; timer = timer->nextOfTarget)
    if (timer->key == key) return timer;
  return nullptr;
}

// A removed entry stays in its list (a frame may be walking it) until compact() drops it; outside
// a frame its callback goes at once, with whatever the callback held.
void Scheduler::removeUpdate(Update& update) {
  update.removed = true;
  ++m_removedEntries;
  if (!m_updating) update.callback = nullptr;
  update.owner->update = nullptr;
}

void Scheduler::removeTimer(Timer& timer) {
  timer.removed = true;
  ++m_removedEntries;
  if (!m_updating) timer.callback = nullptr;
  // Walks the links themselves, so unlinking the first timer needs no special case; the timer must
  // still be in its owner's chain, or the walk runs off the end.
  Timer** link = &timer.owner->firstTimer;
  while (*link != &timer) link = &(*link)->nextOfTarget;
  *link = timer.nextOfTarget;
}

void Scheduler::forgetIfIdle(const void* target) {
  const Scheduled* record = m_byTarget.find(target);
  // A paused target keeps its record even with nothing scheduled, because the pause flag is stored
  // nowhere else.
  if (record && !record->update && !record->firstTimer && !record->paused) m_byTarget.erase(target);
}

void Scheduler::unschedule(const std::string& key, void* target) {
  if (Timer* timer = findTimer(key, target)) {
    removeTimer(*timer);
    forgetIfIdle(target);
    compact(false);
  }
}

void Scheduler::unscheduleAllForTarget(void* target) {
  const Scheduled* record = m_byTarget.find(target);
  if (!record) return;
  // Copied because erase() resets the record, and the chain is still needed below.
  const Scheduled scheduled = *record;
  m_byTarget.erase(target);
  for (Timer* timer = scheduled.firstTimer; timer; timer = timer->nextOfTarget) {
    timer->removed = true;
    if (!m_updating) timer->callback = nullptr;
    ++m_removedEntries;
  }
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
  for (Timer* t : m_pendingTimers) freeTimer(t);
  m_pendingTimers.clear();
  m_byTarget.clear();
  m_removedEntries = m_updates.size() + m_timers.size();
  if (!m_updating) compact(true);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  return findTimer(key, target) != nullptr;
}

bool Scheduler::hasUpdate(const void* target) const {
  const Scheduled* record = m_byTarget.find(target);
  return record && record->update;
}

void Scheduler::pauseTarget(void* target) { setPaused(target, true); }

void Scheduler::resumeTarget(void* target) { setPaused(target, false); }

bool Scheduler::isTargetPaused(const void* target) const {
  const Scheduled* record = m_byTarget.find(target);
  return record && record->paused;
}

void Scheduler::setPaused(void* target, bool paused) {
  if (paused) {
    // Makes a record if there is none, so a target can be paused before it has anything scheduled.
    m_byTarget.obtain(target).paused = true;
  } else if (Scheduled* record = m_byTarget.find(target)) {
    record->paused = false;
    forgetIfIdle(target);
  }
}

void Scheduler::update(float dt) {
  m_updating = true;
  runUpdates(dt);
  // Timers scheduled by callbacks wait in the pending list, so the count is fixed here.
  const size_t timerCount = m_timers.size();
  for (size_t i = 0; i < timerCount; ++i) runTimer(i, dt);
  m_updating = false;
  // Compacting comes first, so entries both scheduled and removed during this frame are gone
  // before the merge.
  compact(true);
  mergePending();
}

void Scheduler::runUpdates(float dt) {
  for (size_t i = 0; i < m_updates.size(); ++i) {
    Update& u = *m_updates[i];
    // The removed flag is tested first: the record of a removed entry may be gone or already serve
    // another target.
    if (u.removed || u.owner->paused) continue;
    u.callback(dt);
  }
}

void Scheduler::runTimer(size_t index, float dt) {
  Timer& timer = *m_timers[index];
  if (timer.removed || timer.owner->paused) return;
  timer.elapsed += dt;
  if (timer.delayed) {
    // With a delay of 0.5 and 0.7 elapsed, the timer fires once with 0.5 and keeps 0.2; if it has
    // an interval, that 0.2 counts towards it from the next frame on.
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
  // With an interval of 0.1 and 0.25 elapsed, this fires twice and keeps about 0.05. An interval
  // below kEpsilon meets the condition even at 0 elapsed, so there only the cap or the timer's
  // removal ends the loop.
  for (int firings = 0; timer.elapsed + kEpsilon >= timer.interval; ++firings) {
    if (firings == kMaxFiringsPerFrame) {
      // The whole intervals still owed are dropped and the remainder kept; otherwise the backlog
      // would carry over into later frames.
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
  // With a repeat of 2 the count goes 2, 1, 0, so the timer fires three times. The last firing
  // unlinks it before the call, so the callback can schedule the same key again as a new timer.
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
  // With 100 entries listed, 49 removals wait (98 < 100) and the 50th compacts.
  if (!force && m_removedEntries * 2 < m_updates.size() + m_timers.size()) return;
  std::erase_if(m_updates, [](const auto& u) { return u->removed; });
  const auto freeIfRemoved = [this](Timer* t) {
    if (!t->removed) return false;
    freeTimer(t);
    return true;
  };
  std::erase_if(m_timers, freeIfRemoved);
  std::erase_if(m_pendingUpdates, [](const auto& u) { return u->removed; });
  std::erase_if(m_pendingTimers, freeIfRemoved);
  m_removedEntries = 0;
  if (m_liveTimers == 0) {
    m_timerChunks.clear();
    m_lastChunkUsed = 0;
    m_freeTimers.clear();
  }
}

void Scheduler::mergePending() {
  for (auto& u : m_pendingUpdates) insertSorted(m_updates, std::move(u));
  m_pendingUpdates.clear();
  m_timers.insert(m_timers.end(), m_pendingTimers.begin(), m_pendingTimers.end());
  m_pendingTimers.clear();
}

// ---- Records by target ---------------------------------------------------------------------

// Fibonacci hashing: the multiplication spreads the pointer's low bits, which allocations share.
size_t Scheduler::Records::home(const void* target) const {
  // A table of 16 has a shift of 60, which keeps the top 4 bits: an index from 0 to 15.
  return static_cast<size_t>((reinterpret_cast<uintptr_t>(target) * 0x9E3779B97F4A7C15ull) >> m_shift);
}

Scheduler::Scheduled* Scheduler::Records::find(const void* target) const {
  // Also covers the table before its first growth, when there are no slots to probe and a shift by
  // 64 would be undefined.
  if (m_count == 0) return nullptr;
  const size_t mask = m_slots.size() - 1;
  // At most half the slots are taken, so the probe is bound to reach a free one and end.
  for (size_t i = home(target);; i = (i + 1) & mask) {
    const Slot& slot = m_slots[i];
    if (!slot.record) return nullptr;
    if (slot.target == target) return slot.record;
  }
}

void Scheduler::Records::place(const void* target, Scheduled* record) {
  const size_t mask = m_slots.size() - 1;
  size_t i = home(target);
  while (m_slots[i].record) i = (i + 1) & mask;
  m_slots[i] = {target, record};
}

void Scheduler::Records::grow() {
  std::vector<Slot> old(std::max<size_t>(16, m_slots.size() * 2));
  old.swap(m_slots);
  m_shift = 64 - static_cast<unsigned>(std::countr_zero(m_slots.size()));
  for (const Slot& slot : old)
    if (slot.record) place(slot.target, slot.record);
}

Scheduler::Scheduled& Scheduler::Records::obtain(const void* target) {
  if (Scheduled* record = find(target)) return *record;
  // The first record turns the empty table into 16 slots; those hold 8 records, and the ninth (18
  // > 16) doubles the table.
  if ((m_count + 1) * 2 > m_slots.size()) grow();
  Scheduled* record;
  if (m_free.empty()) {
    record = &m_pool.emplace_back();
  } else {
    record = m_free.back();
    m_free.pop_back();
  }
  place(target, record);
  ++m_count;
  return *record;
}

// Linear probing without tombstones: the entries after the freed slot that would no longer be
// reached from their home slot move back into it.
void Scheduler::Records::erase(const void* target) {
  if (m_count == 0) return;
  const size_t mask = m_slots.size() - 1;
  size_t i = home(target);
  for (;; i = (i + 1) & mask) {
    if (!m_slots[i].record) return;
    if (m_slots[i].target == target) break;
  }
  *m_slots[i].record = Scheduled{};
  m_free.push_back(m_slots[i].record);
  --m_count;
  for (size_t j = (i + 1) & mask; m_slots[j].record; j = (j + 1) & mask) {
    // Distance from the entry's home slot: it may fill the hole if the hole is not nearer than home.
    const size_t wanted = home(m_slots[j].target);
    // With the hole at 3, an entry at 4 whose home is 3 moves (1 >= 1), but one whose home is 4
    // stays (0 < 1). The mask keeps the distances right when the run wraps past the table's end.
    if (((j - wanted) & mask) >= ((j - i) & mask)) {
      m_slots[i] = m_slots[j];
      i = j;
    }
  }
  m_slots[i] = Slot{};
}

void Scheduler::Records::clear() {
  std::fill(m_slots.begin(), m_slots.end(), Slot{});
  m_count = 0;
  m_pool.clear();
  m_free.clear();
}

}  // namespace eng
