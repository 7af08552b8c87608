/*
 * Keeps one list of registered listeners and, for each kind, a sorted copy that is rebuilt when
 * listeners or the scene tree have changed. Queued input passes through deliverQueued, which turns
 * points into Touch objects and offers them first to one-by-one listeners and then, unless
 * swallowed, to all-at-once listeners. Handlers may add or remove listeners or dispatch again: a
 * dispatch walks a list it holds itself and checks each listener just before calling it.
 */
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
  // A node decides the group by itself; its listeners carry fixed priority 0, which
  // addListenerWithFixedPriority refuses.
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

// Covers the phases after Began. onTouchBegan is called directly by dispatchOneByOne because it
// returns whether the listener claims the touch.
const std::function<void(Touch*, Event*)>& oneByOneHandler(const TouchOneByOneListener* l,
                                                           TouchPhase phase) {
  if (phase == TouchPhase::Moved) return l->onTouchMoved;
  if (phase == TouchPhase::Ended) return l->onTouchEnded;
  return l->onTouchCancelled;
}
}  // namespace

// Hands out the working lists of one touch delivery and takes them back (emptied) at the end.
class EventDispatcher::ScratchLease {
 public:
  // Leases nest like a stack: deliverTouches takes one level, dispatchTouches the next, and a
  // handler that dispatches again goes deeper. Each level is allocated separately, so growing the
  // pool does not move lists that an outer lease points to.
  explicit ScratchLease(EventDispatcher& dispatcher) : m_dispatcher(dispatcher) {
    auto& pool = dispatcher.m_scratch;
    if (dispatcher.m_scratchDepth == pool.size()) pool.push_back(std::make_unique<TouchScratch>());
    m_scratch = pool[dispatcher.m_scratchDepth++].get();
  }
  ~ScratchLease() {
    m_scratch->touches.clear();
    m_scratch->unswallowed.clear();
    m_scratch->keep.clear();
    // Leases must end in reverse order of their start, which scoped locals ensure; the level is
    // then free for the next lease.
    --m_dispatcher.m_scratchDepth;
  }
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;
  TouchScratch& operator*() const { return *m_scratch; }
  TouchScratch* operator->() const { return m_scratch; }

 private:
  EventDispatcher& m_dispatcher;
  TouchScratch* m_scratch;
};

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

// Refuses null and a listener that is already registered, so one listener has one slot and at most
// one node.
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
  // A listener added to a paused node starts paused, as if it had been there when the node was
  // paused.
  listener->m_paused = node && node->isPaused();
  listener->m_arrival = m_nextArrival++;
  // Remembering the slot lets forgetListener remove the listener without a search.
  listener->m_slot = m_listeners.size();
  m_listeners.emplace_back(listener);
  if (node) {
    // Puts the listener at the head of its node's chain. The chain's order does not matter for
    // delivery, which goes by the sorted lists.
    listener->m_nextOnNode = node->m_firstListener;
    node->m_firstListener = listener;
  }
  // Only this kind needs sorting again. A dispatch under way goes on with the list it holds, so it
  // does not reach the new listener.
  m_order[static_cast<int>(listener->kind())].valid = false;
}

void EventDispatcher::removeListener(EventListener* listener) {
  if (!listener || !listener->m_registered) return;
  if (Node* node = listener->m_node) {
    // `link` is the address of the pointer that leads to the listener, either the node's head or a
    // neighbour's link, so removing the first one needs no special case.
    EventListener** link = &node->m_firstListener;
    while (*link != listener) link = &(*link)->m_nextOnNode;
    *link = listener->m_nextOnNode;
  }
  forgetListener(listener);
}

// Takes the listener out of the list (the last one moves into its slot). Dispatches hold their
// own references, so this is safe at any time.
void EventDispatcher::forgetListener(EventListener* listener) {
  listener->m_registered = false;
  listener->m_node = nullptr;
  listener->m_nextOnNode = nullptr;
  m_order[static_cast<int>(listener->kind())].valid = false;
  const size_t slot = listener->m_slot;
  // Holds the last list reference until the function returns. If that frees the listener, whatever
  // its destruction sets off finds m_listeners complete again.
  RefPtr<EventListener> keep = std::move(m_listeners[slot]);
  if (slot + 1 != m_listeners.size()) {
    // With A, B, C in slots 0 to 2, removing A moves C to slot 0 and leaves C, B. The shuffled
    // order is harmless, because the sorted lists compare arrival numbers, not slots.
    m_listeners[slot] = std::move(m_listeners.back());
    m_listeners[slot]->m_slot = slot;
  }
  m_listeners.pop_back();
}

// Unlinks one listener at a time, so that whatever a freed listener's callbacks release may remove
// listeners of this node too.
void EventDispatcher::removeListenersForNode(Node* node) {
  while (EventListener* l = node->m_firstListener) {
    node->m_firstListener = l->m_nextOnNode;
    forgetListener(l);
  }
}

