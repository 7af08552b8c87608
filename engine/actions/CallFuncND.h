// CallFuncND: calls a function with the node the action runs on and an opaque value.
#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace eng {

class CallFuncND : public ActionInstant {
 public:
  // autoreleased
  static CallFuncND* create(std::function<void(Node*, void*)> function, void* data);

 protected:
  void execute() override;

 private:
  CallFuncND(std::function<void(Node*, void*)> function, void* data)
      : m_function(std::move(function)), m_data(data) {}
  std::function<void(Node*, void*)> m_function;
  void* m_data;
};

}  // namespace eng
