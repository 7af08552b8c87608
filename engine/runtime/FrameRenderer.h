// FrameRenderer: draws the running scene once per Stage::step (StageRenderer, beside it, is the one
// the platform installs).
#pragma once

namespace eng {

class Scene;

class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void renderFrame(Scene& scene) = 0;
};

}  // namespace eng
