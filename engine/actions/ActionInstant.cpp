#include "engine/actions/ActionInstant.h"

namespace eng {

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_done = false;
}

float ActionInstant::advance(float dt) {
  update(1.0f);
  return dt;
}

void ActionInstant::update(float) {
  if (m_done) return;
  m_done = true;
  execute();
}

}  // namespace eng
