// ActionInstant: an action without duration; execute() runs on the step that reaches it, and the
// whole step's time is left over for what follows.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  float advance(float dt) override;
  void update(float progress) override;  // executes once
  bool isDone() const override { return m_done; }

 protected:
  ActionInstant() : FiniteTimeAction(0.0f) {}
  virtual void execute() = 0;

 private:
  bool m_done = false;
};

}  // namespace eng
