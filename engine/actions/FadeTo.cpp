/*
 * Fades a node by writing an opacity interpolated between the value read at the start and the
 * target.
 */
#include "engine/actions/FadeTo.h"

#include "engine/actions/ActionTween.h"
#include "engine/scene/Node.h"

namespace eng {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  FadeTo* action = new FadeTo(duration, opacity);
  action->autorelease();
  return action;
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read here rather than in create(), so the fade continues from whatever earlier actions left.
  m_start = target->opacity();
}

// The result is rounded and clamped: 255 to 0 at progress 0.5 gives 128.
void FadeTo::update(float progress) { target()->setOpacity(tweenByte(m_start, m_end, progress)); }

}  // namespace eng
