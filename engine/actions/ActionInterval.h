// The interval actions: the ActionInterval base and the kinds that tween a node over a duration
// (moves, jump, rotation, scale, skew, fades, tint, progress) or just wait (DelayTime).
#pragma once

#include <cstdint>

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace eng {

// ActionInterval: an action spread over its duration; subclasses implement update(progress).
// A zero-duration interval action completes on its first step.
class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  float advance(float dt) override;
  bool isDone() const override { return m_done; }

 protected:
  explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

 private:
  double m_elapsed = 0.0;
  bool m_done = false;
};

// MoveTo: moves the node to an absolute position.
class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, Vec2 position);  // autoreleased
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  MoveTo(float duration, Vec2 position) : ActionInterval(duration), m_end(position) {}
  Vec2 m_end;
  Vec2 m_start;
};

// MoveBy: moves the node by a displacement. It adds its own progress to the node's position, so
// several moves (and jumps) on one node add up.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, Vec2 delta);  // autoreleased
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  MoveBy(float duration, Vec2 delta) : ActionInterval(duration), m_delta(delta) {}
  Vec2 m_delta;
  Vec2 m_applied;  // displacement applied so far
};

// JumpBy: moves the node by a displacement along `jumps` parabolic hops of the given height.
// Like MoveBy it adds its own progress to the node's position.
class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, Vec2 delta, float height, int jumps);  // autoreleased
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  JumpBy(float duration, Vec2 delta, float height, int jumps);
  Vec2 offsetAt(float progress) const;
  Vec2 m_delta;
  float m_height;
  int m_jumps;
  Vec2 m_applied;
};

// RotateBy: turns the node by an angle in degrees (clockwise positive).
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);  // autoreleased
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  RotateBy(float duration, float degrees) : ActionInterval(duration), m_degrees(degrees) {}
  float m_degrees;
  float m_start = 0.0f;
};

// ScaleTo: animates the node's x and y scale to absolute values.
class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);  // autoreleased
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  ScaleTo(float duration, float scaleX, float scaleY);
  float m_endX, m_endY;
  float m_startX = 1.0f, m_startY = 1.0f;
};

// ScaleBy: multiplies the node's scale (taken when it starts) by the factors over its duration.
class ScaleBy : public ActionInterval {
 public:
  static ScaleBy* create(float duration, float factor);  // autoreleased
  static ScaleBy* create(float duration, float factorX, float factorY);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  ScaleBy(float duration, float factorX, float factorY);
  float m_factorX, m_factorY;
  float m_startX = 1.0f, m_startY = 1.0f;
};

// SkewBy: changes the node's x and y skew by angles in degrees.
class SkewBy : public ActionInterval {
 public:
  static SkewBy* create(float duration, float deltaX, float deltaY);  // autoreleased
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  SkewBy(float duration, float dx, float dy) : ActionInterval(duration), m_dx(dx), m_dy(dy) {}
  float m_dx, m_dy;
  float m_startX = 0.0f, m_startY = 0.0f;
};

// FadeTo: animates the node's opacity (0-255) from its value at the start to a target.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);  // autoreleased
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 protected:
  FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}

 private:
  uint8_t m_end;
  uint8_t m_start = 255;
};

// FadeIn: fades the node's opacity to 255.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);  // autoreleased

 private:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// FadeOut: fades the node's opacity to 0.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);  // autoreleased

 private:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// TintTo: animates the node's colour from its value at the start to a target.
class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);  // autoreleased
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  TintTo(float duration, Color3B color) : ActionInterval(duration), m_end(color) {}
  Color3B m_end;
  Color3B m_start;
};

// ProgressTo: animates a ProgressBar's percentage from its value at the start to a target.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percentage);  // autoreleased
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 protected:
  ProgressTo(float duration, float percentage) : ActionInterval(duration), m_end(percentage) {}

 private:
  float m_end;
  float m_start = 0;
};

// DelayTime: waits for its duration.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);  // autoreleased
  void update(float) override {}

 private:
  using ActionInterval::ActionInterval;
};

}  // namespace eng
