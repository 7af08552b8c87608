// ActionInterval: an action spread over its duration; subclasses implement update(progress).
// A zero-duration interval action completes on its first step.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  float advance(float dt) override;
  bool isDone() const override { return m_done; }

 protected:
  explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

 private:
  double m_elapsed = 0.0;
  bool m_done = false;
};

}  // namespace eng