// Clears the node chains before dropping the references, so no node keeps a pointer to a freed
// listener. Dispatches under way still hold their lists, but isHearing now rejects the entries.
void EventDispatcher::removeAllListeners() {
  for (const auto& l : m_listeners) {
    if (l->m_node) l->m_node->m_firstListener = nullptr;
    l->m_registered = false;
    l->m_node = nullptr;
    l->m_nextOnNode = nullptr;
  }
  m_listeners.clear();
  m_claims.clear();
  for (Order& order : m_order) order.valid = false;
}

void EventDispatcher::reset() {
  removeAllListeners();
  m_touches.clear();
  m_queue.items.clear();
  m_queue.points.clear();
}

// Changes flags on this node's own listeners, not on those of its children. Order is unaffected,
// so the sorted lists stay valid.
void EventDispatcher::pauseListenersForNode(Node* node) {
  for (EventListener* l = node->m_firstListener; l; l = l->m_nextOnNode) l->m_paused = true;
}

void EventDispatcher::resumeListenersForNode(Node* node) {
  for (EventListener* l = node->m_firstListener; l; l = l->m_nextOnNode) l->m_paused = false;
}

size_t EventDispatcher::listenerCount() const { return m_listeners.size(); }

// Asked right before each call rather than once per dispatch, because an earlier handler may have
// removed, disabled or paused the listener or taken its node out of the running scene.
bool EventDispatcher::isHearing(const EventListener* l) {
  return l->m_registered && l->m_enabled && !l->m_paused && (!l->m_node || l->m_node->isRunning());
}

void EventDispatcher::numberSceneTree() {
  // The numbering is shared by all listener kinds, so one change of the tree costs one walk
  // however many lists are rebuilt after it.
  if (m_numberedVersion == m_treeVersion && m_numberedRoot == m_sceneRoot) return;
  m_numberedVersion = m_treeVersion;
  m_numberedRoot = m_sceneRoot;
  unsigned counter = 0;
  if (m_sceneRoot) m_sceneRoot->numberInDrawOrder(counter);
}

std::shared_ptr<const EventDispatcher::ListenerList> EventDispatcher::orderedListeners(
    EventListener::Kind kind) {
  Order& order = m_order[static_cast<int>(kind)];
  // A list without node listeners does not depend on the tree, so tree changes leave it valid.
  const bool treeMoved =
      order.anyBound && (order.treeVersion != m_treeVersion || order.root != m_sceneRoot);
  if (order.valid && !treeMoved) return order.listeners;
  // Refill in place unless a dispatch still walks the old list.
  if (!order.listeners || order.listeners.use_count() > 1)
    order.listeners = std::make_shared<ListenerList>();
  ListenerList& list = *order.listeners;
  list.clear();
  order.anyBound = false;
  for (const auto& l : m_listeners) {
    if (l->kind() != kind) continue;
    order.anyBound = order.anyBound || l->m_node;
    list.push_back(l);
  }
  if (order.anyBound) numberSceneTree();
  // Priorities -5 and 3 with two node listeners in between run as -5, nodes, 3. Among nodes the
  // higher global z comes first, then the higher event order. Arrival settles ties, which
  // std::sort would otherwise leave in unspecified order.
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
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
  order.valid = true;
  order.treeVersion = m_treeVersion;
  order.root = m_sceneRoot;
  return order.listeners;
}

// Visits the custom listeners of all names in sorted order and skips the others by name. One event
// object serves the whole dispatch, so a stop by one handler ends it for those behind.
void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
  CustomEvent event(name, userData);
  const auto listeners = orderedListeners(EventListener::Kind::Custom);
  for (const auto& l : *listeners) {
    auto* custom = static_cast<CustomEventListener*>(l.get());
    if (!isHearing(custom) || custom->eventName() != name) continue;
    event.setCurrentTarget(custom->node());
    custom->invoke(&event);
    if (event.isStopped()) break;
  }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
  Event event(Event::Type::Keyboard);
  const auto listeners = orderedListeners(EventListener::Kind::Keyboard);
  for (const auto& l : *listeners) {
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
  ScratchLease scratch(*this);
  scratch->keep.assign(touches.begin(), touches.end());
  // The returned list is a temporary that lives until this call ends, which keeps it valid through
  // all handlers. The second list is fetched afterwards, so it reflects listeners added or removed
  // by the first pass.
  dispatchOneByOne(phase, *orderedListeners(EventListener::Kind::TouchOneByOne), touches,
                   scratch->unswallowed);
  if (!scratch->unswallowed.empty())
    dispatchAllAtOnce(phase, *orderedListeners(EventListener::Kind::TouchAllAtOnce),
                      scratch->unswallowed);
}

