/*
 * Keeps the actions of each node in m_targets and walks the nodes through m_order, whose slots
 * carry a serial so that outdated ones can be recognised. A frame is beginFrame() and then
 * update(), which steps the entries of each unpaused target and ends in compact(). Removal goes
 * through detach(), which only empties an entry, so indexes stay valid while update() is walking
 * the vectors. The empty entries are erased later, by compact() after an update or by
 * dropIfEmpty() outside one.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  if (action->target()) {
    log("ActionManager::addAction: the action is already running");
    return;
  }
  // References to unordered_map elements survive a rehash, so `entry` stays usable even if other
  // targets are added.
  auto [it, inserted] = m_targets.try_emplace(target);
  Target& entry = it->second;
  if (inserted) {
    entry.serial = m_nextSerial++;
    m_order.push_back({target, entry.serial});
  }
  entry.paused = paused;
  // The frame stamp delays the first step: an action added in frame 7 is skipped while m_frame is
  // 7 and runs once it is 8. The entry is stored before startWithTarget(), so the action is
  // already held and can be found if starting it calls back into the manager.
  entry.entries.push_back({RefPtr<Action>(action), m_frame});
  action->startWithTarget(target);
}

void ActionManager::detach(Target& target, size_t index) {
  // Moving the reference out nulls the entry before stop() runs, so code called from stop() no
  // longer finds this action, while the local reference keeps it alive until stop() returns.
  RefPtr<Action> action = std::move(target.entries[index].action);
  m_needsCompaction = true;
  action->stop();
}

void ActionManager::dropIfEmpty(const Node* node) {
  if (m_updating) return;  // compact() runs at the end of the update
  const auto it = m_targets.find(node);
  if (it == m_targets.end()) return;
  // Outside an update nobody holds an index into the vector, so the emptied entries can go at
  // once. The slot left in m_order is dropped by the next compact(), which detach() has requested.
  std::erase_if(it->second.entries, [](const Entry& e) { return !e.action; });
  if (it->second.entries.empty()) m_targets.erase(it);  // its m_order slot goes stale
}

void ActionManager::removeAction(Action* action) {
  if (!action || !action->target()) return;
  const Node* node = action->target();
  const auto it = m_targets.find(node);
  if (it == m_targets.end()) return;
  auto& entries = it->second.entries;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].action.get() == action) {
      detach(it->second, i);
      break;
    }
  }
  dropIfEmpty(node);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  const auto it = m_targets.find(target);
  if (it == m_targets.end()) return;
  auto& entries = it->second.entries;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].action && entries[i].action->tag() == tag) {
      detach(it->second, i);
      break;
    }
  }
  dropIfEmpty(target);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  const auto it = m_targets.find(target);
  if (it == m_targets.end()) return;
  auto& entries = it->second.entries;
  // The size is read again on each pass and no iterator is kept, because stop() may add entries
  // and reallocate the vector.
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].action && entries[i].action->tag() == tag) detach(it->second, i);
  dropIfEmpty(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  const auto it = m_targets.find(target);
  if (it == m_targets.end()) return;
  auto& entries = it->second.entries;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].action) detach(it->second, i);
  dropIfEmpty(target);
}

void ActionManager::removeAllActions() {
  // Iterates over a copy, since stopping an action may start another and grow m_order. Outdated
  // slots do no harm: the lookup fails, or finds the node's newer entry, which has to go too.
  for (const Slot& slot : std::vector<Slot>(m_order)) removeAllActionsFromTarget(slot.node);
}

Action* ActionManager::actionByTag(int tag, const Node* target) const {
  const auto it = m_targets.find(target);
  if (it == m_targets.end()) return nullptr;
  for (const Entry& e : it->second.entries)
    if (e.action && e.action->tag() == tag) return e.action.get();
  return nullptr;
}

// Entries emptied during an update are still in the vector, so its size would count too many.
size_t ActionManager::numberOfRunningActions(const Node* target) const {
  const auto it = m_targets.find(target);
  if (it == m_targets.end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.entries.begin(), it->second.entries.end(),
                                           [](const Entry& e) { return e.action != nullptr; }));
}

size_t ActionManager::numberOfRunningActions() const {
  size_t count = 0;
  for (const auto& [node, target] : m_targets) count += numberOfRunningActions(node);
  return count;
}

// Pause state lives in the target's entry: for a node with no actions this does nothing, and a
// later addAction() sets the state from its own argument.
void ActionManager::pauseTarget(Node* target) {
  const auto it = m_targets.find(target);
  if (it != m_targets.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  const auto it = m_targets.find(target);
  if (it != m_targets.end()) it->second.paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  const auto it = m_targets.find(target);
  return it != m_targets.end() && it->second.paused;
}

void ActionManager::update(float dt) {
  m_updating = true;
  // Targets that get their first action during the update are appended and skipped (their
  // actions start next frame anyway).
  const size_t count = m_order.size();
  // A node freed during the update was paused first (onExit), so it is skipped from then on.
  for (size_t i = 0; i < count; ++i) {
    // Copied, because an action may add a target and reallocate m_order.
    const Slot slot = m_order[i];
    const auto it = m_targets.find(slot.node);
    // The serial test matters when a node lost its entry and gained a new one: with slots {node,
    // 1} and {node, 5} only the second matches, so the node is not stepped twice in a frame.
    if (it == m_targets.end() || it->second.serial != slot.serial || it->second.paused) continue;
    updateTarget(slot.node, it->second, dt);
  }
  m_updating = false;
  compact();
}

void ActionManager::updateTarget(Node* node, Target& target, float dt) {
  // An action may remove or free its own node: the node lives until its actions have run, and
  // the Target entry itself is only erased by compact().
  RefPtr<Node> keepNode(node);
  for (size_t i = 0; i < target.entries.size(); ++i) {
    if (!target.entries[i].action || target.entries[i].startFrame >= m_frame) continue;
    // Holds the action through its own step(), which may remove it or reallocate the entries.
    RefPtr<Action> action = target.entries[i].action;
    action->step(dt);
    // The entry is compared again because step() may already have removed the action; detaching it
    // twice would call stop() on null.
    if (action->isDone() && target.entries[i].action == action) detach(target, i);
    if (target.paused) break;  // the node was paused by one of its actions
  }
}

void ActionManager::compact() {
  // With nothing detached and one slot per target there is nothing to erase, so a steady frame
  // stops here.
  if (!m_needsCompaction && m_order.size() == m_targets.size()) return;
  m_needsCompaction = false;
  // The predicate also does the cleaning: it erases emptied entries and, if none remain, the
  // target itself together with its slot. Surviving slots keep their relative order, and with it
  // the running order.
  std::erase_if(m_order, [this](const Slot& slot) {
    const auto it = m_targets.find(slot.node);
    if (it == m_targets.end() || it->second.serial != slot.serial) return true;
    std::erase_if(it->second.entries, [](const Entry& e) { return !e.action; });
    if (!it->second.entries.empty()) return false;
    m_targets.erase(it);
    return true;
  });
}

}  // namespace eng
