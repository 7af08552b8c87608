/*
 * Restarts an inner action whenever it finishes, carrying unused time into the next round so that
 * the rhythm does not drift with the frame rate.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/base/Log.h"

namespace eng {

namespace {
// Limits the restarts in one step, so a long dt over a very short action cannot stall the frame;
// time left beyond that is dropped.
constexpr int kMaxRoundsPerStep = 1000;
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
  if (!action) {
    log("RepeatForever::create: no inner action");
    return nullptr;
  }
  RepeatForever* repeat = new RepeatForever(action);
  repeat->autorelease();
  return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
  // The inner action has no target if it was not started or has already been stopped.
  if (m_inner->target()) m_inner->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  float remaining = m_inner->advance(dt);
  // With a 0.5 s inner action and dt 1.2, the rounds take 0.5, 0.5 and 0.2. target() is tested
  // because the inner action may have stopped this repeat from a callback.
  for (int round = 0; round < kMaxRoundsPerStep && target() && m_inner->isDone(); ++round) {
    m_inner->stop();
    m_inner->startWithTarget(target());
    // A zero-length round runs once per step; a longer one gets the rest of this step.
    if (m_inner->duration() <= FiniteTimeAction::kTimeEpsilon) break;
    remaining = m_inner->advance(remaining);
  }
}

}  // namespace eng
