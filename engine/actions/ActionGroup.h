// ActionGroup: what Sequence and Spawn share: the actions they own, their retaining at creation,
// and the eased use, in which an easing drives the group to progress * duration.
#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace eng {

class ActionGroup : public ActionInterval {
 public:
  float advance(float dt) override { return advanceChildren(dt); }
  void startWithTarget(Node* target) override;
  void update(float progress) override;  // eased use: moves on to progress * duration

 protected:
  ActionGroup(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);

  // The actions, retained; false (logged as "<kind>::create: null action") if one is null.
  static bool retainAll(const std::vector<FiniteTimeAction*>& actions, const char* kind,
                        std::vector<RefPtr<FiniteTimeAction>>& owned);

  // Moves the members on by dt; returns the time left over once the group is done.
  virtual float advanceChildren(float dt) = 0;

  std::vector<RefPtr<FiniteTimeAction>> m_actions;

 private:
  double m_driven = 0.0;  // time handed to the members so far (eased use)
};

}  // namespace eng
