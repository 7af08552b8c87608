/*
 * Animates a progress bar's percentage linearly from its value at the start.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/scene/ProgressBar.h"

namespace eng {

ProgressTo* ProgressTo::create(float duration, float percentage) {
  auto* action = new ProgressTo(duration, percentage);
  action->autorelease();
  return action;
}

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The target may be any Node; if it is not a ProgressBar the cast gives null, and the action
  // runs its time without effect.
  if (auto* bar = dynamic_cast<ProgressBar*>(target)) m_start = bar->percentage();
}

void ProgressTo::update(float progress) {
  // From 20 to 80, progress 0.5 sets 50.
  if (auto* bar = dynamic_cast<ProgressBar*>(target())) bar->setPercentage(m_start + (m_end - m_start) * progress);
}

}  // namespace eng
