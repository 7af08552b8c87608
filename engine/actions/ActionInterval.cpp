#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace eng {

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_elapsed = 0.0;
  m_done = false;
}

float ActionInterval::advance(float dt) {
  if (m_done) return dt;
  m_elapsed += dt;
  const double total = duration();
  if (m_elapsed + kTimeEpsilon >= total) {
    m_done = true;
    update(1.0f);
    return static_cast<float>(std::max(0.0, m_elapsed - total));
  }
  update(static_cast<float>(m_elapsed / total));
  return 0.0f;
}

}  // namespace eng
