// StageRenderer: the Stage's FrameRenderer. Each frame it clears the frame target, visits the
// running scene into the Renderer and draws the queue. Presentation is the platform's.
#pragma once

#include "engine/base/Color.h"
#include "engine/runtime/FrameRenderer.h"
#include "engine/render/Renderer.h"

namespace eng {

class StageRenderer : public FrameRenderer {
public:
  explicit StageRenderer(Renderer& renderer) : m_renderer(renderer) {}

  void renderFrame(Scene& scene) override;
  void setClearColor(const Color4F& color) { m_clearColor = color; }

private:
  Renderer& m_renderer;
  Color4F m_clearColor{0, 0, 0, 1};
};

}  // namespace eng
