/*
 * Wraps an inner action so that its progress follows the first quarter of a sine wave.
 */
#include "engine/actions/EaseSineOut.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
}

EaseSineOut* EaseSineOut::create(FiniteTimeAction* inner) {
  if (!inner) {
    log("EaseSineOut::create: no inner action");
    return nullptr;
  }
  EaseSineOut* action = new EaseSineOut(inner);
  action->autorelease();
  return action;
}

// Progress 0.5 gives sin(45°), about 0.71, so most of the change comes in the first half.
float EaseSineOut::ease(float progress) const { return std::sin(progress * kHalfPi); }

}  // namespace eng
