/*
 * Runs an inner action on a bent time line: ActionInterval keeps the clock, ease() reshapes the
 * progress, and the inner action receives only update(). The inner action is started and stopped
 * along with the ease, because its update() needs a bound target and a captured start state.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
}

// Reads the duration through the pointer, so create() has to turn a null inner away first.
ActionEase::ActionEase(FiniteTimeAction* inner) : ActionInterval(inner->duration()), m_inner(inner) {}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void ActionEase::stop() {
  if (m_inner->target()) m_inner->stop();
  ActionInterval::stop();
}

// The end is passed as exactly 1, without the curve's rounding, so that inner actions testing for
// progress >= 1 reach their final value.
void ActionEase::update(float progress) { m_inner->update(progress >= 1.0f ? 1.0f : ease(progress)); }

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
  return m_rate == 1.0f ? progress : std::pow(progress, m_rate);
}

EaseSineIn* EaseSineIn::create(FiniteTimeAction* inner) {
  if (!inner) {
    log("EaseSineIn::create: no inner action");
    return nullptr;
  }
  EaseSineIn* action = new EaseSineIn(inner);
  action->autorelease();
  return action;
}

float EaseSineIn::ease(float progress) const { return 1.0f - std::cos(progress * kHalfPi); }

EaseSineOut* EaseSineOut::create(FiniteTimeAction* inner) {
  if (!inner) {
    log("EaseSineOut::create: no inner action");
    return nullptr;
  }
  EaseSineOut* action = new EaseSineOut(inner);
  action->autorelease();
  return action;
}

float EaseSineOut::ease(float progress) const { return std::sin(progress * kHalfPi); }

EaseSineInOut* EaseSineInOut::create(FiniteTimeAction* inner) {
  if (!inner) {
    log("EaseSineInOut::create: no inner action");
    return nullptr;
  }
  EaseSineInOut* action = new EaseSineInOut(inner);
  action->autorelease();
  return action;
}

// Progress 0.25 gives about 0.146, 0.5 gives 0.5.
float EaseSineInOut::ease(float progress) const { return -0.5f * (std::cos(progress * 2.0f * kHalfPi) - 1.0f); }

}  // namespace eng