// Decides touch by touch. If a swallowing listener claims finger 1 and nobody claims finger 2,
// `unswallowed` ends up holding finger 2 alone.
void EventDispatcher::dispatchOneByOne(TouchPhase phase, const ListenerList& listeners,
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
        // A listener that removed itself inside onTouchBegan is not recorded, even if it returned
        // true.
        if (claimed && one->isRegistered()) {
          // Looked up after the callback, since a nested dispatch may have changed m_claims
          // meanwhile.
          auto& claimers = m_claims[touch->id()];
          if (!claimers) claimers = std::make_shared<ListenerList>();
          claimers->push_back(l);
          if (one->isSwallowTouches()) {
            swallowed = true;
            break;
          }
        }
        // Stopping ends the round of one-by-one listeners but does not swallow: the touch still
        // goes to the all-at-once listeners.
        if (event.isStopped()) break;
      }
    } else if (auto it = m_claims.find(touch->id()); it != m_claims.end()) {
      // The copied pointer keeps the claimers alive when the entry is erased, here or by a
      // handler.
      const std::shared_ptr<const ListenerList> claimers = it->second;
      // Erased before the handlers run, so a claim that a handler starts for the same finger id is
      // not lost.
      if (phase != TouchPhase::Moved) m_claims.erase(it);
      for (const auto& l : *claimers) {
        auto* one = static_cast<TouchOneByOneListener*>(l.get());
        if (!isHearing(one)) continue;
        // Counts before the handler check: a swallowing claimer without onTouchMoved still hides
        // moves from the all-at-once listeners, while a paused one does not.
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

// Each listener gets the whole batch in one call; the event is shared and only its current target
// changes.
void EventDispatcher::dispatchAllAtOnce(TouchPhase phase, const ListenerList& listeners,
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
  deliverTouches(phase, points.data(), points.size());
}

// Turns raw points into the Touch objects kept per finger. Moves and ends of a finger that is not
// down are dropped, so handlers see a touch only after its start was accepted.
void EventDispatcher::deliverTouches(TouchPhase phase, const TouchPoint* points, size_t count) {
  ScratchLease scratch(*this);
  std::vector<Touch*>& touches = scratch->touches;
  for (size_t i = 0; i < count; ++i) {
    const TouchPoint& point = points[i];
    const auto it = m_touches.find(point.id);
    if (phase == TouchPhase::Began) {
      if (it != m_touches.end()) continue;  // that finger is already down
      Touch* touch = Touch::create(point.id, point.location);
      m_touches.emplace(point.id, touch);
      touches.push_back(touch);
    } else if (it != m_touches.end()) {
      // An unchanged location skips moveTo, but the touch still joins the batch.
      if (!(it->second->location() == point.location)) it->second->moveTo(point.location);
      touches.push_back(it->second.get());
    }
  }
  if (touches.empty()) return;
  scratch->keep.assign(touches.begin(), touches.end());
  dispatchTouches(phase, touches);
  // Forgotten only after the dispatch, so touchById still finds the finger inside its own end
  // handler.
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
    for (Touch* touch : touches) m_touches.erase(touch->id());
}

void EventDispatcher::queueTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
  // Stores an index, not a pointer, since the shared point list may reallocate as it grows. With 2
  // points queued, an item of 3 gets firstPoint 2 and pointCount 3. The item must be pushed before
  // its points for that index to be right.
  m_queue.items.push_back({false, phase, m_queue.points.size(), points.size(), KeyCode::None, false});
  m_queue.points.insert(m_queue.points.end(), points.begin(), points.end());
}

void EventDispatcher::queueTouch(TouchPhase phase, const TouchPoint& point) {
  m_queue.items.push_back({false, phase, m_queue.points.size(), 1, KeyCode::None, false});
  m_queue.points.push_back(point);
}

void EventDispatcher::queueKey(KeyCode key, bool pressed) {
  // Phase and point fields are placeholders here; deliverQueued looks at isKey first.
  m_queue.items.push_back({true, TouchPhase::Began, 0, 0, key, pressed});
}

void EventDispatcher::deliverQueued() {
  // A handler that calls this again returns at once; a second swap would replace the list the loop
  // below is walking.
  if (m_queue.items.empty() || m_deliveringQueue) return;
  // Input queued by the handlers waits for the next delivery; both queues keep their storage.
  std::swap(m_queue, m_delivering);
  m_deliveringQueue = true;
  for (const Queued& item : m_delivering.items) {
    if (item.isKey) {
      dispatchKey(item.key, item.pressed);
    } else {
      deliverTouches(item.phase, m_delivering.points.data() + item.firstPoint, item.pointCount);
    }
  }
  m_delivering.items.clear();
  m_delivering.points.clear();
  m_deliveringQueue = false;
}

// The finger's current touch, or null when it is not down. The dispatcher keeps its own reference,
// so the result may be freed once the finger lifts.
Touch* EventDispatcher::touchById(int id) const {
  const auto it = m_touches.find(id);
  return it == m_touches.end() ? nullptr : it->second.get();
}

}  // namespace eng
