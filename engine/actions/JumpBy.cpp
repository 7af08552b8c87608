/*
 * Moves a node along hops by adding, on each update, the difference between the new offset and the
 * one already applied.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
  JumpBy* action = new JumpBy(duration, delta, height, jumps);
  action->autorelease();
  return action;
}

// Fewer than one jump counts as one.
JumpBy::JumpBy(float duration, Vec2 delta, float height, int jumps)
    : ActionInterval(duration), m_delta(delta), m_height(height), m_jumps(jumps < 1 ? 1 : jumps) {}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Cleared on each start, so that a repeated jump begins from the node's current position.
  m_applied = Vec2();
}

Vec2 JumpBy::offsetAt(float progress) const {
  // Returns the exact displacement at the end, free of rounding from the hop formula.
  if (progress >= 1.0f) return m_delta;
  // The fraction within the current hop. With 2 jumps, progress 0.25 gives 0.5, where 4 * hop * (1
  // - hop) is 1 and the node is at full height; progress 0.5 gives 0, back on the line.
  const float hop = std::fmod(progress * static_cast<float>(m_jumps), 1.0f);
  return Vec2(m_delta.x * progress, m_delta.y * progress + m_height * 4.0f * hop * (1.0f - hop));
}

void JumpBy::update(float progress) {
  const Vec2 now = offsetAt(progress);
  target()->setPosition(target()->position() + (now - m_applied));
  m_applied = now;
}

}  // namespace eng
