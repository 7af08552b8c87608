/*
 * Wraps an inner action so that its progress follows a power curve.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>

#include "engine/base/Log.h"

namespace eng {

EaseIn* EaseIn::create(FiniteTimeAction* inner, float rate) {
  if (!inner) {
    log("EaseIn::create: no inner action");
    return nullptr;
  }
  EaseIn* action = new EaseIn(inner, rate);
  action->autorelease();
  return action;
}

float EaseIn::ease(float progress) const {
  // Rate 2 turns progress 0.5 into 0.25; rate 1 skips the pow() call.
  return m_rate == 1.0f ? progress : std::pow(progress, m_rate);
}

}  // namespace eng
