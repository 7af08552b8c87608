// MoveTo: moves the node to an absolute position.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace eng {

class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, Vec2 position);  // autoreleased
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  MoveTo(float duration, Vec2 position) : ActionInterval(duration), m_end(position) {}
  Vec2 m_end;
  Vec2 m_start;
};

}  // namespace eng
