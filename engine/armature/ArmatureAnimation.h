// ArmatureAnimation: plays an armature's movements. Time is counted in the movement's frames and
// advanced by the armature's update (so it pauses and resumes with the node), times the speed scale.
// Events (movement start, complete, loopComplete, and the movement's frame events) are collected
// while time advances and delivered after the new pose is in place, in the order they happened.
// A callback may start another movement (the old movement's remaining events are dropped) or remove
// the armature from its parent; the armature stays alive until the delivery is over. Callbacks must
// not replace themselves from inside a call. Main thread only.
#pragma once

#include "engine/armature/ArmatureData.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Armature;

enum class MovementEventType { Start, Complete, LoopComplete };

// "start", "complete", "loopComplete".
const char* movementEventName(MovementEventType type);

class ArmatureAnimation {
public:
  // Loop settings of play().
  static constexpr int kLoopOnce = 0;
  static constexpr int kLoopForever = 1;
  static constexpr int kLoopFromData = -1;
  static constexpr int kBlendFromData = -1;

  using MovementCallback = std::function<void(Armature* armature, MovementEventType type, const std::string& movement)>;
  using FrameCallback = std::function<void(Armature* armature, const std::string& event, int frame)>;

  explicit ArmatureAnimation(Armature& armature);

  // Starts movement `index` at frame 0. `blendFrames` eases from the current pose into the new one
  // over that many frames (-1: the movement's own default); `loop` 1 loops, 0 plays once, -1 takes
  // the movement's setting. An index out of range logs one line and changes nothing.
  void play(int index, int blendFrames = kBlendFromData, int loop = kLoopFromData);
  // The same by movement name; false (and one log line) when there is none.
  bool play(const std::string& name, int blendFrames = kBlendFromData, int loop = kLoopFromData);
  // Stops where it is: the pose holds, no more events.
  void stop();

  void setSpeedScale(float scale) { m_speedScale = scale; }
  float speedScale() const { return m_speedScale; }

  int movementCount() const;
  int currentMovement() const { return m_movement; }  // -1 before the first play
  const std::string& currentMovementName() const;     // empty before the first play
  float currentFrame() const { return static_cast<float>(m_frame); }
  bool isPlaying() const { return m_playing; }
  bool isLooping() const { return m_loop; }
  // The movement played once to its end.
  bool isComplete() const { return m_complete; }

  void setMovementEventCallback(MovementCallback callback) { m_movementCallback = std::move(callback); }
  void setFrameEventCallback(FrameCallback callback) { m_frameCallback = std::move(callback); }

  // Advances time by `dt` seconds, poses the armature and delivers the events of the step.
  void advance(float dt);

  // For the armature's pose: the pose of `bone` now (with the blend-in applied).
  BonePose pose(int bone) const;

private:
  struct PendingEvent {
    bool frameEvent;
    MovementEventType type;
    const std::string* name;
    int frame;
  };

  const MovementData* movement() const;
  void queueFrameEventsUpTo(double frame);
  void deliver();

  Armature& m_armature;
  int m_movement = -1;
  double m_frame = 0.0;
  bool m_playing = false;
  bool m_loop = false;
  bool m_complete = false;
  bool m_startPending = false;
  size_t m_nextEvent = 0;  // the movement's first frame event not fired in this pass
  float m_speedScale = 1.0f;
  unsigned m_generation = 0;  // counts play() calls, so delivery notices a new movement

  std::vector<BonePose> m_blendFrom;
  double m_blendFrames = 0.0;
  double m_blendElapsed = 0.0;

  std::vector<PendingEvent> m_pending;
  MovementCallback m_movementCallback;
  FrameCallback m_frameCallback;
};

}  // namespace eng
