#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> owned;
  float duration = 0.0f;
  for (FiniteTimeAction* action : actions) {
    if (!action) {
      log("Spawn::create: null action");
      return nullptr;
    }
    owned.emplace_back(action);
    duration = std::max(duration, action->duration());
  }
  Spawn* spawn = new Spawn(std::move(owned), duration);
  spawn->autorelease();
  return spawn;
}

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), m_actions(std::move(actions)) {}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_running = m_actions.size();
  m_driven = 0.0;
  for (const auto& action : m_actions) action->startWithTarget(target);
}

void Spawn::stop() {
  for (const auto& action : m_actions)
    if (action->target()) action->stop();
  ActionInterval::stop();
}

float Spawn::advance(float dt) { return advanceChildren(dt); }

// The spawn ends with its longest member: the smallest left-over among the members that end now.
float Spawn::advanceChildren(float dt) {
  if (m_running == 0) return dt;
  float leftover = dt;
  for (const auto& action : m_actions) {
    if (action->isDone()) continue;
    const float rest = action->advance(dt);
    if (!target()) return 0.0f;  // stopped from inside the step
    if (action->isDone()) {
      --m_running;
      leftover = std::min(leftover, rest);
      action->stop();
    }
  }
  return m_running == 0 ? leftover : 0.0f;
}

void Spawn::update(float progress) {
  const double goal = static_cast<double>(progress) * duration();
  if (goal > m_driven || progress >= 1.0f) {
    const float delta = static_cast<float>(std::max(0.0, goal - m_driven));
    m_driven = std::max(goal, m_driven);
    advanceChildren(delta);
  }
}

}  // namespace eng
