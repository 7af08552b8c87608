/*
 * Draws nodes into an offscreen texture and reads the result back. begin() pushes a separate
 * command queue, renderNode() fills it by visiting nodes, and end() binds the target, renders that
 * queue and pops it, so nothing reaches the texture before end(). m_active ties the calls
 * together: renderNode() and end() do nothing outside a begun pass. After drawing or reading,
 * target 0 is bound again at the frame size.
 */
#include "engine/scene/RenderTarget.h"

#include "engine/base/Log.h"
#include "engine/core/Display.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/render/RenderDevice.h"

namespace eng {

RenderTarget* RenderTarget::create(int width, int height) {
  if (width <= 0 || height <= 0) {
    log("Render target size %dx%d refused", width, height);
    return nullptr;
  }
  auto* target = new RenderTarget();
  target->m_width = width;
  target->m_height = height;
  target->m_texture = Texture::createEmpty(width, height);
  RenderDevice& device = context().renderDevice();
  target->m_target = device.createTarget(target->m_texture->handle(), width, height);
  // A fresh target starts transparent.
  target->beginWithClear(0, 0, 0, 0);
  target->end();
  // A caller that wants to keep the target must retain it before the autorelease pool drains.
  target->autorelease();
  return target;
}

RenderTarget::~RenderTarget() {
  if (m_target) context().renderDevice().deleteTarget(m_target);
}

void RenderTarget::begin() {
  m_active = true;
  m_clear = false;
  context().renderer().pushQueue();
}

void RenderTarget::beginWithClear(float r, float g, float b, float a) {
  // begin() resets m_clear, so it has to run before the flag and colour are set.
  begin();
  m_clear = true;
  m_clearColor[0] = r;
  m_clearColor[1] = g;
  m_clearColor[2] = b;
  m_clearColor[3] = a;
}

void RenderTarget::renderNode(Node* node) {
  if (!m_active || !node) return;
  const Node* parent = node->parent();
  // With the parent's world transform the node lands where it stands in its scene; without a
  // parent its own transform alone places it.
  const Mat4 parentTransform = parent ? Mat4::fromAffine(parent->nodeToWorldTransform()) : Mat4::IDENTITY;
  node->visit(context().renderer(), parentTransform, Node::kFlagTransformDirty);
}

void RenderTarget::end() {
  if (!m_active) return;
  m_active = false;
  Renderer& renderer = context().renderer();
  RenderDevice& device = renderer.device();
  if (m_target) {
    device.bindTarget(m_target, m_width, m_height);
    if (m_clear) device.clear(m_clearColor[0], m_clearColor[1], m_clearColor[2], m_clearColor[3]);
    renderer.render(float(m_width), float(m_height));
  }
  // Popped even when there is no target, since begin() pushed a queue in any case.
  renderer.popQueue();
  const Size frame = context().display().frameSize();
  device.bindTarget(0, int(frame.width), int(frame.height));
}

bool RenderTarget::readPixels(Image& out) const {
  if (!m_target) return false;
  RenderDevice& device = context().renderDevice();
  device.bindTarget(m_target, m_width, m_height);
  // The result is held so that target 0 is bound again even when the read fails.
  const bool ok = device.readPixels(m_width, m_height, out);
  const Size frame = context().display().frameSize();
  device.bindTarget(0, int(frame.width), int(frame.height));
  return ok;
}

bool RenderTarget::saveToFile(const std::string& path, bool withAlpha) const {
  Image image;
  std::vector<uint8_t> png;
  std::string error;
  // "shots/a.png" becomes writablePath() + "shots/a.png"; a path starting with / is used as it
  // stands.
  const std::string target = path.empty() || path[0] == '/' ? path : context().files().writablePath() + path;
  if (!readPixels(image)) {
    log("Render target save %s failed: no pixels", target.c_str());
    return false;
  }
  // Without alpha the colours stay premultiplied, which looks like the picture drawn over black.
  if (withAlpha) image.unpremultiplyAlpha();
  if (!image.encodePng(withAlpha, png, error) || !context().files().writeBytes(target, png.data(), png.size())) {
    log("Render target save %s failed", target.c_str());
    return false;
  }
  return true;
}

}  // namespace eng
