// Stage: the top-level controller. It holds the running scene, the frame size and content scale
// factor, the frame interval and whether the frame loop runs, and owns the scheduler, the action
// manager and the event dispatcher. step(dt) is one frame, in this order: scheduler, actions,
// queued input, rendering (when a FrameRenderer is set), autorelease-pool drain. Tests call step()
// with a fixed dt; the platform calls it while isAnimating(). Main thread only.
#pragma once

#include <cstdint>

#include "engine/actions/ActionManager.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"

namespace eng {

class FrameRenderer;
class Scene;

class Stage {
 public:
  static Stage& instance();

  void runWithScene(Scene* scene);   // first scene: retained and entered; starts the loop
  void replaceScene(Scene* scene);   // the old scene exits and is cleaned up, the new one enters
  Scene* runningScene() const { return m_runningScene.get(); }

  void setContentScaleFactor(float factor) { m_contentScaleFactor = factor; }
  float contentScaleFactor() const { return m_contentScaleFactor; }
  void setFrameSize(Size size) { m_frameSize = size; }
  Size frameSize() const { return m_frameSize; }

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

  Scheduler& scheduler() { return m_scheduler; }
  ActionManager& actionManager() { return m_actionManager; }
  EventDispatcher& eventDispatcher() { return m_eventDispatcher; }

 private:
  Stage();
  ~Stage();

  Scheduler m_scheduler;
  ActionManager m_actionManager;
  EventDispatcher m_eventDispatcher;
  RefPtr<Scene> m_runningScene;
  FrameRenderer* m_frameRenderer = nullptr;
  Size m_frameSize{640.0f, 960.0f};
  float m_contentScaleFactor = 1.0f;
  double m_animationInterval = 1.0 / 60.0;
  bool m_animating = true;
  uint64_t m_frameCount = 0;
};

}  // namespace eng
