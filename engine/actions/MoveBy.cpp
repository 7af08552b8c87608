/*
 * Moves a node in increments, leaving room for other actions that shift it too.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace eng {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
  MoveBy* action = new MoveBy(duration, delta);
  action->autorelease();
  return action;
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Without this reset a repeated move would first undo the previous round.
  m_applied = Vec2();
}

void MoveBy::update(float progress) {
  const Vec2 now = progress >= 1.0f ? m_delta : m_delta * progress;
  // With a delta of 100, updates at 0.25 and 0.5 add 25 each.
  target()->setPosition(target()->position() + (now - m_applied));
  m_applied = now;
}

}  // namespace eng
