// JumpBy: moves the node by a displacement along `jumps` parabolic hops of the given height.
// Like MoveBy it adds its own progress to the node's position.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace eng {

class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, Vec2 delta, float height, int jumps);  // autoreleased
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  JumpBy(float duration, Vec2 delta, float height, int jumps);
  Vec2 offsetAt(float progress) const;
  Vec2 m_delta;
  float m_height;
  int m_jumps;
  Vec2 m_applied;
};

}  // namespace eng
