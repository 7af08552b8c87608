// Spawn: runs its actions at the same time; it lasts as long as its longest action.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionGroup.h"

namespace eng {

class Spawn : public ActionGroup {
 public:
  // autoreleased; null (logged) if any action is null
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return m_running == 0; }

 private:
  using ActionGroup::ActionGroup;
  float advanceChildren(float dt) override;

  size_t m_running = 0;  // actions not done yet
};

}  // namespace eng
