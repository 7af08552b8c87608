// ActionManager: runs every action attached to a node, in the order they were started, once per
// frame. Actions started during a frame first advance on the next frame (Stage::step opens each
// frame with beginFrame()). Finished actions are stopped and released. Each target's actions can be
// paused. Safe to start and stop actions from inside actions and callbacks, and for an action to
// remove or free its own node. Main thread only; steady-state frames do not allocate.
#pragma once

#include "engine/base/Context.h"
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Node;

class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager();

  // Starts `action` on `target` (retains it); `paused` sets the target's pause state.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);        // the first one with the tag
  void removeAllActionsByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* actionByTag(int tag, const Node* target) const;  // the first running one, or null
  size_t numberOfRunningActions(const Node* target) const;
  size_t numberOfRunningActions() const;  // all targets

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  void beginFrame() { ++m_frame; }
  void update(float dt);

 private:
  struct Entry {
    RefPtr<Action> action;  // null once removed (compacted after the update)
    uint64_t startFrame;
  };
  struct Target {
    std::vector<Entry> entries;
    uint64_t serial = 0;  // tells a live m_order slot from a stale one
    bool paused = false;
  };
  struct Slot {
    Node* node;
    uint64_t serial;
  };

  void detach(Target& target, size_t index);
  void dropIfEmpty(const Node* node);
  void updateTarget(Node* node, Target& target, float dt);
  void compact();

  std::unordered_map<const Node*, Target> m_targets;
  std::vector<Slot> m_order;  // targets in the order they got their first action
  uint64_t m_nextSerial = 1;
  uint64_t m_frame = 0;
  bool m_updating = false;
  bool m_needsCompaction = false;
};

}  // namespace eng
