// ProgressTo: animates a ProgressBar's percentage from its value at the start to a target.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

class ProgressTo : public ActionInterval {
public:
  static ProgressTo* create(float duration, float percentage);  // autoreleased
  void startWithTarget(Node* target) override;
  void update(float progress) override;

protected:
  ProgressTo(float duration, float percentage) : ActionInterval(duration), m_end(percentage) {}

private:
  float m_end;
  float m_start = 0;
};

}  // namespace eng
