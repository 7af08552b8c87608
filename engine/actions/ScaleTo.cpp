/*
 * Animates a node's scale to fixed end values: startWithTarget() captures the current scale and
 * update() interpolates both axes from there.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/actions/ActionTween.h"
#include "engine/scene/Node.h"

namespace eng {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  ScaleTo* action = new ScaleTo(duration, scaleX, scaleY);
  action->autorelease();
  return action;
}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY)
    : ActionInterval(duration), m_endX(scaleX), m_endY(scaleY) {}

// The start is read here and not in create(), because earlier actions may change the scale in
// between; a restart reads it again.
void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_startX = target->scaleX();
  m_startY = target->scaleY();
}

void ScaleTo::update(float progress) {
  target()->setScale(tween(m_startX, m_endX, progress), tween(m_startY, m_endY, progress));
}

}  // namespace eng
