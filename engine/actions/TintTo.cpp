/*
 * Animates a node's colour to a fixed end colour: startWithTarget() captures the current colour,
 * and update() interpolates red, green and blue separately from it, leaving opacity alone.
 */
#include "engine/actions/TintTo.h"

#include "engine/actions/ActionTween.h"
#include "engine/scene/Node.h"

namespace eng {

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
  TintTo* action = new TintTo(duration, Color3B{r, g, b});
  action->autorelease();
  return action;
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->color();
}

void TintTo::update(float progress) {
  target()->setColor({tweenByte(m_start.r, m_end.r, progress), tweenByte(m_start.g, m_end.g, progress),
                      tweenByte(m_start.b, m_end.b, progress)});
}

}  // namespace eng
