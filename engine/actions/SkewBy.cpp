/*
 * Animates both skew angles of a node by given amounts: startWithTarget() captures the current
 * angles, and update() sets each axis from its captured start plus the scaled delta.
 */
#include "engine/actions/SkewBy.h"

#include "engine/actions/ActionTween.h"
#include "engine/scene/Node.h"

namespace eng {

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
  SkewBy* action = new SkewBy(duration, deltaX, deltaY);
  action->autorelease();
  return action;
}

void SkewBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_startX = target->skewX();
  m_startY = target->skewY();
}

void SkewBy::update(float progress) {
  target()->setSkewX(tween(m_startX, m_startX + m_dx, progress));
  target()->setSkewY(tween(m_startY, m_startY + m_dy, progress));
}

}  // namespace eng
