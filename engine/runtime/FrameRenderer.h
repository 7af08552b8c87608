// FrameRenderer: draws the running scene once per Stage::step (implemented by the render module).
#pragma once

namespace eng {

class Scene;

class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void renderFrame(Scene& scene) = 0;
};

}  // namespace eng
