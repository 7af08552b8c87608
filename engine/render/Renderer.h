// Renderer: collects the commands the visit emits and draws them on a RenderDevice, sorted by global
// z-order and then by the order they were queued (tree order). Consecutive quad commands sharing
// texture, program and blend function go out in one draw call. Counts draw calls and vertices per
// frame. Queues nest: a RenderTarget opens its own queue, draws it into its texture and returns to
// the outer one. Commands are valid for the frame they were queued in. Main thread only.
#pragma once

#include "engine/base/Context.h"
#include "engine/render/ClipCommand.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/RenderDevice.h"

#include <vector>

namespace eng {

class Renderer {
public:
  explicit Renderer(RenderDevice& device);

  RenderDevice& device() { return m_device; }

  // During the visit.
  void addCommand(RenderCommand* command);
  // Commands queued so far in the current queue (a mark for groupByTexture).
  size_t queuedCount() const { return m_queues[m_depth].size(); }
  // Regroups the quad commands queued since `first` so that those sharing texture, program and
  // blend function follow each other (groups in the order they first appear, tree order within a
  // group); other commands stay where they are and nothing moves across them. Only for subtrees
  // whose pieces of different textures do not overlap where the order would show.
  void groupByTexture(size_t first);

  // Draws and empties the current queue onto the bound target (projection of width x height).
  void render(float width, float height);
  // Starts a new frame's statistics.
  void beginFrame();
  // Statistics of the frame so far (of the last frame once the next beginFrame has not run).
  const RenderStats& stats() const { return m_stats; }

  // Nested queues (render targets).
  void pushQueue();
  void popQueue();

  // For custom commands: draws a mesh in one call and counts it.
  void drawMesh(const MeshDraw& mesh);

private:
  struct Entry {
    float globalZ;
    uint32_t order;
    RenderCommand* command;
  };

  void sortQueue(std::vector<Entry>& queue);
  void flushQuads();
  void appendQuads(const QuadCommand& command);
  void applyClip(const ClipCommand& command, float width, float height);

  RenderDevice& m_device;
  std::vector<std::vector<Entry>> m_queues;
  size_t m_depth = 0;
  std::vector<QuadVertex> m_vertices;
  const QuadCommand* m_batchKey = nullptr;
  RenderStats m_stats;
  std::vector<Rect> m_clips;  // open clipping rectangles, intersected
  std::vector<Entry> m_groupScratch;
  std::vector<const QuadCommand*> m_groupKeys;
};

}  // namespace eng
