// ArmatureData: the parsed, validated contents of an armature file (see ArmatureReader.h for the
// format). Plain data shared by every armature node made from it; never changed after loading.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// A bone's transform parts: position, skew angles (degrees, clockwise) and scale.
struct BoneTransform {
  float x = 0.0f, y = 0.0f;
  float skewX = 0.0f, skewY = 0.0f;
  float scaleX = 1.0f, scaleY = 1.0f;
};

struct DisplayData {
  std::string frame;
  float pivotX = 0.5f, pivotY = 0.5f;
};

struct BoneData {
  std::string name;
  int parent = -1;  // index into ArmatureData::bones, -1 for a root
  BoneTransform rest;
  int z = 0;
  std::vector<DisplayData> displays;
};

enum class Ease : std::uint8_t { Linear, Step, SineIn, SineOut, SineInOut };

struct KeyFrame {
  int frame = 0;
  BoneTransform offset;  // added to the rest position and angles, scale multiplies
  int display = 0;       // -1 hides the bone's display
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  Ease ease = Ease::Linear;
};

struct TrackData {
  int bone = 0;
  std::vector<KeyFrame> keys;
};

struct FrameEventData {
  int frame = 0;
  std::string name;
};

struct MovementData {
  std::string name;
  float fps = 24.0f;
  int duration = 1;
  bool loop = true;
  int blend = 0;
  std::vector<TrackData> tracks;       // at most one per bone
  std::vector<int> trackOfBone;        // bone index -> track index or -1
  std::vector<FrameEventData> events;  // sorted by frame, stable
};

struct ArmatureData {
  std::string name;
  std::vector<BoneData> bones;
  std::vector<int> updateOrder;  // parents before children
  std::vector<int> drawOrder;    // ascending z, ties in file order
  std::vector<MovementData> movements;

  int boneIndex(const std::string& boneName) const;
  int movementIndex(const std::string& movementName) const;
};

// A bone's animated state at one instant: the transform (rest combined with the keys), the
// display shown and the key colour.
struct BonePose {
  BoneTransform transform;
  int display = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// The pose of `bone` in `movement` at time `frame` (in frames, clamped to the movement's length).
// A pure function of its inputs, so the same movement at the same time always gives the same pose.
BonePose samplePose(const ArmatureData& armature, const MovementData& movement, int bone, float frame);
// Blends two poses; `t` 0 gives `from`, 1 gives `to`; the display is always `to`'s.
BonePose blendPose(const BonePose& from, const BonePose& to, float t);
// Applies an ease curve to a progress value in [0, 1].
float applyEase(Ease ease, float t);

struct ArmatureFile {
  std::vector<ArmatureData> armatures;
};

}  // namespace eng
