// Sequence: runs its actions one after another. The time a step leaves over when one action ends
// goes to the next, so instant actions run on the step that reaches them and a sequence ends
// exactly when the sum of its durations has passed.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionGroup.h"

namespace eng {

class Sequence : public ActionGroup {
 public:
  // autoreleased; null (logged) if any action is null
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return m_index >= m_actions.size(); }

 private:
  using ActionGroup::ActionGroup;
  float advanceChildren(float dt) override;

  size_t m_index = 0;
};

}  // namespace eng
