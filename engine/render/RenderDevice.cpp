#include "engine/render/RenderDevice.h"

#include "engine/render/NullRenderDevice.h"

namespace eng {

namespace {

RenderDevice* g_current = nullptr;

}  // namespace

RenderDevice& RenderDevice::current() {
  static NullRenderDevice fallback;
  return g_current ? *g_current : fallback;
}

void RenderDevice::setCurrent(RenderDevice* device) { g_current = device; }

}  // namespace eng
