// EventDispatcher: owns the registered listeners (retained) and delivers touches, keys and custom
// events to them. Order: fixed priorities below zero (lowest first), then node-bound listeners
// front-most node first (higher global z first, then later in the draw order), then fixed
// priorities above zero. Node-bound listeners only hear while their node runs and is not paused.
// Adding or removing listeners during a dispatch is safe: removed ones hear nothing more, added
// ones start with the next event. It also keeps the Touch of every finger that is down.
// Platform input may be queued and is then delivered by Stage::step. Main thread only.
// The delivery order of each listener kind is kept until listeners come or go or the scene tree
// changes; a touch that moves, with its listeners in place, does not allocate.
#pragma once

#include "engine/base/Context.h"
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/EventListener.h"
#include "engine/base/Vec2.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Touch.h"

namespace eng {

class Node;

// One finger position handed in by the platform or a test.
struct TouchPoint {
  int id = 0;
  Vec2 location;
};

class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  ~EventDispatcher();

  // Registers a listener bound to `node` (scene-graph priority). A listener registers once.
  void addListener(EventListener* listener, Node* node);
  // Registers an unbound listener; priority 0 is not allowed and is logged.
  void addListenerWithFixedPriority(EventListener* listener, int priority);
  void removeListener(EventListener* listener);
  void removeListenersForNode(Node* node);
  void removeAllListeners();
  void reset();  // removes every listener and forgets the fingers down and queued input
  void pauseListenersForNode(Node* node);
  void resumeListenersForNode(Node* node);
  size_t listenerCount() const;

  // Immediate delivery.
  void dispatchCustomEvent(const std::string& name, void* userData = nullptr);
  void dispatchKey(KeyCode key, bool pressed);
  void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches);
  // Fingers by id: Began creates the finger's Touch, Moved moves it, Ended and Cancelled drop it
  // after delivery. Unknown ids for Moved/Ended/Cancelled and repeated Began ids are ignored.
  void handleTouches(TouchPhase phase, const std::vector<TouchPoint>& points);

  // Queued delivery (platform input): delivered in order by deliverQueued(), called by Stage::step.
  void queueTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
  void queueTouch(TouchPhase phase, const TouchPoint& point);
  void queueKey(KeyCode key, bool pressed);
  void deliverQueued();

  // Fingers currently down (by id).
  Touch* touchById(int id) const;

  // The scene whose tree orders node-bound listeners (the stage sets its running scene; not owned).
  void setSceneRoot(Node* root) { m_sceneRoot = root; }
  // Nodes report every change of the draw order (a child added or removed, a z-order changed), so
  // that node-bound listeners are ordered again before the next delivery.
  void treeChanged() { ++m_treeVersion; }

 private:
  using ListenerList = std::vector<RefPtr<EventListener>>;
  static constexpr int kKindCount = 4;

  struct Queued {
    bool isKey;
    TouchPhase phase;
    size_t firstPoint;  // in the queue's points
    size_t pointCount;
    KeyCode key;
    bool pressed;
  };
  struct Queue {
    std::vector<Queued> items;
    std::vector<TouchPoint> points;
  };
  // The registered listeners of one kind in delivery order (hearing or not), rebuilt when stale.
  // A dispatch holds the list it walks, so a rebuild during it makes a new one.
  struct Order {
    std::shared_ptr<ListenerList> listeners;
    bool valid = false;
    bool anyBound = false;
    uint64_t treeVersion = 0;
    const Node* root = nullptr;
  };
  // Working lists of one touch delivery; deliveries nest when a handler sends touches itself.
  struct TouchScratch {
    std::vector<Touch*> touches;
    std::vector<Touch*> unswallowed;
    std::vector<RefPtr<Touch>> keep;
  };
  class ScratchLease;

  void registerListener(EventListener* listener, Node* node, int priority);
  void forgetListener(EventListener* listener);
  std::shared_ptr<const ListenerList> orderedListeners(EventListener::Kind kind);
  void numberSceneTree();
  static bool isHearing(const EventListener* listener);
  void deliverTouches(TouchPhase phase, const TouchPoint* points, size_t count);
  void dispatchOneByOne(TouchPhase phase, const ListenerList& listeners,
                        const std::vector<Touch*>& touches, std::vector<Touch*>& unswallowed);
  void dispatchAllAtOnce(TouchPhase phase, const ListenerList& listeners,
                         const std::vector<Touch*>& touches);

  ListenerList m_listeners;  // unordered; each listener knows its slot, each node its bound listeners
  Order m_order[kKindCount];
  uint64_t m_treeVersion = 1;
  uint64_t m_numberedVersion = 0;  // tree version and root of the last numbering
  const Node* m_numberedRoot = nullptr;
  unsigned m_nextArrival = 0;
  // For each claimed touch id: the one-by-one listeners that claimed it, in dispatch order.
  std::unordered_map<int, std::shared_ptr<ListenerList>> m_claims;
  std::unordered_map<int, RefPtr<Touch>> m_touches;
  Queue m_queue;
  Queue m_delivering;
  bool m_deliveringQueue = false;
  std::vector<std::unique_ptr<TouchScratch>> m_scratch;
  size_t m_scratchDepth = 0;
  Node* m_sceneRoot = nullptr;
};

}  // namespace eng
