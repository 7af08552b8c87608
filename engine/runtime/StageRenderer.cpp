#include "engine/runtime/StageRenderer.h"

#include "engine/core/Display.h"
#include "engine/scene/Scene.h"
#include "engine/text/GlyphAtlas.h"

namespace eng {

void StageRenderer::renderFrame(Scene& scene) {
  const Size frame = context().display().frameSize();
  RenderDevice& device = m_renderer.device();
  m_renderer.beginFrame();
  context().glyphAtlas().beginFrame();
  device.beginFrame(int(frame.width), int(frame.height));
  device.clear(m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
  scene.visit(m_renderer, Mat4::IDENTITY, 0);
  m_renderer.render(frame.width, frame.height);
}

}  // namespace eng
