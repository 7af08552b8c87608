// EventListener: the base of every listener kind. A listener is registered with the
// EventDispatcher either bound to a node (scene-graph priority: front-most node first; paused with
// the node, removed with it) or with a fixed priority (lower first; negative before the scene graph,
// positive after). Disabled listeners receive nothing. Main thread only.
#pragma once

#include <cstddef>

#include "engine/base/RefCounted.h"

namespace eng {

class Node;

class EventListener : public RefCounted {
 public:
  enum class Kind { TouchOneByOne, TouchAllAtOnce, Keyboard, Custom };

  Kind kind() const { return m_kind; }
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  bool isPaused() const { return m_paused; }
  bool isRegistered() const { return m_registered; }
  Node* node() const { return m_node; }           // null for fixed-priority listeners
  int fixedPriority() const { return m_fixedPriority; }

 protected:
  explicit EventListener(Kind kind) : m_kind(kind) {}

 private:
  friend class EventDispatcher;
  Kind m_kind;
  bool m_enabled = true;
  bool m_paused = false;
  bool m_registered = false;
  Node* m_node = nullptr;
  int m_fixedPriority = 0;
  unsigned m_arrival = 0;
  size_t m_slot = 0;  // index in the dispatcher's list while registered
  EventListener* m_nextOnNode = nullptr;  // the next listener bound to the same node
};

}  // namespace eng
