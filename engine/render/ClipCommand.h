// ClipCommand: opens or closes a clipping rectangle (world coordinates = frame pixels) around the
// commands queued between a begin and its end; nested clips intersect. A node queues a begin before
// its children and an end after them, both members it re-initialises every frame.
#pragma once

#include "engine/base/Rect.h"
#include "engine/render/RenderCommand.h"

namespace eng {

class ClipCommand : public RenderCommand {
public:
  ClipCommand() : RenderCommand(Type::Clip) {}

  void initBegin(float globalZOrder, const Rect& worldRect) {
    setFrameState(globalZOrder);
    m_begin = true;
    m_rect = worldRect;
  }
  void initEnd(float globalZOrder) {
    setFrameState(globalZOrder);
    m_begin = false;
  }
  bool isBegin() const { return m_begin; }
  const Rect& rect() const { return m_rect; }

private:
  bool m_begin = true;
  Rect m_rect;
};

}  // namespace eng
