// RepeatForever: restarts its action whenever it ends, carrying the step's left-over time into the
// next round; it never finishes (stop it or its node). A zero-duration action runs once per step.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"

namespace eng {

class RepeatForever : public Action {
 public:
  static RepeatForever* create(FiniteTimeAction* action);  // autoreleased; null (logged) for null
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  FiniteTimeAction* inner() const { return m_inner.get(); }

 private:
  explicit RepeatForever(FiniteTimeAction* action) : m_inner(action) {}
  RefPtr<FiniteTimeAction> m_inner;
};

}  // namespace eng
