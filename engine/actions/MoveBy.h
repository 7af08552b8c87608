// MoveBy: moves the node by a displacement. It adds its own progress to the node's position, so
// several moves (and jumps) on one node add up.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace eng {

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, Vec2 delta);  // autoreleased
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  MoveBy(float duration, Vec2 delta) : ActionInterval(duration), m_delta(delta) {}
  Vec2 m_delta;
  Vec2 m_applied;  // displacement applied so far
};

}  // namespace eng
