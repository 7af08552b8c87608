/*
 * Switches between scenes and drives the frame. The scene member and the dispatcher's scene root
 * change together, before the leaving scene's callbacks run, so these already see the new state. A
 * local reference keeps the leaving scene alive until its exit and cleanup are done.
 */
#include "engine/runtime/Stage.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/runtime/FrameRenderer.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace eng {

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
  RefPtr<Scene> old = std::move(m_runningScene);
  m_runningScene = scene;
  context().eventDispatcher().setSceneRoot(scene);
  if (old) {
    old->onExit();
    old->cleanup();
  }
  scene->onEnter();
}

// Works without a running scene too. The pool is drained last, after scene, schedules, actions and
// listeners have let go of their objects.
void Stage::end() {
  if (RefPtr<Scene> old = std::move(m_runningScene)) {
    old->onExit();
    old->cleanup();
  }
  context().eventDispatcher().setSceneRoot(nullptr);
  context().scheduler().unscheduleAll();
  context().actionManager().removeAllActions();
  context().eventDispatcher().reset();
  context().autoreleasePool().drain();
  m_animating = false;
}

void Stage::step(float dt) {
  const Context& engine = context();
  engine.actionManager().beginFrame();
  engine.scheduler().update(dt);
  engine.actionManager().update(dt);
  engine.eventDispatcher().deliverQueued();
  // Without a renderer or scene the frame still counts and updates.
  if (m_frameRenderer && m_runningScene) m_frameRenderer->renderFrame(*m_runningScene);
  engine.autoreleasePool().drain();
  ++m_frameCount;
}

}  // namespace eng
