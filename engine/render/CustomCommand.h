// CustomCommand: lets a node draw itself at its place in the draw order, with its own vertex arrays,
// shader, texture and blend function (see Renderer::drawMesh). The callback is set once (for example
// in the node's constructor) and receives the transform given to init() for this frame.
#pragma once

#include "engine/base/Mat4.h"
#include "engine/render/RenderCommand.h"

#include <functional>

namespace eng {

class Renderer;

class CustomCommand : public RenderCommand {
public:
  using Callback = std::function<void(Renderer& renderer, const Mat4& transform)>;

  CustomCommand() : RenderCommand(Type::Custom) {}

  void setCallback(Callback callback) { m_callback = std::move(callback); }
  void init(float globalZOrder, const Mat4& transform) {
    setFrameState(globalZOrder);
    m_transform = transform;
  }
  void execute(Renderer& renderer) const {
    if (m_callback) m_callback(renderer, m_transform);
  }

private:
  Callback m_callback;
  Mat4 m_transform;
};

}  // namespace eng
