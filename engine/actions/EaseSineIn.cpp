/*
 * Wraps an inner action so that its progress follows the first quarter of a cosine wave, turned
 * upside down.
 */
#include "engine/actions/EaseSineIn.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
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

// Progress 0.5 gives 1 - cos(45°), about 0.29, so the first half covers less than a third.
float EaseSineIn::ease(float progress) const { return 1.0f - std::cos(progress * kHalfPi); }

}  // namespace eng
