// EventDispatcher: owns the registered listeners (retained) and delivers touches, keys and custom
// events to them. Order: fixed priorities below zero (lowest first), then node-bound listeners
// front-most node first (higher global z first, then later in the draw order), then fixed
// priorities above zero. Node-bound listeners only hear while their node runs and is not paused.
// Adding or removing listeners during a dispatch is safe: removed ones hear nothing more, added
// ones start with the next event. It also keeps the Touch of every finger that is down.
// Platform input may be queued and is then delivered by Stage::step. Main thread only.
#pragma once

#include "engine/base/Context.h"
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
  void queueKey(KeyCode key, bool pressed);
  void deliverQueued();

  // Fingers currently down (by id).
  Touch* touchById(int id) const;

  // The scene whose tree orders node-bound listeners (the stage sets its running scene; not owned).
  void setSceneRoot(Node* root) { m_sceneRoot = root; }

 private:
  struct Queued {
    bool isKey;
    TouchPhase phase;
    std::vector<TouchPoint> points;
    KeyCode key;
    bool pressed;
  };

  void registerListener(EventListener* listener, Node* node, int priority);
  std::vector<RefPtr<EventListener>> orderedListeners(int kind) const;
  static bool isHearing(const EventListener* listener);
  void dispatchOneByOne(TouchPhase phase, const std::vector<RefPtr<EventListener>>& listeners,
                        const std::vector<Touch*>& touches, std::vector<Touch*>& unswallowed);
  void dispatchAllAtOnce(TouchPhase phase, const std::vector<RefPtr<EventListener>>& listeners,
                         const std::vector<Touch*>& touches);

  std::vector<RefPtr<EventListener>> m_listeners;  // in registration order
  unsigned m_nextArrival = 0;
  // For each claimed touch id: the one-by-one listeners that claimed it, in dispatch order.
  std::unordered_map<int, std::vector<RefPtr<EventListener>>> m_claims;
  std::unordered_map<int, RefPtr<Touch>> m_touches;
  std::vector<Queued> m_queue;
  Node* m_sceneRoot = nullptr;
};

}  // namespace eng
