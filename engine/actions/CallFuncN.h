// CallFuncN: calls a function with the node the action runs on.
#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace eng {

class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> function);  // autoreleased

 protected:
  void execute() override;

 private:
  explicit CallFuncN(std::function<void(Node*)> function) : m_function(std::move(function)) {}
  std::function<void(Node*)> m_function;
};

}  // namespace eng
