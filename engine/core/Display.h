// Display: the frame's size in pixels and the content scale factor, the number the game divides its
// design lengths by (scene coordinates stay frame pixels). The platform sets the frame size when it
// opens; the game sets the factor. Main thread only.
#pragma once

#include "engine/base/Context.h"
#include "engine/base/Size.h"

namespace eng {

// The portrait frame every run starts with unless it asks for another.
inline constexpr Size kDefaultFrameSize{640.0f, 960.0f};

class Display {
 public:
  void setFrameSize(Size size) { m_frameSize = size; }
  Size frameSize() const { return m_frameSize; }
  void setContentScaleFactor(float factor) { m_contentScaleFactor = factor; }
  float contentScaleFactor() const { return m_contentScaleFactor; }

 private:
  Size m_frameSize = kDefaultFrameSize;
  float m_contentScaleFactor = 1.0f;
};

}  // namespace eng
