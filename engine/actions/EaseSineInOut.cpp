/*
 * Wraps an inner action so that its progress follows half a cosine wave.
 */
#include "engine/actions/EaseSineInOut.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
}

EaseSineInOut* EaseSineInOut::create(FiniteTimeAction* inner) {
  if (!inner) {
    log("EaseSineInOut::create: no inner action");
    return nullptr;
  }
  EaseSineInOut* action = new EaseSineInOut(inner);
  action->autorelease();
  return action;
}

// The angle runs from 0 to pi, taking the cosine from 1 to -1, which is rescaled to 0..1: progress
// 0.25 gives about 0.15, and 0.5 gives 0.5.
float EaseSineInOut::ease(float progress) const { return -0.5f * (std::cos(progress * 2.0f * kHalfPi) - 1.0f); }

}  // namespace eng
