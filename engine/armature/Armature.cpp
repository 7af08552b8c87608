/*
 * Poses and draws a bone hierarchy as one node. Each update advances the animation, which calls
 * back into updatePose() to compute the bones' poses and world transforms before its events go
 * out. Drawing then reads those stored results and places each bone's current sprite by its pivot.
 * The sprites are held by the bones and not added as child nodes, so colour, opacity and global z
 * order are passed to them by hand.
 */
#include "engine/armature/Armature.h"
#include "engine/base/Context.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// x axis scaleX * (cos skewY, -sin skewY), y axis scaleY * (sin skewX, cos skewX): clockwise
// angles with y up, like nodes.
AffineTransform localTransform(const BoneTransform& t) {
  const float skewX = t.skewX * kDegreesToRadians;
  const float skewY = t.skewY * kDegreesToRadians;
  // With both skews at 90 and scale 1 the x axis becomes (0, -1) and the y axis (1, 0), a
  // clockwise quarter turn.
  return {t.scaleX * std::cos(skewY), -t.scaleX * std::sin(skewY), t.scaleY * std::sin(skewX),
          t.scaleY * std::cos(skewX), t.x, t.y};
}

// Multiplies two channels as fractions of 255, rounded to nearest: 255 leaves the other value
// unchanged, and 128 with 128 gives 64.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>((unsigned(a) * b + 127) / 255); }

}  // namespace

Armature* Armature::create(const std::string& name) {
  auto* armature = new Armature();
  if (!armature->initWithName(name)) {
    delete armature;
    return nullptr;
  }
  armature->autorelease();
  return armature;
}

Armature::Armature() : m_animation(*this) {}

Armature::~Armature() = default;

bool Armature::initWithName(const std::string& name) {
  // The data is kept by plain pointer, so it must stay in place for as long as this armature
  // lives.
  m_data = eng::context().armatures().armatureData(name);
  if (!m_data) {
    log("Armature \"%s\" not found in the armature data", name.c_str());
    return false;
  }
  m_bones.resize(m_data->bones.size());
  // Sprites are made in the order of the bone's displays, so a pose's display index selects the
  // same entry in both lists.
  for (size_t i = 0; i < m_bones.size(); ++i) {
    for (const DisplayData& display : m_data->bones[i].displays)
      m_bones[i].displays.emplace_back(Sprite::createWithFrameName(display.frame));
  }
  // No movement has been played yet, so this sets the rest pose and the first draw has valid
  // transforms.
  updatePose();
  scheduleUpdate();
  return true;
}

void Armature::setBoneColor(int bone, const Color3B& color) {
  // The tint is stored apart from the keyed colour, so it survives later pose changes and display
  // switches.
  m_bones[size_t(bone)].tint = color;
  refreshColor(bone);
}

void Armature::setBoneOpacity(int bone, uint8_t opacity) {
  m_bones[size_t(bone)].opacity = opacity;
  refreshColor(bone);
}

bool Armature::boneShowsDisplay(int bone) const { return boneDisplay(bone) != nullptr; }

Sprite* Armature::boneDisplay(int bone) const {
  const Bone& b = m_bones[size_t(bone)];
  const int display = b.pose.display;
  // A negative index means the bone shows nothing.
  if (display < 0 || display >= static_cast<int>(b.displays.size())) return nullptr;
  return b.displays[size_t(display)].get();
}

// Pivots are fractions of the picture's size. For a 40 by 20 picture with pivot (0.5, 0.5), the
// picture's corner sits at (-20, -10) in bone space; mapping that point gives the new origin while
// the axes stay those of the bone.
AffineTransform Armature::displayTransform(int bone) const {
  const Sprite* sprite = boneDisplay(bone);
  if (!sprite) return AffineTransform::IDENTITY;
  const DisplayData& display = m_data->bones[size_t(bone)].displays[size_t(bonePose(bone).display)];
  const Size& size = sprite->contentSize();
  AffineTransform t = m_bones[size_t(bone)].world;
  const Vec2 origin = t.apply(Vec2(-display.pivotX * size.width, -display.pivotY * size.height));
  t.tx = origin.x;
  t.ty = origin.y;
  return t;
}

AffineTransform Armature::displayCentreTransform(int bone) const {
  AffineTransform t = displayTransform(bone);
  if (const Sprite* sprite = boneDisplay(bone)) {
    const Size& size = sprite->contentSize();
    const Vec2 centre = t.apply(Vec2(size.width / 2, size.height / 2));
    t.tx = centre.x;
    t.ty = centre.y;
  }
  return t;
}

// updateOrder must list a parent before its children, because a child's world transform is built
// from the parent's value of this same pass.
void Armature::updatePose() {
  for (int index : m_data->updateOrder) {
    Bone& bone = m_bones[size_t(index)];
    const BonePose before = bone.pose;
    bone.pose = m_animation.pose(index);
    const int parent = m_data->bones[size_t(index)].parent;
    const AffineTransform local = localTransform(bone.pose.transform);
    bone.world = parent < 0 ? local : m_bones[size_t(parent)].world.concat(local);
    // A display change also needs a refresh, since refreshColor() touches just the sprite shown at
    // the time and the new one may carry outdated values.
    if (before.display != bone.pose.display || before.r != bone.pose.r || before.g != bone.pose.g ||
        before.b != bone.pose.b || before.a != bone.pose.a)
      refreshColor(index);
  }
}

void Armature::refreshColor(int bone) {
  const Bone& b = m_bones[size_t(bone)];
  Sprite* sprite = boneDisplay(bone);
  if (!sprite) return;
  const Color3B color{multiply(b.tint.r, b.pose.r), multiply(b.tint.g, b.pose.g), multiply(b.tint.b, b.pose.b)};
  // Bone opacity, keyed alpha and the node's own displayed opacity all multiply, so a zero in one
  // of them hides the picture.
  const uint8_t opacity = multiply(multiply(b.opacity, b.pose.a), displayedOpacity());
  if (!(sprite->color() == color)) sprite->setColor(color);
  if (sprite->opacity() != opacity) sprite->setOpacity(opacity);
}

// The base call comes first because refreshColor() reads displayedOpacity(), which must already
// hold the new value.
void Armature::updateDisplayedOpacity(uint8_t parentOpacity) {
  Node::updateDisplayedOpacity(parentOpacity);
  for (int bone = 0; bone < boneCount(); ++bone) refreshColor(bone);
}

void Armature::update(float dt) {
  RefPtr<Armature> guard(this);  // a callback may remove us from our parent
  m_animation.advance(dt);
}

void Armature::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
  drawBones(renderer, transform, flags);
}

void Armature::drawBones(Renderer& renderer, const Mat4& transform, uint32_t flags) {
  for (int bone : m_data->drawOrder) drawBone(renderer, bone, transform, flags);
}

void Armature::drawBone(Renderer& renderer, int bone, const Mat4& transform, uint32_t flags) {
  Sprite* sprite = boneDisplay(bone);
  if (!sprite) return;
  // The sprite takes the armature's global z order on each draw, so a change on the node reaches
  // its bones.
  sprite->setGlobalZOrder(globalZOrder());
  // The display transform applies first, from picture to armature space, and the node's transform
  // follows.
  sprite->draw(renderer, transform * Mat4::fromAffine(displayTransform(bone)), flags);
}

}  // namespace eng
