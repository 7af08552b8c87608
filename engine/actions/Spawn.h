// Spawn: runs its actions at the same time; it lasts as long as its longest action.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Spawn : public ActionInterval {
 public:
  // autoreleased; null (logged) if any action is null
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  float advance(float dt) override;
  bool isDone() const override { return m_running == 0; }
  void update(float progress) override;  // eased use: moves on to progress * duration

 private:
  Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
  float advanceChildren(float dt);

  std::vector<RefPtr<FiniteTimeAction>> m_actions;
  size_t m_running = 0;   // actions not done yet
  double m_driven = 0.0;  // time handed to the children so far (eased use)
};

}  // namespace eng
