#include "engine/scene/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/CustomEvent.h"
#include "engine/core/CustomEventListener.h"
#include "engine/core/Event.h"
#include "engine/core/KeyboardListener.h"
#include "engine/core/TouchAllAtOnceListener.h"
#include "engine/core/TouchOneByOneListener.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {
// 0: fixed priority below zero, 1: bound to a node, 2: fixed priority above zero.
int groupOf(const EventListener* l) {
  if (l->node()) return 1;
  return l->fixedPriority() < 0 ? 0 : 2;
}

const TouchAllAtOnceListener::Handler& allAtOnceHandler(const TouchAllAtOnceListener* l,
                                                        TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return l->onTouchesBegan;
    case TouchPhase::Moved: return l->onTouchesMoved;
    case TouchPhase::Ended: return l->onTouchesEnded;
    case TouchPhase::Cancelled: break;
  }
  return l->onTouchesCancelled;
}

const std::function<void(Touch*, Event*)>& oneByOneHandler(const TouchOneByOneListener* l,
                                                           TouchPhase phase) {
  if (phase == TouchPhase::Moved) return l->onTouchMoved;
  if (phase == TouchPhase::Ended) return l->onTouchEnded;
  return l->onTouchCancelled;
}
}  // namespace

EventDispatcher::~EventDispatcher() { reset(); }

void EventDispatcher::addListener(EventListener* listener, Node* node) {
  if (!node) {
    log("EventDispatcher::addListener: no node");
    return;
  }
  registerListener(listener, node, 0);
}

void EventDispatcher::addListenerWithFixedPriority(EventListener* listener, int priority) {
  if (priority == 0) {
    log("EventDispatcher::addListenerWithFixedPriority: priority 0 is for node listeners");
    return;
  }
  registerListener(listener, nullptr, priority);
}

void EventDispatcher::registerListener(EventListener* listener, Node* node, int priority) {
  if (!listener) {
    log("EventDispatcher: no listener");
    return;
  }
  if (listener->m_registered) {
    log("EventDispatcher: the listener is already registered");
    return;
  }
  listener->m_registered = true;
  listener->m_node = node;
  listener->m_fixedPriority = priority;
  listener->m_paused = node && node->isPaused();
  listener->m_arrival = m_nextArrival++;
  m_listeners.emplace_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
  if (!listener || !listener->m_registered) return;
  listener->m_registered = false;
  listener->m_node = nullptr;
  // Dispatches hold their own references, so erasing here is safe at any time.
  std::erase_if(m_listeners, [listener](const RefPtr<EventListener>& l) { return l == listener; });
}

void EventDispatcher::removeListenersForNode(Node* node) {
  std::vector<EventListener*> bound;
  for (const auto& l : m_listeners)
    if (l->m_node == node) bound.push_back(l.get());
  for (EventListener* l : bound) removeListener(l);
}

void EventDispatcher::removeAllListeners() {
  for (const auto& l : m_listeners) {
    l->m_registered = false;
    l->m_node = nullptr;
  }
  m_listeners.clear();
  m_claims.clear();
}

void EventDispatcher::reset() {
  removeAllListeners();
  m_touches.clear();
  m_queue.clear();
}

void EventDispatcher::pauseListenersForNode(Node* node) {
  for (const auto& l : m_listeners)
    if (l->m_node == node) l->m_paused = true;
}

void EventDispatcher::resumeListenersForNode(Node* node) {
  for (const auto& l : m_listeners)
    if (l->m_node == node) l->m_paused = false;
}

size_t EventDispatcher::listenerCount() const { return m_listeners.size(); }

bool EventDispatcher::isHearing(const EventListener* l) {
  return l->m_registered && l->m_enabled && !l->m_paused && (!l->m_node || l->m_node->isRunning());
}

std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(int kind) const {
  std::vector<RefPtr<EventListener>> result;
  bool anyBound = false;
  for (const auto& l : m_listeners) {
    if (static_cast<int>(l->kind()) != kind || !isHearing(l.get())) continue;
    anyBound = anyBound || l->m_node;
    result.push_back(l);
  }
  if (anyBound) {
    if (m_sceneRoot) {
      unsigned counter = 0;
      m_sceneRoot->numberInDrawOrder(counter);
    }
  }
  std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) {
    const int ga = groupOf(a.get()), gb = groupOf(b.get());
    if (ga != gb) return ga < gb;
    if (ga != 1) {
      if (a->m_fixedPriority != b->m_fixedPriority) return a->m_fixedPriority < b->m_fixedPriority;
      return a->m_arrival < b->m_arrival;
    }
    const Node* na = a->m_node;
    const Node* nb = b->m_node;
    if (na->globalZOrder() != nb->globalZOrder()) return na->globalZOrder() > nb->globalZOrder();
    if (na->eventOrder() != nb->eventOrder()) return na->eventOrder() > nb->eventOrder();
    return a->m_arrival < b->m_arrival;
  });
  return result;
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
  CustomEvent event(name, userData);
  for (const auto& l : orderedListeners(static_cast<int>(EventListener::Kind::Custom))) {
    auto* custom = static_cast<CustomEventListener*>(l.get());
    if (!isHearing(custom) || custom->eventName() != name) continue;
    event.setCurrentTarget(custom->node());
    custom->invoke(&event);
    if (event.isStopped()) break;
  }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
  Event event(Event::Type::Keyboard);
  for (const auto& l : orderedListeners(static_cast<int>(EventListener::Kind::Keyboard))) {
    auto* keyboard = static_cast<KeyboardListener*>(l.get());
    if (!isHearing(keyboard)) continue;
    const auto& handler = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
    if (!handler) continue;
    event.setCurrentTarget(keyboard->node());
    handler(key, &event);
    if (event.isStopped()) break;
  }
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches) {
  if (touches.empty()) return;
  const std::vector<RefPtr<Touch>> keep(touches.begin(), touches.end());
  std::vector<Touch*> unswallowed;
  dispatchOneByOne(phase, orderedListeners(static_cast<int>(EventListener::Kind::TouchOneByOne)),
                   touches, unswallowed);
  if (!unswallowed.empty())
    dispatchAllAtOnce(phase,
                      orderedListeners(static_cast<int>(EventListener::Kind::TouchAllAtOnce)),
                      unswallowed);
}

