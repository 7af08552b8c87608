// The instant actions: the ActionInstant base and the kinds built on it (Show, Hide, RemoveSelf,
// CallFunc, CallFuncN, CallFuncND).
#pragma once

#include <functional>

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// ActionInstant: an action without duration; execute() runs on the step that reaches it, and the
// whole step's time is left over for what follows.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  float advance(float dt) override;
  void update(float progress) override;  // executes once
  bool isDone() const override { return m_done; }

 protected:
  ActionInstant() : FiniteTimeAction(0.0f) {}
  virtual void execute() = 0;

 private:
  bool m_done = false;
};

// Show: makes the node visible.
class Show : public ActionInstant {
 public:
  static Show* create();  // autoreleased

 protected:
  void execute() override;

 private:
  Show() = default;
};

// Hide: makes the node invisible.
class Hide : public ActionInstant {
 public:
  static Hide* create();  // autoreleased

 protected:
  void execute() override;

 private:
  Hide() = default;
};

// RemoveSelf: removes the node from its parent, with clean-up.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create();  // autoreleased

 protected:
  void execute() override;

 private:
  RemoveSelf() = default;
};

// CallFunc: calls a function.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> function);  // autoreleased

 protected:
  void execute() override;

 private:
  explicit CallFunc(std::function<void()> function) : m_function(std::move(function)) {}
  std::function<void()> m_function;
};

// CallFuncN: calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> function);  // autoreleased

 protected:
  void execute() override;

 private:
  explicit CallFuncN(std::function<void(Node*)> function) : m_function(std::move(function)) {}
  std::function<void(Node*)> m_function;
};

// CallFuncND: calls a function with the node the action runs on and an opaque value.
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
