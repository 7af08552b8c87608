/*
 * Performs a single effect on the target when first advanced or updated after a start, whether
 * from a group or through an ease. The done flag, cleared on each start, keeps later updates from
 * repeating it.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace eng {

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_done = false;
}

// Hands back the full dt, so a following action loses no time.
float ActionInstant::advance(float dt) {
  update(1.0f);
  return dt;
}

void ActionInstant::update(float) {
  if (m_done) return;
  // Set before execute(), so an update made from inside it does nothing, and a restart made there
  // is not marked done afterwards.
  m_done = true;
  execute();
}

Show* Show::create() {
  Show* action = new Show;
  action->autorelease();
  return action;
}

void Show::execute() { target()->setVisible(true); }

Hide* Hide::create() {
  Hide* action = new Hide;
  action->autorelease();
  return action;
}

void Hide::execute() { target()->setVisible(false); }

RemoveSelf* RemoveSelf::create() {
  RemoveSelf* action = new RemoveSelf;
  action->autorelease();
  return action;
}

void RemoveSelf::execute() { target()->removeFromParent(true); }

CallFunc* CallFunc::create(std::function<void()> function) {
  CallFunc* action = new CallFunc(std::move(function));
  action->autorelease();
  return action;
}

void CallFunc::execute() {
  if (m_function) m_function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
  CallFuncN* action = new CallFuncN(std::move(function));
  action->autorelease();
  return action;
}

void CallFuncN::execute() {
  if (m_function) m_function(target());
}

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> function, void* data) {
  CallFuncND* action = new CallFuncND(std::move(function), data);
  action->autorelease();
  return action;
}

// The data pointer is passed through as it is; the action does not free it.
void CallFuncND::execute() {
  if (m_function) m_function(target(), m_data);
}

}  // namespace eng
