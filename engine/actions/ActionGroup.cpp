/*
 * Combines finite actions in a row, side by side or in an endless loop by passing step time down
 * and left-over time back up. A member's advance() returns the time it did not use, which lets the
 * next member or round begin within the same step. Members can run code that stops the group
 * itself, so target() is checked again after a member has advanced and before the group goes on.
 */
#include "engine/actions/ActionGroup.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

ActionGroup::ActionGroup(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), m_actions(std::move(actions)) {}

// Stops at the first null; the members already added are released with the caller's vector, before
// a group exists.
bool ActionGroup::retainAll(const std::vector<FiniteTimeAction*>& actions, const char* kind,
                            std::vector<RefPtr<FiniteTimeAction>>& owned) {
  for (FiniteTimeAction* action : actions) {
    if (!action) {
      log("%s::create: null action", kind);
      return false;
    }
    owned.emplace_back(action);
  }
  return true;
}

void ActionGroup::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_driven = 0.0;
}

// Turns an eased progress into time steps for the members. With a duration of 2, going from
// progress 0.25 to 0.5 moves the goal from 0.5 to 1.0 and hands on 0.5. A curve that runs
// backwards hands on nothing, as members cannot be rewound. At progress 1 the members are advanced
// even by 0, so that instant actions at the end still run.
void ActionGroup::update(float progress) {
  const double goal = static_cast<double>(progress) * duration();
  if (goal > m_driven || progress >= 1.0f) {
    const float delta = static_cast<float>(std::max(0.0, goal - m_driven));
    m_driven = std::max(goal, m_driven);
    advanceChildren(delta);
  }
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> owned;
  if (!retainAll(actions, "Sequence", owned)) return nullptr;
  double duration = 0.0;
  for (FiniteTimeAction* action : actions) duration += action->duration();
  Sequence* sequence = new Sequence(std::move(owned), static_cast<float>(duration));
  sequence->autorelease();
  return sequence;
}

void Sequence::startWithTarget(Node* target) {
  ActionGroup::startWithTarget(target);
  m_index = 0;
  if (!m_actions.empty()) m_actions[0]->startWithTarget(target);
}

// Only the current member can be bound: earlier ones were stopped as they ended, later ones have
// not started.
void Sequence::stop() {
  if (m_index < m_actions.size() && m_actions[m_index]->target()) m_actions[m_index]->stop();
  ActionInterval::stop();
}

// With members of 0.3 and 0.5 s, a step of 0.4 ends the first, which returns 0.1; the second
// starts and uses that 0.1 at once.
float Sequence::advanceChildren(float dt) {
  float remaining = dt;
  while (m_index < m_actions.size()) {
    FiniteTimeAction* current = m_actions[m_index].get();
    remaining = current->advance(remaining);
    if (!target()) return 0.0f;  // stopped from inside the step (say, its node was removed)
    if (!current->isDone()) return 0.0f;
    current->stop();
    // Starting a member only now lets it capture the node's state as the previous one left it.
    if (++m_index < m_actions.size()) m_actions[m_index]->startWithTarget(target());
  }
  return remaining;
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> owned;
  if (!retainAll(actions, "Spawn", owned)) return nullptr;
  float duration = 0.0f;
  for (FiniteTimeAction* action : actions) duration = std::max(duration, action->duration());
  Spawn* spawn = new Spawn(std::move(owned), duration);
  spawn->autorelease();
  return spawn;
}

// The count includes zero-length members, which finish on the first advance; an empty spawn is
// done at once.
void Spawn::startWithTarget(Node* target) {
  ActionGroup::startWithTarget(target);
  m_running = m_actions.size();
  for (const auto& action : m_actions) action->startWithTarget(target);
}

void Spawn::stop() {
  for (const auto& action : m_actions)
    if (action->target()) action->stop();
  ActionInterval::stop();
}

// The spawn ends with its longest member: the smallest left-over among the members that end now.
float Spawn::advanceChildren(float dt) {
  if (m_running == 0) return dt;
  float leftover = dt;
  for (const auto& action : m_actions) {
    if (action->isDone()) continue;
    const float rest = action->advance(dt);
    if (!target()) return 0.0f;  // stopped from inside the step
    if (action->isDone()) {
      --m_running;
      // Members of 0.3 and 0.5 s in a step of 0.6 leave 0.3 and 0.1, so the spawn leaves 0.1.
      leftover = std::min(leftover, rest);
      action->stop();
    }
  }
  return m_running == 0 ? leftover : 0.0f;
}

namespace {
// Bounds the work when a long step meets a very short action; time left after the last round is
// dropped.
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
  if (m_inner->target()) m_inner->stop();
  Action::stop();
}

// With an inner action of 0.5 s, a step of 1.2 finishes it, runs a whole second round and leaves
// the third at 0.2.
void RepeatForever::step(float dt) {
  float remaining = m_inner->advance(dt);
  for (int round = 0; round < kMaxRoundsPerStep && target() && m_inner->isDone(); ++round) {
    m_inner->stop();
    m_inner->startWithTarget(target());
    // A zero-length round runs once per step; a longer one gets the rest of this step.
    if (m_inner->duration() <= FiniteTimeAction::kTimeEpsilon) break;
    remaining = m_inner->advance(remaining);
  }
}

}  // namespace eng
