#include "engine/scene/Layer.h"

#include "engine/core/Stage.h"

namespace eng {

Layer* Layer::create() {
  Layer* layer = new Layer;
  layer->autorelease();
  return layer;
}

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Stage::instance().frameSize());
}

}  // namespace eng
