// FiniteTimeAction: an action with a duration. advance(dt) moves it on and, once it is done,
// returns the part of dt it did not need, which a sequence hands to its next step.
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Scheduler.h"

namespace eng {

class FiniteTimeAction : public Action {
 public:
  static constexpr double kTimeEpsilon = Scheduler::kTimeEpsilon;

  float duration() const { return m_duration; }
  virtual float advance(float dt) = 0;  // returns the unused time (0 while not done)
  void step(float dt) override { advance(dt); }
  // Puts the action at `progress` (0..1) of its duration; used by easings.
  virtual void update(float progress) = 0;

 protected:
  explicit FiniteTimeAction(float duration) : m_duration(duration < 0.0f ? 0.0f : duration) {}

 private:
  float m_duration;
};

}  // namespace eng
