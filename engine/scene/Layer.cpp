/*
 * Builds an autoreleased node whose content size is read once, at construction, from the display's
 * frame size.
 */
#include "engine/scene/Layer.h"

#include "engine/core/Display.h"

namespace eng {

Layer* Layer::create() {
  Layer* layer = new Layer;
  layer->autorelease();
  return layer;
}

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(context().display().frameSize());
}

}  // namespace eng
