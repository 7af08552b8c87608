/*
 * Switches the running scene, runs frames and shuts the loop down. An outgoing scene exits and is
 * cleaned up before end() clears the scheduler, actions and dispatcher, and the autorelease pool
 * is drained after the work that may fill it.
 */
#include "engine/core/Stage.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/FrameRenderer.h"
#include "engine/scene/Scene.h"

namespace eng {

Stage& Stage::instance() {
  static Stage* stage = new Stage;  // lives until exit; never destroyed
  return *stage;
}

Stage::Stage() = default;
Stage::~Stage() = default;

void Stage::runWithScene(Scene* scene) {
  if (m_runningScene) {
    log("Stage::runWithScene: a scene is already running");
    return;
  }
  m_animating = true;
  replaceScene(scene);
}

void Stage::replaceScene(Scene* scene) {
  if (!scene) {
    log("Stage::replaceScene: no scene");
    return;
  }
  // Keeps the old scene alive through its exit and cleanup, during which runningScene() already
  // returns the new one.
  RefPtr<Scene> old = std::move(m_runningScene);
  m_runningScene = scene;
  if (old) {
    old->onExit();
    old->cleanup();
  }
  scene->onEnter();
}

void Stage::end() {
  if (RefPtr<Scene> old = std::move(m_runningScene)) {
    old->onExit();
    old->cleanup();
  }
  m_scheduler.unscheduleAll();
  m_actionManager.removeAllActions();
  m_eventDispatcher.reset();
  AutoreleasePool::instance().drain();
  m_animating = false;
}

void Stage::step(float dt) {
  m_actionManager.beginFrame();
  m_scheduler.update(dt);
  m_actionManager.update(dt);
  m_eventDispatcher.deliverQueued();
  // Without a renderer or a scene, the frame still runs and counts.
  if (m_frameRenderer && m_runningScene) m_frameRenderer->renderFrame(*m_runningScene);
  AutoreleasePool::instance().drain();
  ++m_frameCount;
}

}  // namespace eng
