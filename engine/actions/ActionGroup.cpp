#include "engine/actions/ActionGroup.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

ActionGroup::ActionGroup(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), m_actions(std::move(actions)) {}

bool ActionGroup::retainAll(const std::vector<FiniteTimeAction*>& actions, const char* kind,
                            std::vector<RefPtr<FiniteTimeAction>>& owned) {
  for (FiniteTimeAction* action : actions) {
    if (!action) {
      log("%s::create: null action", kind);
      return false;
    }
    owned.emplace_back(action);
  }
  return true;
}

void ActionGroup::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_driven = 0.0;
}

void ActionGroup::update(float progress) {
  const double goal = static_cast<double>(progress) * duration();
  if (goal > m_driven || progress >= 1.0f) {
    const float delta = static_cast<float>(std::max(0.0, goal - m_driven));
    m_driven = std::max(goal, m_driven);
    advanceChildren(delta);
  }
}

}  // namespace eng
