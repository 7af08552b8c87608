#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> owned;
  double duration = 0.0;
  for (FiniteTimeAction* action : actions) {
    if (!action) {
      log("Sequence::create: null action");
      return nullptr;
    }
    owned.emplace_back(action);
    duration += action->duration();
  }
  Sequence* sequence = new Sequence(std::move(owned), static_cast<float>(duration));
  sequence->autorelease();
  return sequence;
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), m_actions(std::move(actions)) {}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_index = 0;
  m_driven = 0.0;
  if (!m_actions.empty()) m_actions[0]->startWithTarget(target);
}

void Sequence::stop() {
  if (m_index < m_actions.size() && m_actions[m_index]->target()) m_actions[m_index]->stop();
  ActionInterval::stop();
}

float Sequence::advance(float dt) { return advanceChildren(dt); }

float Sequence::advanceChildren(float dt) {
  float remaining = dt;
  while (m_index < m_actions.size()) {
    FiniteTimeAction* current = m_actions[m_index].get();
    remaining = current->advance(remaining);
    if (!target()) return 0.0f;  // stopped from inside the step (say, its node was removed)
    if (!current->isDone()) return 0.0f;
    current->stop();
    if (++m_index < m_actions.size()) m_actions[m_index]->startWithTarget(target());
  }
  return remaining;
}

void Sequence::update(float progress) {
  const double goal = static_cast<double>(progress) * duration();
  if (goal > m_driven || progress >= 1.0f) {
    const float delta = static_cast<float>(std::max(0.0, goal - m_driven));
    m_driven = std::max(goal, m_driven);
    advanceChildren(delta);
  }
}

}  // namespace eng
