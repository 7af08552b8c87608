/*
 * Animates a node's scale by factors: startWithTarget() captures both axes and update()
 * interpolates from those captured values, not from the scale the last step set, so the factors
 * are not compounded.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/actions/ActionTween.h"
#include "engine/scene/Node.h"

namespace eng {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
  ScaleBy* action = new ScaleBy(duration, factorX, factorY);
  action->autorelease();
  return action;
}

ScaleBy::ScaleBy(float duration, float factorX, float factorY)
    : ActionInterval(duration), m_factorX(factorX), m_factorY(factorY) {}

void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_startX = target->scaleX();
  m_startY = target->scaleY();
}

// With a start of 2 and a factor of 1.5 the axis ends at 3; an axis that starts at 0 stays at 0.
void ScaleBy::update(float progress) {
  target()->setScale(tween(m_startX, m_startX * m_factorX, progress),
                     tween(m_startY, m_startY * m_factorY, progress));
}

}  // namespace eng
