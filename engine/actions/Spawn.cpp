/*
 * Runs child actions side by side on one target: each step gives the same dt to the unfinished
 * children, and m_running counts them down until the group is done.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace eng {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> owned;
  if (!retainAll(actions, "Spawn", owned)) return nullptr;
  float duration = 0.0f;
  for (FiniteTimeAction* action : actions) duration = std::max(duration, action->duration());
  Spawn* spawn = new Spawn(std::move(owned), duration);
  spawn->autorelease();
  return spawn;
}

void Spawn::startWithTarget(Node* target) {
  ActionGroup::startWithTarget(target);
  m_running = m_actions.size();
  for (const auto& action : m_actions) action->startWithTarget(target);
}

void Spawn::stop() {
  // Members that ended earlier were already stopped in advanceChildren(), so those without a
  // target are skipped.
  for (const auto& action : m_actions)
    if (action->target()) action->stop();
  ActionInterval::stop();
}

// The spawn ends with its longest member: the smallest left-over among the members that end now.
float Spawn::advanceChildren(float dt) {
  // An empty group uses no time and hands the whole step back.
  if (m_running == 0) return dt;
  float leftover = dt;
  for (const auto& action : m_actions) {
    if (action->isDone()) continue;
    const float rest = action->advance(dt);
    if (!target()) return 0.0f;  // stopped from inside the step
    if (action->isDone()) {
      --m_running;
      // If the last two members end in this step with 0.5 and 0.25 left over, the group returns
      // 0.25, the rest of the longer one.
      leftover = std::min(leftover, rest);
      action->stop();
    }
  }
  return m_running == 0 ? leftover : 0.0f;
}


}  // namespace eng
