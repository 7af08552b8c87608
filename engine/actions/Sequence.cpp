/*
 * Plays child actions in order on one target, with m_index marking the running child;
 * advanceChildren() stops each finished child and starts the next with the time left over.
 */
#include "engine/actions/Sequence.h"

namespace eng {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> owned;
  if (!retainAll(actions, "Sequence", owned)) return nullptr;
  double duration = 0.0;
  for (FiniteTimeAction* action : actions) duration += action->duration();
  Sequence* sequence = new Sequence(std::move(owned), static_cast<float>(duration));
  sequence->autorelease();
  return sequence;
}

void Sequence::startWithTarget(Node* target) {
  ActionGroup::startWithTarget(target);
  m_index = 0;
  if (!m_actions.empty()) m_actions[0]->startWithTarget(target);
}

void Sequence::stop() {
  // Children before m_index were stopped when they ended and later ones have not started, so just
  // the current one needs stopping.
  if (m_index < m_actions.size() && m_actions[m_index]->target()) m_actions[m_index]->stop();
  ActionInterval::stop();
}

float Sequence::advanceChildren(float dt) {
  float remaining = dt;
  while (m_index < m_actions.size()) {
    // With children of 0.3 and 0.5 seconds, a first step of 0.4 ends the first and passes about
    // 0.1 to the second.
    FiniteTimeAction* current = m_actions[m_index].get();
    remaining = current->advance(remaining);
    if (!target()) return 0.0f;  // stopped from inside the step (say, its node was removed)
    if (!current->isDone()) return 0.0f;
    current->stop();
    if (++m_index < m_actions.size()) m_actions[m_index]->startWithTarget(target());
  }
  return remaining;
}

}  // namespace eng
