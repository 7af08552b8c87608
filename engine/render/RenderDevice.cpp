#include "engine/render/RenderDevice.h"

#include "engine/render/NullRenderDevice.h"

namespace eng {

namespace {

RenderDevice* g_current = nullptr;

}  // namespace

RenderDevice& RenderDevice::current() {
  // Never destroyed: textures released during static destruction still find a device.
  static NullRenderDevice* fallback = new NullRenderDevice();
  return g_current ? *g_current : *fallback;
}

void RenderDevice::setCurrent(RenderDevice* device) { g_current = device; }

}  // namespace eng
