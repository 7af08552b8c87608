// The composite actions: the ActionGroup base of Sequence and Spawn, and RepeatForever.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"

namespace eng {

// ActionGroup: what Sequence and Spawn share: the actions they own, their retaining at creation,
// and the eased use, in which an easing drives the group to progress * duration.
class ActionGroup : public ActionInterval {
 public:
  float advance(float dt) override { return advanceChildren(dt); }
  void startWithTarget(Node* target) override;
  void update(float progress) override;  // eased use: moves on to progress * duration

 protected:
  ActionGroup(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);

  // The actions, retained; false (logged as "<kind>::create: null action") if one is null.
  static bool retainAll(const std::vector<FiniteTimeAction*>& actions, const char* kind,
                        std::vector<RefPtr<FiniteTimeAction>>& owned);

  // Moves the members on by dt; returns the time left over once the group is done.
  virtual float advanceChildren(float dt) = 0;

  std::vector<RefPtr<FiniteTimeAction>> m_actions;

 private:
  double m_driven = 0.0;  // time handed to the members so far (eased use)
};

// Sequence: runs its actions one after another. The time a step leaves over when one action ends
// goes to the next, so instant actions run on the step that reaches them and a sequence ends
// exactly when the sum of its durations has passed.
class Sequence : public ActionGroup {
 public:
  // autoreleased; null (logged) if any action is null
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return m_index >= m_actions.size(); }

 private:
  using ActionGroup::ActionGroup;
  float advanceChildren(float dt) override;

  size_t m_index = 0;
};

// Spawn: runs its actions at the same time; it lasts as long as its longest action.
class Spawn : public ActionGroup {
 public:
  // autoreleased; null (logged) if any action is null
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return m_running == 0; }

 private:
  using ActionGroup::ActionGroup;
  float advanceChildren(float dt) override;

  size_t m_running = 0;  // actions not done yet
};

// RepeatForever: restarts its action whenever it ends, carrying the step's left-over time into the
// next round; it never finishes (stop it or its node). A zero-duration action runs once per step.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(FiniteTimeAction* action);  // autoreleased; null (logged) for null
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  FiniteTimeAction* inner() const { return m_inner.get(); }

 private:
  explicit RepeatForever(FiniteTimeAction* action) : m_inner(action) {}
  RefPtr<FiniteTimeAction> m_inner;
};

}  // namespace eng
