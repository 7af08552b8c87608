/*
 * Moves a node between the position read at the start and a fixed end point.
 */
#include "engine/actions/MoveTo.h"

#include "engine/actions/ActionTween.h"
#include "engine/scene/Node.h"

namespace eng {

MoveTo* MoveTo::create(float duration, Vec2 position) {
  MoveTo* action = new MoveTo(duration, position);
  action->autorelease();
  return action;
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->position();
}

void MoveTo::update(float progress) {
  // Writes an absolute position, so it overrides shifts made by other actions since the last
  // update. tween() returns m_end exactly once progress reaches 1.
  target()->setPosition(tween(m_start.x, m_end.x, progress), tween(m_start.y, m_end.y, progress));
}

}  // namespace eng
