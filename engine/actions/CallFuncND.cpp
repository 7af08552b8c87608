/*
 * Creates autoreleased actions that pass their target node and a stored pointer to a function.
 */
#include "engine/actions/CallFuncND.h"

namespace eng {

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> function, void* data) {
  CallFuncND* action = new CallFuncND(std::move(function), data);
  action->autorelease();
  return action;
}

void CallFuncND::execute() {
  // m_data is handed on untouched and not freed here, so its owner must keep it valid.
  if (m_function) m_function(target(), m_data);
}

}  // namespace eng
