// Stage: the top-level controller. It holds the running scene, the frame interval and whether the
// frame loop runs, and ties the context's scheduler, action manager, event dispatcher and renderer
// into frames: step(dt) is one frame, in this order: scheduler, actions, queued input, rendering
// (when a FrameRenderer is set), autorelease-pool drain. Tests call step() with a fixed dt; the
// platform calls it while isAnimating(). The frame size and content scale factor are the Display's.
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/base/Context.h"
#include "engine/base/RefPtr.h"

namespace eng {

class FrameRenderer;
class Scene;

class Stage {
 public:
  Stage();
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  void runWithScene(Scene* scene);   // first scene: retained and entered; starts the loop
  void replaceScene(Scene* scene);   // the old scene exits and is cleaned up, the new one enters
  Scene* runningScene() const { return m_runningScene.get(); }

  void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
  double animationInterval() const { return m_animationInterval; }
  void startAnimation() { m_animating = true; }
  void stopAnimation() { m_animating = false; }
  bool isAnimating() const { return m_animating; }

  // Exits and releases the running scene, drops every schedule, action, listener, finger and
  // queued input, drains the pool and stops the loop; runWithScene() can start again afterwards.
  void end();
  void step(float dt);
  uint64_t frameCount() const { return m_frameCount; }

  void setFrameRenderer(FrameRenderer* renderer) { m_frameRenderer = renderer; }
  FrameRenderer* frameRenderer() const { return m_frameRenderer; }

 private:
  RefPtr<Scene> m_runningScene;
  FrameRenderer* m_frameRenderer = nullptr;
  double m_animationInterval = 1.0 / 60.0;
  bool m_animating = true;
  uint64_t m_frameCount = 0;
};

}  // namespace eng
