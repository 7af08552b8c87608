// CallFunc: calls a function.
#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace eng {

class CallFunc : public ActionInstant {
 public:
  // The function is moved into the action, so whatever it captures by value lives until the action
  // is destroyed.
  static CallFunc* create(std::function<void()> function);  // autoreleased

 protected:
  void execute() override;

 private:
  explicit CallFunc(std::function<void()> function) : m_function(std::move(function)) {}
  // May be empty; execute() then does nothing.
  std::function<void()> m_function;
};

}  // namespace eng
