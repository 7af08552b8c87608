// Sequence: runs its actions one after another. The time a step leaves over when one action ends
// goes to the next, so instant actions run on the step that reaches them and a sequence ends
// exactly when the sum of its durations has passed.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Sequence : public ActionInterval {
 public:
  // autoreleased; null (logged) if any action is null
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  float advance(float dt) override;
  bool isDone() const override { return m_index >= m_actions.size(); }
  void update(float progress) override;  // eased use: moves on to progress * duration

 private:
  Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
  float advanceChildren(float dt);

  std::vector<RefPtr<FiniteTimeAction>> m_actions;
  size_t m_index = 0;
  double m_driven = 0.0;  // time handed to the children so far (eased use)
};

}  // namespace eng
