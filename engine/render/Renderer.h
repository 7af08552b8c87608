// Renderer: collects the commands the visit emits and draws them on a RenderDevice, sorted by global
// z-order and then by the order they were queued (tree order). Consecutive quad commands sharing
// texture, program and blend function go out in one draw call; quads the visit wrote straight into
// the renderer's vertex buffer (writeQuads) go out from there when they follow each other in it.
// Counts draw calls and vertices per frame. Queues nest: a RenderTarget opens its own queue, draws
// it into its texture and returns to the outer one. Commands are valid for the frame they were
// queued in. Main thread only.
#pragma once

#include "engine/base/Context.h"
#include "engine/render/ClipCommand.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <vector>

namespace eng {

class Renderer {
public:
  explicit Renderer(RenderDevice& device);

  RenderDevice& device() { return m_device; }

  // During the visit.
  void addCommand(RenderCommand* command) {
    Queue& queue = *m_queue;
    const float z = command->globalZOrder();
    if (!queue.entries.empty() && z < queue.entries.back().globalZ) queue.mayBeUnsorted = true;
    queue.entries.push_back({z, uint32_t(queue.entries.size()), command});
    queue.openBatch = nullptr;
  }
  // Room for `quadCount` quads in world space in the current queue's vertex buffer (four vertices
  // each, corners in Quad order), valid until the next call, queued with the given z-order and key:
  // they join the last queued command when that one holds written quads of the same z-order and key
  // that end right there (one command for a run of sprites from one sheet), else `command` is
  // initialised with them and queued.
  QuadVertex* writeQuads(QuadCommand& command, float globalZOrder, const QuadKey& key, int quadCount) {
    if (QuadVertex* out = joinWrittenQuads(globalZOrder, key, quadCount)) return out;
    return startWrittenQuads(command, globalZOrder, key, quadCount);
  }
  // writeQuads' common case alone: room for quads that join the last queued command, or null when
  // they cannot (then writeQuads must be called). Calls nothing, so a caller's fast path needs no frame.
  QuadVertex* joinWrittenQuads(float globalZOrder, const QuadKey& key, int quadCount) {
    Queue& queue = *m_queue;
    QuadVertex* const out = queue.writeAt;
    const size_t count = 4 * size_t(quadCount);
    // (The open batch's quads end at writeAt: nothing else writes to the buffer.)
    QuadCommand* const open = queue.openBatch;
    if (size_t(queue.writeEnd - out) < count || !joins(open, globalZOrder, key)) return nullptr;
    open->addWrittenQuads(quadCount);
    queue.writeAt = out + count;
    return out;
  }
  // Commands queued so far in the current queue, a mark for groupByTexture: what is queued from here
  // on starts a command of its own.
  size_t markGroup() {
    Queue& queue = *m_queue;
    queue.openBatch = nullptr;
    return queue.entries.size();
  }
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
  struct Queue {
    std::vector<Entry> entries;
    bool mayBeUnsorted = false;      // a global z-order fell or a group moved entries
    std::vector<QuadVertex> written;  // writeQuads' buffer; this frame's quads are those before writeAt
    QuadVertex* writeAt = nullptr;
    QuadVertex* writeEnd = nullptr;  // the end of `written`, kept at hand
    QuadCommand* openBatch = nullptr;  // the last entry, while addWrittenQuads may extend it
    void clear() {
      entries.clear();
      mayBeUnsorted = false;
      writeAt = written.data();
      openBatch = nullptr;
    }
  };

  static bool joins(const QuadCommand* open, float globalZOrder, const QuadKey& key) {
    return open && open->globalZOrder() == globalZOrder && open->key() == key;
  }
  QuadVertex* startWrittenQuads(QuadCommand& command, float globalZOrder, const QuadKey& key, int quadCount);
  void sortQueue(Queue& queue);
  void flushQuads();
  void appendQuads(const QuadCommand& command, const Queue& queue);
  void copyWrittenBatch(const Queue& queue);
  void applyClip(const ClipCommand& command, float width, float height);

  RenderDevice& m_device;
  std::vector<Queue> m_queues;
  size_t m_depth = 0;
  Queue* m_queue;  // m_queues[m_depth]
  // The batch being gathered: quads copied into m_vertices, or, while every quad in it was written
  // by the visit one after the other, the range [m_writtenFirst, m_writtenEnd) of the queue's buffer.
  std::vector<QuadVertex> m_vertices;
  const QuadCommand* m_batchKey = nullptr;
  const QuadVertex* m_writtenBatch = nullptr;
  size_t m_writtenFirst = 0, m_writtenEnd = 0;
  RenderStats m_stats;
  std::vector<Rect> m_clips;  // open clipping rectangles, intersected
  std::vector<Entry> m_groupScratch;
  std::vector<const QuadCommand*> m_groupKeys;
};

}  // namespace eng
