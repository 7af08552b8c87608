// ActionEase: runs an inner action over the same duration with its progress reshaped by ease().
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace eng {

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

}  // namespace eng
