/*
 * Builds an autoreleased node as large as the display frame is at that moment, positioned without
 * regard to its centred anchor.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Display.h"

namespace eng {

Scene* Scene::create() {
  Scene* scene = new Scene;
  scene->autorelease();
  return scene;
}

Scene::Scene() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(context().display().frameSize());
}

}  // namespace eng
