/*
 * Draws queued commands in order, merging neighbouring quads into shared device calls. Commands
 * gather in the current queue (m_queue, the top of a stack); render() sorts it by global z-order,
 * walks it once and empties it. Quads with equal keys pile up in a batch that flushQuads sends;
 * m_batchKey is null when there is no batch, and m_writtenBatch is set while the batch is still
 * one unbroken stretch of the queue's written vertices. Whatever draws otherwise or changes the
 * scissor must come after a flush.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

Renderer::Renderer(RenderDevice& device) : m_device(device) {
  m_queues.resize(4);
  m_queue = &m_queues[0];
  for (Queue& queue : m_queues) queue.entries.reserve(1024);
  m_vertices.reserve(4096 * 4);
  m_clips.reserve(8);
  m_groupScratch.reserve(1024);
  m_groupKeys.reserve(16);
}

// Reorders each unbroken run of quad commands by key, in order of first appearance: A B A B
// becomes A A B B, two draw calls instead of four. Commands with one key keep their relative
// order, and a custom or clip command ends the run, so grouping moves no quads across it. Quads of
// different keys do change order, so it suits content where their overlap does not matter.
void Renderer::groupByTexture(size_t first) {
  Queue& grouped = *m_queue;
  grouped.openBatch = nullptr;  // the last entry may move
  std::vector<Entry>& queue = grouped.entries;
  const auto isQuads = [](const Entry& e) { return e.command->type() == RenderCommand::Type::Quads; };
  const auto keyOf = [](const Entry& e) { return static_cast<const QuadCommand*>(e.command); };
  for (size_t begin = first; begin < queue.size();) {
    if (!isQuads(queue[begin])) {
      ++begin;
      continue;
    }
    size_t end = begin;
    m_groupKeys.clear();
    for (; end < queue.size() && isQuads(queue[end]); ++end) {
      const QuadCommand* key = keyOf(queue[end]);
      const bool known = std::any_of(m_groupKeys.begin(), m_groupKeys.end(),
                                     [key](const QuadCommand* k) { return k->batchesWith(*key); });
      if (!known) m_groupKeys.push_back(key);
    }
    if (m_groupKeys.size() > 1) {
      m_groupScratch.clear();
      for (const QuadCommand* key : m_groupKeys)
        for (size_t i = begin; i < end; ++i)
          if (key->batchesWith(*keyOf(queue[i]))) m_groupScratch.push_back(queue[i]);
      for (size_t i = begin; i < end; ++i) {
        queue[i] = m_groupScratch[i - begin];
        // Renumbered, or the tie-break in sortQueue would restore the old order.
        queue[i].order = uint32_t(i);
      }
      grouped.mayBeUnsorted = true;
    }
    begin = end;
  }
}

// writeQuads when the quads cannot join the open batch (or the buffer must grow): a command of their own.
QuadVertex* Renderer::startWrittenQuads(QuadCommand& command, float globalZOrder, const QuadKey& key, int quadCount) {
  // The new quads take vertices first up to end: 2 quads after 8 vertices occupy 8 to 15. Commands
  // store vertex indexes, not pointers, so they survive the buffer growing; pointers returned
  // earlier do not.
  Queue& queue = *m_queue;
  const size_t first = size_t(queue.writeAt - queue.written.data());
  const size_t end = first + 4 * size_t(quadCount);
  if (end > queue.written.size()) {
    queue.written.resize(std::max(end, 2 * queue.written.size()));
    queue.writeEnd = queue.written.data() + queue.written.size();
  }
  queue.writeAt = queue.written.data() + end;
  QuadCommand* open = queue.openBatch;
  if (joins(open, globalZOrder, key)) {
    open->addWrittenQuads(quadCount);
  } else {
    command.initWritten(globalZOrder, key, uint32_t(first), quadCount);
    addCommand(&command);
    queue.openBatch = &command;
  }
  return queue.written.data() + first;
}

void Renderer::beginFrame() { m_stats = {}; }

void Renderer::pushQueue() {
  ++m_depth;
  if (m_depth == m_queues.size()) m_queues.emplace_back();
  // Taken again after emplace_back, which may have moved the queues.
  m_queue = &m_queues[m_depth];
  m_queue->clear();
}

void Renderer::popQueue() {
  if (m_depth == 0) return;
  m_queue->clear();
  m_queue = &m_queues[--m_depth];
}

void Renderer::sortQueue(Queue& queue) {
  // Queued in tree order, so only a fall in global z-order or a regrouping can unsort it.
  if (!queue.mayBeUnsorted) return;
  // std::sort is not stable, so equal z-orders fall back on the order field.
  const auto before = [](const Entry& a, const Entry& b) {
    return a.globalZ < b.globalZ || (a.globalZ == b.globalZ && a.order < b.order);
  };
  std::vector<Entry>& entries = queue.entries;
  if (!std::is_sorted(entries.begin(), entries.end(), before)) std::sort(entries.begin(), entries.end(), before);
}

void Renderer::render(float width, float height) {
  Queue& queue = *m_queue;
  sortQueue(queue);
  m_device.setProjection(width, height);
  for (const Entry& entry : queue.entries) {
    if (entry.command->type() == RenderCommand::Type::Quads) {
      const auto& quads = static_cast<const QuadCommand&>(*entry.command);
      // Skipped before the key is compared, so an empty command does not split a batch.
      if (quads.quadCount() <= 0) continue;
      if (m_batchKey && !m_batchKey->batchesWith(quads)) flushQuads();
      if (m_writtenBatch && quads.isWritten() && quads.firstVertex() == m_writtenEnd) {
        m_batchKey = &quads;  // the common case: the next quads in the written buffer
        m_writtenEnd += 4 * size_t(quads.quadCount());
        continue;
      }
      appendQuads(quads, queue);
    } else if (entry.command->type() == RenderCommand::Type::Custom) {
      // Earlier quads must reach the device before the callback draws over them.
      flushQuads();
      static_cast<const CustomCommand&>(*entry.command).execute(*this);
    } else {
      // Earlier quads still belong under the old scissor.
      flushQuads();
      applyClip(static_cast<const ClipCommand&>(*entry.command), width, height);
    }
  }
  flushQuads();
  // A begin without an end must not clip what is drawn after this render.
  if (!m_clips.empty()) {
    m_clips.clear();
    m_device.setScissor(false, 0, 0, 0, 0);
  }
  queue.clear();
}

void Renderer::applyClip(const ClipCommand& command, float width, float height) {
  if (command.isBegin()) {
    Rect rect = command.rect();
    if (!m_clips.empty()) {
      const Rect& outer = m_clips.back();
      // Outer 0 to 100 and inner 80 to 130 leave 80 to 100. Disjoint clips would give a negative
      // size, so it is held at zero and nothing shows.
      const float x0 = std::max(rect.minX(), outer.minX()), y0 = std::max(rect.minY(), outer.minY());
      const float x1 = std::min(rect.maxX(), outer.maxX()), y1 = std::min(rect.maxY(), outer.maxY());
      rect = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    m_clips.push_back(rect);
  } else if (!m_clips.empty()) {
    m_clips.pop_back();
  }
  if (m_clips.empty()) {
    m_device.setScissor(false, 0, 0, 0, 0);
    return;
  }
  const Rect& r = m_clips.back();
  // Rounded outwards so that partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to 21,
  // width 11.
  const float x0 = std::clamp(std::floor(r.minX()), 0.0f, width), y0 = std::clamp(std::floor(r.minY()), 0.0f, height);
  const float x1 = std::clamp(std::ceil(r.maxX()), 0.0f, width), y1 = std::clamp(std::ceil(r.maxY()), 0.0f, height);
  m_device.setScissor(true, int(x0), int(y0), int(x1 - x0), int(y1 - y0));
}

void Renderer::appendQuads(const QuadCommand& command, const Queue& queue) {
  const bool empty = !m_batchKey;
  m_batchKey = &command;
  const size_t count = 4 * size_t(command.quadCount());
  if (command.isWritten()) {
    const size_t first = command.firstVertex();
    if (empty) {
      // A batch that starts with written quads points into the queue's buffer, with no copy.
      m_writtenBatch = queue.written.data();
      m_writtenFirst = first;
      m_writtenEnd = first + count;
      return;
    }
    // (render() extends a written batch by quads that follow it without calling here.)
    copyWrittenBatch(queue);
    const QuadVertex* from = queue.written.data() + first;
    m_vertices.insert(m_vertices.end(), from, from + count);
    return;
  }
  // The earlier quads must land in m_vertices before these to keep the draw order.
  copyWrittenBatch(queue);
  const size_t at = m_vertices.size();
  m_vertices.resize(at + count);
  for (int i = 0; i < command.quadCount(); ++i)
    transformQuad(command.quads()[i], command.transform(), &m_vertices[at + 4 * size_t(i)]);
}

// The batch gathered so far goes on by copying: it moves into m_vertices.
void Renderer::copyWrittenBatch(const Queue& queue) {
  if (!m_writtenBatch) return;
  const QuadVertex* base = queue.written.data();
  m_vertices.insert(m_vertices.end(), base + m_writtenFirst, base + m_writtenEnd);
  m_writtenBatch = nullptr;
}

void Renderer::flushQuads() {
  if (!m_batchKey) return;
  // The batch lives in one place or the other, never both: copyWrittenBatch clears m_writtenBatch
  // when it moves the vertices.
  const QuadVertex* vertices = m_writtenBatch ? m_writtenBatch + m_writtenFirst : m_vertices.data();
  const size_t count = m_writtenBatch ? m_writtenEnd - m_writtenFirst : m_vertices.size();
  m_device.drawQuads(vertices, int(count / 4), m_batchKey->texture(), m_batchKey->program(),
                     m_batchKey->blendFunc());
  ++m_stats.drawCalls;
  m_stats.vertices += uint32_t(count);
  m_vertices.clear();
  m_writtenBatch = nullptr;
  m_batchKey = nullptr;
}

void Renderer::drawMesh(const MeshDraw& mesh) {
  if (mesh.vertexCount <= 0) return;
  // Does not flush pending quads itself: render() has done so before it runs a custom command.
  m_device.drawMesh(mesh);
  ++m_stats.drawCalls;
  m_stats.vertices += uint32_t(mesh.vertexCount);
}

}  // namespace eng
