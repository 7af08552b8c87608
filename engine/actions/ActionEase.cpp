#include "engine/actions/ActionEase.h"

namespace eng {

ActionEase::ActionEase(FiniteTimeAction* inner) : ActionInterval(inner->duration()), m_inner(inner) {}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void ActionEase::stop() {
  if (m_inner->target()) m_inner->stop();
  ActionInterval::stop();
}

void ActionEase::update(float progress) { m_inner->update(progress >= 1.0f ? 1.0f : ease(progress)); }

}  // namespace eng
