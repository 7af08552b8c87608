// The easings: the ActionEase base and the curves it is made with (EaseIn, EaseSineIn,
// EaseSineOut, EaseSineInOut).
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace eng {

// ActionEase: runs an inner action over the same duration with its progress reshaped by ease().
class ActionEase : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float progress) override;
  FiniteTimeAction* inner() const { return m_inner.get(); }

 protected:
  explicit ActionEase(FiniteTimeAction* inner);
  virtual float ease(float progress) const = 0;

 private:
  RefPtr<FiniteTimeAction> m_inner;
};

// EaseIn: power ease-in, progress^rate (rate 1 runs linearly).
class EaseIn : public ActionEase {
 public:
  // autoreleased; null (logged) for a null inner
  static EaseIn* create(FiniteTimeAction* inner, float rate);
  float rate() const { return m_rate; }

 protected:
  float ease(float progress) const override;

 private:
  EaseIn(FiniteTimeAction* inner, float rate) : ActionEase(inner), m_rate(rate) {}
  float m_rate;
};

// EaseSineIn: sine ease-in (slow start).
class EaseSineIn : public ActionEase {
 public:
  static EaseSineIn* create(FiniteTimeAction* inner);  // autoreleased; null (logged) for a null inner

 protected:
  float ease(float progress) const override;

 private:
  using ActionEase::ActionEase;
};

// EaseSineOut: sine ease-out (slow end).
class EaseSineOut : public ActionEase {
 public:
  static EaseSineOut* create(FiniteTimeAction* inner);  // autoreleased; null (logged) for a null inner

 protected:
  float ease(float progress) const override;

 private:
  using ActionEase::ActionEase;
};

// EaseSineInOut: sine ease-in-out (slow start and end).
class EaseSineInOut : public ActionEase {
 public:
  static EaseSineInOut* create(FiniteTimeAction* inner);  // autoreleased; null (logged) for a null inner

 protected:
  float ease(float progress) const override;

 private:
  using ActionEase::ActionEase;
};

}  // namespace eng
