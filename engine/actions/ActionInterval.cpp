/*
 * Runs actions that last: advance() adds up the time, turns it into a progress from 0 to 1 and
 * calls the subclass's update(). Starting an action resets the clock and records the node's
 * current state, so it must happen before the first update. Most subclasses then write values
 * computed from that recorded start, overriding other changes to the same property, while MoveBy
 * and JumpBy add only their own change since the last update. The create() functions return
 * autoreleased objects, which the caller has to retain or hand on to keep.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionTween.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressBar.h"

namespace eng {

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_elapsed = 0.0;
  m_done = false;
}

// Returns the time not used. With a duration of 1.0 and 0.9 elapsed, a dt of 0.25 ends the action
// and returns 0.15; an action already done returns all of dt.
float ActionInterval::advance(float dt) {
  if (m_done) return dt;
  m_elapsed += dt;
  const double total = duration();
  // The tolerance ends the action when rounding leaves the sum just short of the total. A zero
  // duration also ends here, so the division below never has a zero divisor.
  if (m_elapsed + kTimeEpsilon >= total) {
    m_done = true;
    update(1.0f);
    return static_cast<float>(std::max(0.0, m_elapsed - total));
  }
  update(static_cast<float>(m_elapsed / total));
  return 0.0f;
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
  MoveTo* action = new MoveTo(duration, position);
  action->autorelease();
  return action;
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at start and not at creation, so a repeated action sets out from wherever the node is by
  // then.
  m_start = target->position();
}

void MoveTo::update(float progress) {
  target()->setPosition(tween(m_start.x, m_end.x, progress), tween(m_start.y, m_end.y, progress));
}

MoveBy* MoveBy::create(float duration, Vec2 delta) {
  MoveBy* action = new MoveBy(duration, delta);
  action->autorelease();
  return action;
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_applied = Vec2();
}

// Adds only the difference from the last update, so other movement of the node during the action
// is kept. With a delta of 100, going from progress 0.1 to 0.25 adds 25 - 10 = 15. The last update
// uses the delta itself, free of a rounded product.
void MoveBy::update(float progress) {
  const Vec2 now = progress >= 1.0f ? m_delta : m_delta * progress;
  target()->setPosition(target()->position() + (now - m_applied));
  m_applied = now;
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
  JumpBy* action = new JumpBy(duration, delta, height, jumps);
  action->autorelease();
  return action;
}

// Fewer than one jump becomes one; with 0 the hop would stay at 0 and the height would have no
// effect.
JumpBy::JumpBy(float duration, Vec2 delta, float height, int jumps)
    : ActionInterval(duration), m_delta(delta), m_height(height), m_jumps(jumps < 1 ? 1 : jumps) {}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_applied = Vec2();
}

// Each jump is the parabola 4 * hop * (1 - hop), which is 0 at both ends and 1 in the middle. With
// 2 jumps of height 40, progress 0.125 gives hop 0.25 and a lift of 30, and progress 0.25 gives
// hop 0.5 and the full 40. The straight path along the delta is added to that.
Vec2 JumpBy::offsetAt(float progress) const {
  if (progress >= 1.0f) return m_delta;
  const float hop = std::fmod(progress * static_cast<float>(m_jumps), 1.0f);
  return Vec2(m_delta.x * progress, m_delta.y * progress + m_height * 4.0f * hop * (1.0f - hop));
}

void JumpBy::update(float progress) {
  const Vec2 now = offsetAt(progress);
  target()->setPosition(target()->position() + (now - m_applied));
  m_applied = now;
}

RotateBy* RotateBy::create(float duration, float degrees) {
  RotateBy* action = new RotateBy(duration, degrees);
  action->autorelease();
  return action;
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->rotation();
}

// The end angle is relative to the recorded start, so repeated runs keep turning the node further.
void RotateBy::update(float progress) {
  target()->setRotation(tween(m_start, m_start + m_degrees, progress));
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  ScaleTo* action = new ScaleTo(duration, scaleX, scaleY);
  action->autorelease();
  return action;
}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY)
    : ActionInterval(duration), m_endX(scaleX), m_endY(scaleY) {}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_startX = target->scaleX();
  m_startY = target->scaleY();
}

void ScaleTo::update(float progress) {
  target()->setScale(tween(m_startX, m_endX, progress), tween(m_startY, m_endY, progress));
}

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

// The factors multiply the scale found at start: from 2 with a factor of 1.5 the node ends at 3.
// An axis that starts at 0 stays there.
void ScaleBy::update(float progress) {
  target()->setScale(tween(m_startX, m_startX * m_factorX, progress),
                     tween(m_startY, m_startY * m_factorY, progress));
}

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

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  FadeTo* action = new FadeTo(duration, opacity);
  action->autorelease();
  return action;
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->opacity();
}

void FadeTo::update(float progress) { target()->setOpacity(tweenByte(m_start, m_end, progress)); }

FadeIn* FadeIn::create(float duration) {
  FadeIn* action = new FadeIn(duration);
  action->autorelease();
  return action;
}

FadeOut* FadeOut::create(float duration) {
  FadeOut* action = new FadeOut(duration);
  action->autorelease();
  return action;
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
  TintTo* action = new TintTo(duration, Color3B{r, g, b});
  action->autorelease();
  return action;
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->color();
}

// The channels are blended one by one from the colour the node had at start.
void TintTo::update(float progress) {
  target()->setColor({tweenByte(m_start.r, m_end.r, progress), tweenByte(m_start.g, m_end.g, progress),
                      tweenByte(m_start.b, m_end.b, progress)});
}

ProgressTo* ProgressTo::create(float duration, float percentage) {
  auto* action = new ProgressTo(duration, percentage);
  action->autorelease();
  return action;
}

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // On a node that is not a ProgressBar the cast gives null, and the action takes its time without
  // changing anything.
  if (auto* bar = dynamic_cast<ProgressBar*>(target)) m_start = bar->percentage();
}

void ProgressTo::update(float progress) {
  // From 20 to 80, progress 0.5 sets 20 + 60 * 0.5 = 50.
  if (auto* bar = dynamic_cast<ProgressBar*>(target())) bar->setPercentage(m_start + (m_end - m_start) * progress);
}

DelayTime* DelayTime::create(float duration) {
  DelayTime* action = new DelayTime(duration);
  action->autorelease();
  return action;
}

}  // namespace eng
