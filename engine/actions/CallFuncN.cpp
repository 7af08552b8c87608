/*
 * Creates autoreleased actions that pass their target node to a stored function, or do nothing if
 * it is empty.
 */
#include "engine/actions/CallFuncN.h"

namespace eng {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
  CallFuncN* action = new CallFuncN(std::move(function));
  action->autorelease();
  return action;
}

void CallFuncN::execute() {
  if (m_function) m_function(target());
}

}  // namespace eng
