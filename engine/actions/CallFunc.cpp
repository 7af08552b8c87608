/*
 * Creates autoreleased actions that call a stored function when executed.
 */
#include "engine/actions/CallFunc.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> function) {
  CallFunc* action = new CallFunc(std::move(function));
  action->autorelease();
  return action;
}

void CallFunc::execute() {
  // Calling an empty std::function would throw std::bad_function_call.
  if (m_function) m_function();
}

}  // namespace eng
