/*
 * Computes bone poses from keyframe data without keeping state. samplePose() finds the keys around
 * a frame, combines each with the bone's rest transform, and mixes the two by the eased progress.
 * blendPose() does that mixing and also serves the transition between movements, which is why the
 * rule for switching displays differs between the two.
 */
#include "engine/armature/ArmatureData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

std::uint8_t lerpChannel(std::uint8_t a, std::uint8_t b, float t) {
  // Rounding to nearest keeps channels from drifting down: halfway between 0 and 255 gives 128,
  // not 127.
  return static_cast<std::uint8_t>(std::lround(lerp(a, b, t)));
}

// Angles are mixed as plain numbers, so going from 170 to -170 passes through 0 and does not take
// the short way round.
BoneTransform lerpTransform(const BoneTransform& a, const BoneTransform& b, float t) {
  return {lerp(a.x, b.x, t),         lerp(a.y, b.y, t),         lerp(a.skewX, b.skewX, t),
          lerp(a.skewY, b.skewY, t), lerp(a.scaleX, b.scaleX, t), lerp(a.scaleY, b.scaleY, t)};
}

// The key's values combined with the bone's rest transform.
BonePose poseOfKey(const BoneData& bone, const KeyFrame& key) {
  BonePose pose;
  // Position and skew add to the rest values while scale multiplies: a rest scale of 2 with a key
  // scale of 0.5 gives 1.
  pose.transform = {bone.rest.x + key.offset.x,         bone.rest.y + key.offset.y,
                    bone.rest.skewX + key.offset.skewX, bone.rest.skewY + key.offset.skewY,
                    bone.rest.scaleX * key.offset.scaleX, bone.rest.scaleY * key.offset.scaleY};
  // A bone without displays gets -1, whatever index its key holds.
  pose.display = bone.displays.empty() ? -1 : key.display;
  pose.r = key.r;
  pose.g = key.g;
  pose.b = key.b;
  pose.a = key.a;
  return pose;
}

// The search is linear and the first match wins if a name occurs twice.
int indexByName(const auto& items, const std::string& name) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

int ArmatureData::boneIndex(const std::string& boneName) const { return indexByName(bones, boneName); }

int ArmatureData::movementIndex(const std::string& movementName) const {
  return indexByName(movements, movementName);
}

float applyEase(Ease ease, float t) {
  constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
  switch (ease) {
    case Ease::Linear: return t;
    // Zero progress holds the earlier key's values until the next key is reached.
    case Ease::Step: return 0.0f;
    case Ease::SineIn: return 1.0f - std::cos(t * kHalfPi);
    case Ease::SineOut: return std::sin(t * kHalfPi);
    // Slow at both ends: a quarter of the way in time gives about 0.15, and half gives 0.5.
    case Ease::SineInOut: return 0.5f * (1.0f - std::cos(t * 2.0f * kHalfPi));
  }
  return t;
}

BonePose blendPose(const BonePose& from, const BonePose& to, float t) {
  BonePose pose;
  pose.transform = lerpTransform(from.transform, to.transform, t);
  // A display index cannot be mixed, so the target's picture shows from the start of the blend.
  pose.display = to.display;
  pose.r = lerpChannel(from.r, to.r, t);
  pose.g = lerpChannel(from.g, to.g, t);
  pose.b = lerpChannel(from.b, to.b, t);
  pose.a = lerpChannel(from.a, to.a, t);
  return pose;
}

BonePose samplePose(const ArmatureData& armature, const MovementData& movement, int bone, float frame) {
  const BoneData& boneData = armature.bones[static_cast<size_t>(bone)];
  // An empty table means the movement has no tracks for any bone, and a negative entry means none
  // for this one.
  const int track = movement.trackOfBone.empty() ? -1 : movement.trackOfBone[static_cast<size_t>(bone)];
  if (track < 0) return poseOfKey(boneData, KeyFrame{});
  const std::vector<KeyFrame>& keys = movement.tracks[static_cast<size_t>(track)].keys;
  // The first key after `frame`; the one before it is the key in force.
  const auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                     [](float f, const KeyFrame& key) { return f < float(key.frame); });
  // Before the first key, that key's pose holds; after the last key, the last one does.
  if (next == keys.begin()) return poseOfKey(boneData, keys.front());
  const KeyFrame& key = *(next - 1);
  if (next == keys.end()) return poseOfKey(boneData, key);
  // The span is above zero because upper_bound puts next after the frame and key at or before it,
  // given keys sorted by frame. Between keys at 10 and 20, frame 15 gives a raw progress of 0.5.
  const float span = float(next->frame - key.frame);
  const float t = applyEase(key.ease, (frame - float(key.frame)) / span);
  BonePose pose = blendPose(poseOfKey(boneData, key), poseOfKey(boneData, *next), t);
  // Between keys the earlier key's picture stays, replacing the later one that blendPose() chose.
  pose.display = key.display;
  return pose;
}

}  // namespace eng
