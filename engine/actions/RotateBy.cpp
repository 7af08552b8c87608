/*
 * Animates a node's rotation relative to where it starts: startWithTarget() reads the angle once
 * and update() interpolates from that reading, so a restart turns on from the current angle.
 */
#include "engine/actions/RotateBy.h"

#include "engine/actions/ActionTween.h"
#include "engine/scene/Node.h"

namespace eng {

RotateBy* RotateBy::create(float duration, float degrees) {
  RotateBy* action = new RotateBy(duration, degrees);
  action->autorelease();
  return action;
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->rotation();
}

void RotateBy::update(float progress) {
  target()->setRotation(tween(m_start, m_start + m_degrees, progress));
}

}  // namespace eng
