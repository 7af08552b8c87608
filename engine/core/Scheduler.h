// Scheduler: per-frame updates ordered by priority (lower first, then by arrival) and timers
// (interval, repeat, delay; once-timers) keyed by (target, key). Anything scheduled during a frame
// starts counting time on the next frame. A timer fires when its accumulated time reaches its
// delay or interval (within 10 microseconds); a long frame fires a repeating timer several times.
// Callbacks get the frame's dt (updates, interval 0) or the timer's nominal time (its delay for
// the first firing after a delay, its interval after that). A frame fires a timer at most
// kMaxFiringsPerFrame times. Targets are opaque pointers (nodes pass themselves); a target that
// goes away calls unscheduleAllForTarget. Pausing a target holds all of its updates and timers.
// Scheduling an existing (target, key) replaces it. Safe to (un)schedule from callbacks.
// Main thread only; steady-state frames do not allocate. Each target's updates and timers are
// indexed, so (un)scheduling costs the same however many targets there are.
#pragma once

#include "engine/base/Context.h"
#include <climits>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  static constexpr unsigned kRepeatForever = UINT_MAX;
  // Times closer than this to a timer's or an action's end count as reaching it (float dt sums are
  // inexact).
  static constexpr double kTimeEpsilon = 1e-5;
  static constexpr int kMaxFiringsPerFrame = 1000;

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Per-frame update of `target` (one per target; a second call replaces the first).
  void scheduleUpdate(void* target, int priority, bool paused, Callback callback);
  void unscheduleUpdate(void* target);
  // Fires after `delay`, then every `interval` (0 = every frame), `repeat` more times.
  void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                bool paused, const std::string& key);
  // Fires once after `delay` (0 = next frame).
  void scheduleOnce(Callback callback, void* target, float delay, bool paused,
                    const std::string& key);
  void unschedule(const std::string& key, void* target);
  void unscheduleAllForTarget(void* target);  // updates and timers
  void unscheduleAll();
  bool isScheduled(const std::string& key, const void* target) const;
  bool hasUpdate(const void* target) const;

  // The pause state is per target; scheduling with `paused` sets it too.
  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(const void* target) const;

  void update(float dt);  // called once per frame by Stage::step

 private:
  struct Scheduled;
  struct Update {
    void* target;
    Scheduled* owner;  // the target's record, while not removed
    int priority;
    unsigned arrival;
    Callback callback;
    bool removed;
  };
  struct Timer {
    void* target;
    Scheduled* owner;     // the target's record, while not removed
    Timer* nextOfTarget;  // the target's timers are linked through their record
    std::string key;
    Callback callback;
    double interval;
    double delay;
    double elapsed;
    unsigned remaining;  // firings left after the next one (kRepeatForever: endless)
    bool delayed;        // still waiting for the delay
    bool removed;
  };

  // What one target has scheduled (removed entries leave at once) and whether it is paused. A
  // record lives while the target has entries or is paused; entries reach it without a lookup.
  struct Scheduled {
    Update* update = nullptr;
    Timer* firstTimer = nullptr;
    bool paused = false;
  };
  // The records by target: open addressing over a power-of-two table of (target, record) pairs, so
  // that finding a target reads one slot or a few neighbouring ones instead of a chain of scattered
  // map nodes. The records themselves sit in a deque (their addresses stay) and freed ones are reused.
  class Records {
   public:
    Scheduled* find(const void* target) const;
    Scheduled& obtain(const void* target);
    void erase(const void* target);
    void clear();

   private:
    struct Slot {
      const void* target = nullptr;
      Scheduled* record = nullptr;  // null: the slot is free
    };
    size_t home(const void* target) const;
    void place(const void* target, Scheduled* record);
    void grow();

    std::vector<Slot> m_slots;  // empty or a power of two long, at most half full
    unsigned m_shift = 64;      // 64 - log2 of the table length
    size_t m_count = 0;
    std::deque<Scheduled> m_pool;
    std::vector<Scheduled*> m_free;
  };
  using UpdateList = std::vector<std::unique_ptr<Update>>;
  using TimerList = std::vector<Timer*>;  // into m_timerChunks
  // Timers are handed out from chunks in the order they are made, so that the frame's walk and the
  // compaction read them mostly in memory order; freed ones are reused, and the chunks go once no
  // timer is left.
  static constexpr size_t kTimersPerChunk = 128;

  void addTimer(Callback callback, void* target, double interval, unsigned repeat, float delay,
                bool delayed, bool paused, const std::string& key);
  Timer* makeTimer(Timer timer);
  void freeTimer(Timer* timer);
  void runUpdates(float dt);
  void runTimer(size_t index, float dt);
  void fire(size_t index, float time);
  void mergePending();
  void compact(bool force);
  void setPaused(void* target, bool paused);
  void removeUpdate(Update& update);
  void removeTimer(Timer& timer);
  void forgetIfIdle(const void* target);
  Timer* findTimer(const std::string& key, const void* target) const;

  UpdateList m_updates;         // sorted by (priority, arrival)
  UpdateList m_pendingUpdates;  // scheduled during a frame
  TimerList m_timers;
  TimerList m_pendingTimers;
  std::vector<std::unique_ptr<Timer[]>> m_timerChunks;
  size_t m_lastChunkUsed = 0;  // timers handed out from the last chunk
  std::vector<Timer*> m_freeTimers;
  size_t m_liveTimers = 0;  // handed out and not freed
  Records m_byTarget;
  size_t m_removedEntries = 0;  // marked removed, not yet compacted away
  unsigned m_nextArrival = 0;
  bool m_updating = false;
};

}  // namespace eng