void EventDispatcher::dispatchOneByOne(TouchPhase phase,
                                       const std::vector<RefPtr<EventListener>>& listeners,
                                       const std::vector<Touch*>& touches,
                                       std::vector<Touch*>& unswallowed) {
  for (Touch* touch : touches) {
    bool swallowed = false;
    if (phase == TouchPhase::Began) {
      m_claims.erase(touch->id());  // a finger that never ended: forget its old claimers
      for (const auto& l : listeners) {
        auto* one = static_cast<TouchOneByOneListener*>(l.get());
        if (!isHearing(one) || !one->onTouchBegan) continue;
        Event event(Event::Type::Touch);
        event.setCurrentTarget(one->node());
        const bool claimed = one->onTouchBegan(touch, &event);
        if (claimed && one->isRegistered()) {
          m_claims[touch->id()].push_back(l);
          if (one->isSwallowTouches()) {
            swallowed = true;
            break;
          }
        }
        if (event.isStopped()) break;
      }
    } else if (auto it = m_claims.find(touch->id()); it != m_claims.end()) {
      const std::vector<RefPtr<EventListener>> claimers = it->second;
      if (phase != TouchPhase::Moved) m_claims.erase(it);
      for (const auto& l : claimers) {
        auto* one = static_cast<TouchOneByOneListener*>(l.get());
        if (!isHearing(one)) continue;
        swallowed = swallowed || one->isSwallowTouches();
        const auto& handler = oneByOneHandler(one, phase);
        if (!handler) continue;
        Event event(Event::Type::Touch);
        event.setCurrentTarget(one->node());
        handler(touch, &event);
        if (event.isStopped()) break;
      }
    }
    if (!swallowed) unswallowed.push_back(touch);
  }
}

void EventDispatcher::dispatchAllAtOnce(TouchPhase phase,
                                        const std::vector<RefPtr<EventListener>>& listeners,
                                        const std::vector<Touch*>& touches) {
  Event event(Event::Type::Touch);
  for (const auto& l : listeners) {
    auto* all = static_cast<TouchAllAtOnceListener*>(l.get());
    if (!isHearing(all)) continue;
    const auto& handler = allAtOnceHandler(all, phase);
    if (!handler) continue;
    event.setCurrentTarget(all->node());
    handler(touches, &event);
    if (event.isStopped()) break;
  }
}

void EventDispatcher::handleTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
  std::vector<Touch*> touches;
  for (const TouchPoint& point : points) {
    const auto it = m_touches.find(point.id);
    if (phase == TouchPhase::Began) {
      if (it != m_touches.end()) continue;  // that finger is already down
      Touch* touch = Touch::create(point.id, point.location);
      m_touches.emplace(point.id, touch);
      touches.push_back(touch);
    } else if (it != m_touches.end()) {
      if (!(it->second->location() == point.location)) it->second->moveTo(point.location);
      touches.push_back(it->second.get());
    }
  }
  if (touches.empty()) return;
  const std::vector<RefPtr<Touch>> keep(touches.begin(), touches.end());
  dispatchTouches(phase, touches);
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
    for (Touch* touch : touches) m_touches.erase(touch->id());
}

void EventDispatcher::queueTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
  m_queue.push_back({false, phase, points, KeyCode::None, false});
}

void EventDispatcher::queueKey(KeyCode key, bool pressed) {
  m_queue.push_back({true, TouchPhase::Began, {}, key, pressed});
}

void EventDispatcher::deliverQueued() {
  if (m_queue.empty()) return;
  std::vector<Queued> queue;
  queue.swap(m_queue);
  for (const Queued& item : queue) {
    if (item.isKey) {
      dispatchKey(item.key, item.pressed);
    } else {
      handleTouches(item.phase, item.points);
    }
  }
}

Touch* EventDispatcher::touchById(int id) const {
  const auto it = m_touches.find(id);
  return it == m_touches.end() ? nullptr : it->second.get();
}

}  // namespace eng
