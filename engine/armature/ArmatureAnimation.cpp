/*
 * Moves an armature through its movements and reports events. play() selects a movement and poses
 * the armature at once, and advance() then moves the frame position, wraps or ends the movement,
 * refreshes the pose and delivers the events queued on the way. The armature calls pose() back for
 * each bone, mixing in the captured old pose while a blend runs. A generation counter links play()
 * and stop() to the delivery loop, so a callback that calls either ends the current delivery.
 */
#include "engine/armature/ArmatureAnimation.h"

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"

#include <cmath>

namespace eng {

namespace {
// Whole loops beyond this many in one step are skipped with a single loopComplete.
constexpr int kMaxWrapsPerStep = 4;
}  // namespace

const char* movementEventName(MovementEventType type) {
  switch (type) {
    case MovementEventType::Start: return "start";
    case MovementEventType::Complete: return "complete";
    case MovementEventType::LoopComplete: return "loopComplete";
  }
  return "";
}

// This runs while the armature is still being constructed, so the reference is stored but must not
// be used here.
ArmatureAnimation::ArmatureAnimation(Armature& armature) : m_armature(armature) { m_pending.reserve(16); }

int ArmatureAnimation::movementCount() const { return static_cast<int>(m_armature.data().movements.size()); }

const MovementData* ArmatureAnimation::movement() const {
  return m_movement < 0 ? nullptr : &m_armature.data().movements[size_t(m_movement)];
}

const std::string& ArmatureAnimation::currentMovementName() const {
  static const std::string kNone;
  return m_movement < 0 ? kNone : movement()->name;
}

void ArmatureAnimation::play(int index, int blendFrames, int loop) {
  if (index < 0 || index >= movementCount()) {
    log("Armature \"%s\" has no movement %d", m_armature.name().c_str(), index);
    return;
  }
  const MovementData& next = m_armature.data().movements[size_t(index)];
  const int blend = blendFrames < 0 ? next.blend : blendFrames;
  m_blendFrames = 0.0;
  // Without an earlier movement there is nothing to blend from, and the new one starts at full
  // strength.
  if (blend > 0 && m_movement >= 0) {
    m_blendFrom.resize(size_t(m_armature.boneCount()));
    // The stored poses must be copied before updatePose() below overwrites them; if a blend is
    // still running, its mixed pose becomes the new starting point.
    for (int bone = 0; bone < m_armature.boneCount(); ++bone) m_blendFrom[size_t(bone)] = m_armature.bonePose(bone);
    m_blendFrames = blend;
    m_blendElapsed = 0.0;
  }
  m_movement = index;
  m_frame = 0.0;
  m_loop = loop < 0 ? next.loop : loop != 0;
  m_playing = true;
  m_complete = false;
  // The start event waits for the next advance(), so play() itself runs no callbacks.
  m_startPending = true;
  m_nextEvent = 0;
  ++m_generation;
  m_armature.updatePose();
}

bool ArmatureAnimation::play(const std::string& name, int blendFrames, int loop) {
  const int index = m_armature.data().movementIndex(name);
  if (index < 0) {
    log("Armature \"%s\" has no movement \"%s\"", m_armature.name().c_str(), name.c_str());
    return false;
  }
  play(index, blendFrames, loop);
  return true;
}

void ArmatureAnimation::stop() {
  m_playing = false;
  m_startPending = false;
  // Changing the generation makes a delivery in progress drop its remaining events.
  ++m_generation;
}

BonePose ArmatureAnimation::pose(int bone) const {
  const ArmatureData& data = m_armature.data();
  if (m_movement < 0) return samplePose(data, MovementData{}, bone, 0.0f);
  const BonePose target = samplePose(data, *movement(), bone, static_cast<float>(m_frame));
  // With a blend of 10 frames, 5 elapsed frames give an even mix; from 10 on, the movement's own
  // pose is used.
  if (m_blendFrames <= 0.0 || m_blendElapsed >= m_blendFrames) return target;
  return blendPose(m_blendFrom[size_t(bone)], target, static_cast<float>(m_blendElapsed / m_blendFrames));
}

void ArmatureAnimation::queueFrameEventsUpTo(double frame) {
  // Events must be sorted by frame, since the scan stops at the first later one. m_nextEvent keeps
  // its place between steps, so an event fires once per pass.
  const std::vector<FrameEventData>& events = movement()->events;
  for (; m_nextEvent < events.size() && events[m_nextEvent].frame <= frame; ++m_nextEvent)
    m_pending.push_back({true, MovementEventType::Start, &events[m_nextEvent].name, events[m_nextEvent].frame});
}

void ArmatureAnimation::advance(float dt) {
  if (!m_playing) return;
  const MovementData& current = *movement();
  if (m_startPending) {
    m_startPending = false;
    m_pending.push_back({false, MovementEventType::Start, &current.name, 0});
  }
  // Half a second at 24 fps and speed scale 2 moves 24 frames.
  const double step = double(dt) * current.fps * m_speedScale;
  m_frame += step;
  m_blendElapsed += step;
  const double duration = current.duration;
  for (int wraps = 0; m_playing && m_frame >= duration; ++wraps) {
    // The pass's remaining frame events are queued before its complete or loopComplete, which
    // keeps them in order.
    queueFrameEventsUpTo(duration);
    if (!m_loop) {
      // The frame is held at the end, so the final pose stays visible.
      m_frame = duration;
      m_playing = false;
      m_complete = true;
      m_pending.push_back({false, MovementEventType::Complete, &current.name, current.duration});
      break;
    }
    m_pending.push_back({false, MovementEventType::LoopComplete, &current.name, current.duration});
    m_frame -= duration;
    m_nextEvent = 0;
    // At frame 75 of a 10-frame loop, five passes are taken off one by one to reach 25, then the
    // remainder jumps to 5, with five loopComplete events in total.
    if (wraps == kMaxWrapsPerStep) m_frame = std::fmod(m_frame, duration);
  }
  if (m_playing) queueFrameEventsUpTo(m_frame);
  m_armature.updatePose();
  deliver();
}

void ArmatureAnimation::deliver() {
  // Comparing against this copy before each event notices a play() or stop() made by the previous
  // callback.
  const unsigned generation = m_generation;
  for (size_t i = 0; i < m_pending.size() && m_generation == generation; ++i) {
    const PendingEvent& event = m_pending[i];
    if (event.frameEvent) {
      if (m_frameCallback) m_frameCallback(&m_armature, *event.name, event.frame);
    } else if (m_movementCallback) {
      m_movementCallback(&m_armature, event.type, *event.name);
    }
  }
  m_pending.clear();
}

}  // namespace eng
