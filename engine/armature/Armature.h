// Armature: a node showing one armature of a registered data set: bones posed by its animation,
// each drawing its current display (a frame of the set's sheet) as a quad through the renderer, so
// a bare armature from one sheet is one draw call. The node itself has no content size; its origin
// is the armature's origin. Owners that need their own drawing order (or extra pictures in a bone's
// frame) derive from it and override drawBones(), using drawBone() and displayCentreTransform().
// Main thread only.
#pragma once

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace eng {

class Sprite;

class Armature : public Node {
public:
  // Autoreleased; null (and one log line) when no registered data set has the name.
  static Armature* create(const std::string& name);

  const std::string& name() const { return m_data->name; }
  const ArmatureData& data() const { return *m_data; }
  ArmatureAnimation& animation() { return m_animation; }

  int boneCount() const { return static_cast<int>(m_bones.size()); }
  int boneIndex(const std::string& boneName) const { return m_data->boneIndex(boneName); }  // -1 if none
  // Tint and opacity of a bone's displays, multiplied with the keyed colour (white and 255 at first).
  void setBoneColor(int bone, const Color3B& color);
  void setBoneOpacity(int bone, uint8_t opacity);
  Color3B boneColor(int bone) const { return m_bones[size_t(bone)].tint; }
  uint8_t boneOpacity(int bone) const { return m_bones[size_t(bone)].opacity; }

  // The current pose, as last computed.
  const BonePose& bonePose(int bone) const { return m_bones[size_t(bone)].pose; }
  // Bone space to armature space.
  const AffineTransform& boneTransform(int bone) const { return m_bones[size_t(bone)].world; }
  // Whether the bone shows a display now.
  bool boneShowsDisplay(int bone) const;
  // The shown display's picture, or null.
  Sprite* boneDisplay(int bone) const;
  // The shown display's own transform (its picture's coordinates to armature space) with the
  // origin moved to the centre of the picture; identity when no display is shown.
  AffineTransform displayCentreTransform(int bone) const;

  // Recomputes every bone from the animation (the animation calls it after each step).
  void updatePose();

  void update(float dt) override;
  void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
  Armature();
  ~Armature() override;
  bool initWithName(const std::string& name);

  // Draws the bones in their draw order; owners may override it with an order of their own.
  virtual void drawBones(Renderer& renderer, const Mat4& transform, uint32_t flags);
  // Draws one bone's current display exactly as the normal pass does (nothing without display).
  void drawBone(Renderer& renderer, int bone, const Mat4& transform, uint32_t flags);

  void updateDisplayedOpacity(uint8_t parentOpacity) override;

private:
  struct Bone {
    BonePose pose;
    AffineTransform world;
    std::vector<RefPtr<Sprite>> displays;
    Color3B tint;
    uint8_t opacity = 255;
  };

  AffineTransform displayTransform(int bone) const;
  void refreshColor(int bone);

  const ArmatureData* m_data = nullptr;
  std::vector<Bone> m_bones;
  ArmatureAnimation m_animation;
};

}  // namespace eng
