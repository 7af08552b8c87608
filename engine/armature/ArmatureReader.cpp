/*
 * Turns armature XML into validated ArmatureData, or refuses the whole file with one reason.
 * Control runs from parse down through readArmature to the bones and then the movements, whose
 * tracks and keys are checked against the finished bone list. A broken rule throws a Refusal from
 * whatever depth it is found at, and parse turns it into the error text and a null result, so a
 * partly built file never gets out.
 */
#include "engine/armature/ArmatureReader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <pugixml.hpp>
#include <string_view>

namespace eng {

namespace {

constexpr size_t kMaxArmatures = 256;
constexpr size_t kMaxBones = 256;
constexpr size_t kMaxMovements = 256;
constexpr size_t kMaxDisplays = 64;
constexpr size_t kMaxKeys = 10000;
constexpr size_t kMaxEvents = 10000;
constexpr int kMaxDuration = 100000;
constexpr float kMaxPosition = 100000.0f;
constexpr float kMaxScale = 1000.0f;
constexpr float kMaxAngle = 100000.0f;

// Carries the reason from any reading depth to the catch in parse. The type is local to this file,
// so readers must be called only from inside that try block.
struct Refusal {
  std::string reason;
};

[[noreturn]] void refuse(std::string reason) { throw Refusal{std::move(reason)}; }

// Describes a node for a message by its name, or by its frame when it has no name: a key at frame
// 24 becomes "key frame 24" in angle brackets.
std::string where(const pugi::xml_node& node) {
  std::string text = std::string("<") + node.name();
  if (const pugi::xml_attribute name = node.attribute("name")) text += std::string(" \"") + name.value() + "\"";
  if (const pugi::xml_attribute frame = node.attribute("frame"); frame && !node.attribute("name"))
    text += std::string(" frame ") + frame.value();
  return text + ">";
}

// Refuses unlisted attributes, so a misspelt one is reported instead of quietly leaving its
// default in force.
void allowOnly(const pugi::xml_node& node, std::initializer_list<std::string_view> names) {
  for (const pugi::xml_attribute& attribute : node.attributes()) {
    if (std::find(names.begin(), names.end(), std::string_view(attribute.name())) == names.end())
      refuse("unknown attribute \"" + std::string(attribute.name()) + "\" in " + where(node));
  }
}

// Checks direct children only; an empty list allows no child elements at all. Whitespace between
// elements passes, while other text is refused.
void expectChildren(const pugi::xml_node& node, std::initializer_list<std::string_view> names) {
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      if (std::string_view(child.value()).find_first_not_of(" \t\r\n") != std::string_view::npos)
        refuse("text inside " + where(node));
      continue;
    }
    if (child.type() != pugi::node_element) continue;
    if (std::find(names.begin(), names.end(), std::string_view(child.name())) == names.end())
      refuse("unexpected <" + std::string(child.name()) + "> in " + where(node));
  }
}

// An absent attribute gives the fallback. A present one must be a number from start to end, so
// "12px" and an empty value are both refused, and limit bounds the size in both directions.
float number(const pugi::xml_node& node, const char* name, float fallback, float limit) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return fallback;
  const char* text = attribute.value();
  char* end = nullptr;
  // strtod reports a range error through errno but does not clear it on success, so a stale ERANGE
  // would refuse a good number.
  errno = 0;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(value) || std::fabs(value) > limit)
    refuse("bad number " + std::string(name) + "=\"" + text + "\" in " + where(node));
  return static_cast<float>(value);
}

// Works like number, but with separate inclusive bounds. They are tested on the long value, before
// the cast to int, so an oversized value cannot wrap round into the accepted range.
int integer(const pugi::xml_node& node, const char* name, int fallback, long low, long high) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return fallback;
  const char* text = attribute.value();
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno == ERANGE || value < low || value > high)
    refuse("bad integer " + std::string(name) + "=\"" + text + "\" in " + where(node));
  return static_cast<int>(value);
}

// Treats an empty value like an absent one, so names and frame names that come from here are never
// empty.
std::string requiredText(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute || !*attribute.value()) refuse("missing " + std::string(name) + " in " + where(node));
  return attribute.value();
}

// Tests presence only. It goes before a call to integer, which would otherwise fill in its
// fallback for a missing value without complaint.
void requireAttribute(const pugi::xml_node& node, const char* name) {
  if (!node.attribute(name)) refuse("missing " + std::string(name) + " in " + where(node));
}

// Position, angles and scale; `base` gives the neutral values.
BoneTransform transformOf(const pugi::xml_node& node) {
  BoneTransform t;
  t.x = number(node, "x", 0.0f, kMaxPosition);
  t.y = number(node, "y", 0.0f, kMaxPosition);
  // A rotation is shorthand for two equal skews: -4 gives skewX = skewY = -4. Both forms together
  // are refused because they would compete for the same two fields.
  if (node.attribute("rotation")) {
    if (node.attribute("skewX") || node.attribute("skewY"))
      refuse("both rotation and skew in " + where(node));
    t.skewX = t.skewY = number(node, "rotation", 0.0f, kMaxAngle);
  } else {
    t.skewX = number(node, "skewX", 0.0f, kMaxAngle);
    t.skewY = number(node, "skewY", 0.0f, kMaxAngle);
  }
  // Scale falls back to 1 and the other parts to 0, so a key that leaves them out changes nothing
  // when its offset is combined with the rest transform.
  t.scaleX = number(node, "scaleX", 1.0f, kMaxScale);
  t.scaleY = number(node, "scaleY", 1.0f, kMaxScale);
  return t;
}

// Must run before the item is added. With a limit of 64, the 64th item finds 63 present and
// passes, and the 65th finds 64 and is refused.
template <typename T>
void checkCount(const std::vector<T>& items, size_t limit, const char* what, const pugi::xml_node& node) {
  if (items.size() >= limit) refuse(std::string("too many ") + what + " in " + where(node));
}

// Only an absent attribute means linear; an empty or differently capitalised text matches no entry
// and is refused.
Ease easeOf(const pugi::xml_node& node) {
  const pugi::xml_attribute attribute = node.attribute("ease");
  if (!attribute) return Ease::Linear;
  const std::string_view text = attribute.value();
  static constexpr std::pair<std::string_view, Ease> kEases[] = {
      {"linear", Ease::Linear}, {"step", Ease::Step}, {"sineIn", Ease::SineIn},
      {"sineOut", Ease::SineOut}, {"sineInOut", Ease::SineInOut}};
  for (const auto& [name, ease] : kEases)
    if (name == text) return ease;
  refuse("unknown ease \"" + std::string(text) + "\" in " + where(node));
}

DisplayData readDisplay(const pugi::xml_node& node, const ArmatureReader::FrameCheck& hasFrame) {
  allowOnly(node, {"frame", "pivotX", "pivotY"});
  expectChildren(node, {});
  DisplayData display;
  display.frame = requiredText(node, "frame");
  // The first test matters because calling an empty std::function would throw
  // std::bad_function_call, which parse does not catch.
  if (hasFrame && !hasFrame(display.frame)) refuse("unknown frame \"" + display.frame + "\" in " + where(node));
  display.pivotX = number(node, "pivotX", 0.5f, kMaxScale);
  display.pivotY = number(node, "pivotY", 0.5f, kMaxScale);
  return display;
}

// Accepts the parent attribute without reading it: the parent may be listed later in the file, so
// readArmature collects the names and linkBones resolves them.
BoneData readBone(const pugi::xml_node& node, const ArmatureReader::FrameCheck& hasFrame) {
  allowOnly(node, {"name", "parent", "x", "y", "rotation", "skewX", "skewY", "scaleX", "scaleY", "z"});
  expectChildren(node, {"display"});
  BoneData bone;
  bone.name = requiredText(node, "name");
  bone.rest = transformOf(node);
  bone.z = integer(node, "z", 0, -100000, 100000);
  for (const pugi::xml_node& display : node.children("display")) {
    checkCount(bone.displays, kMaxDisplays, "displays", node);
    bone.displays.push_back(readDisplay(display, hasFrame));
  }
  return bone;
}

// Resolves parent names, refuses cycles and orders bones parents first.
void linkBones(ArmatureData& armature, const std::vector<std::string>& parents, const pugi::xml_node& node) {
  const size_t count = armature.bones.size();
  // An empty parent name leaves the index at -1, a root. Lookups work for any file order because
  // the whole bone list exists by now.
  for (size_t i = 0; i < count; ++i) {
    if (parents[i].empty()) continue;
    const int parent = armature.boneIndex(parents[i]);
    if (parent < 0)
      refuse("bone \"" + armature.bones[i].name + "\" has a missing parent \"" + parents[i] + "\" in " + where(node));
    armature.bones[i].parent = parent;
  }
  // Depth of each bone; a chain longer than the bone count is a cycle.
  std::vector<int> depth(count, 0);
  // Counts the steps from each bone up to its root: a root gets 0, its child 1. Without a cycle a
  // bone has at most count - 1 ancestors, so exceeding count proves that the walk goes in circles.
  // Two bones naming each other are refused at the third step.
  for (size_t i = 0; i < count; ++i) {
    int steps = 0;
    for (int p = armature.bones[i].parent; p >= 0; p = armature.bones[static_cast<size_t>(p)].parent) {
      if (++steps > static_cast<int>(count))
        refuse("bone \"" + armature.bones[i].name + "\" is its own ancestor in " + where(node));
    }
    depth[i] = steps;
  }
  armature.updateOrder.resize(count);
  armature.drawOrder.resize(count);
  for (size_t i = 0; i < count; ++i) armature.updateOrder[i] = armature.drawOrder[i] = static_cast<int>(i);
  // A parent's depth is one less than its child's, so ascending depth puts parents first. The
  // stable sort keeps file order among bones of equal depth.
  std::stable_sort(armature.updateOrder.begin(), armature.updateOrder.end(),
                   [&](int a, int b) { return depth[static_cast<size_t>(a)] < depth[static_cast<size_t>(b)]; });
  std::stable_sort(armature.drawOrder.begin(), armature.drawOrder.end(), [&](int a, int b) {
    return armature.bones[static_cast<size_t>(a)].z < armature.bones[static_cast<size_t>(b)].z;
  });
}

// Reads one key for the given bone. The duration must already be validated, because it is the
// highest frame accepted here.
KeyFrame readKey(const pugi::xml_node& node, const BoneData& bone, int duration) {
  allowOnly(node, {"frame", "x", "y", "rotation", "skewX", "skewY", "scaleX", "scaleY", "display", "r", "g",
                   "b", "a", "ease"});
  expectChildren(node, {});
  KeyFrame key;
  requireAttribute(node, "frame");
  key.frame = integer(node, "frame", 0, 0, duration);
  key.offset = transformOf(node);
  key.display = integer(node, "display", 0, -1, 10000);
  // A bone with two displays accepts -1, 0 and 1. A bone with none also accepts 0, since that is
  // the default of a key that does not mention a display.
  if (key.display >= static_cast<int>(bone.displays.size()) && !(key.display == 0 && bone.displays.empty()))
    refuse("display " + std::to_string(key.display) + " of bone \"" + bone.name + "\" does not exist in " +
           where(node));
  // Stores "nothing shown" for a bone without displays, so a stored index is either -1 or a valid
  // position in the bone's list.
  if (bone.displays.empty()) key.display = -1;
  // The 0 to 255 bounds make the narrowing casts lossless.
  key.r = static_cast<std::uint8_t>(integer(node, "r", 255, 0, 255));
  key.g = static_cast<std::uint8_t>(integer(node, "g", 255, 0, 255));
  key.b = static_cast<std::uint8_t>(integer(node, "b", 255, 0, 255));
  key.a = static_cast<std::uint8_t>(integer(node, "a", 255, 0, 255));
  key.ease = easeOf(node);
  return key;
}

// Needs trackOfBone sized to the bone count, and does not change the movement itself. The caller
// must record each track before reading the next, or the test for a second track of the same bone
// would miss it.
TrackData readTrack(const pugi::xml_node& node, const ArmatureData& armature, MovementData& movement) {
  allowOnly(node, {"bone"});
  expectChildren(node, {"key"});
  TrackData track;
  const std::string boneName = requiredText(node, "bone");
  track.bone = armature.boneIndex(boneName);
  if (track.bone < 0) refuse("track of unknown bone \"" + boneName + "\" in " + where(node.parent()));
  if (movement.trackOfBone[static_cast<size_t>(track.bone)] >= 0)
    refuse("two tracks for bone \"" + boneName + "\" in " + where(node.parent()));
  const BoneData& bone = armature.bones[static_cast<size_t>(track.bone)];
  for (const pugi::xml_node& keyNode : node.children("key")) {
    checkCount(track.keys, kMaxKeys, "keys", node);
    const KeyFrame key = readKey(keyNode, bone, movement.duration);
    // Strictly increasing frames mean that two neighbouring keys always lie at least one frame
    // apart. Frames 0, 24, 48 pass; a second 24 is refused.
    if (!track.keys.empty() && key.frame <= track.keys.back().frame)
      refuse("keys of bone \"" + boneName + "\" not in increasing frames in " + where(node.parent()));
    track.keys.push_back(key);
  }
  // Guarantees that each stored track has a first and a last key.
  if (track.keys.empty()) refuse("track of bone \"" + boneName + "\" without keys in " + where(node.parent()));
  return track;
}

MovementData readMovement(const pugi::xml_node& node, const ArmatureData& armature) {
  allowOnly(node, {"name", "fps", "duration", "loop", "blend"});
  expectChildren(node, {"track", "event"});
  MovementData movement;
  movement.name = requiredText(node, "name");
  movement.fps = number(node, "fps", 24.0f, 120.0f);
  // number limits only the magnitude, so zero and negative rates are caught here: -24 passes the
  // limit of 120 but is refused by this test.
  if (movement.fps < 1.0f) refuse("bad number fps in " + where(node));
  requireAttribute(node, "duration");
  // Read before the tracks and events, because their frames are checked against it.
  movement.duration = integer(node, "duration", 1, 1, kMaxDuration);
  movement.loop = integer(node, "loop", 1, 0, 1) == 1;
  movement.blend = integer(node, "blend", 0, 0, kMaxDuration);
  movement.trackOfBone.assign(armature.bones.size(), -1);
  for (const pugi::xml_node& trackNode : node.children("track")) {
    TrackData track = readTrack(trackNode, armature, movement);
    // The size before the push is the index the track is about to take, so the first track is
    // recorded as 0.
    movement.trackOfBone[static_cast<size_t>(track.bone)] = static_cast<int>(movement.tracks.size());
    movement.tracks.push_back(std::move(track));
  }
  for (const pugi::xml_node& eventNode : node.children("event")) {
    allowOnly(eventNode, {"frame", "name"});
    expectChildren(eventNode, {});
    checkCount(movement.events, kMaxEvents, "events", node);
    FrameEventData event;
    requireAttribute(eventNode, "frame");
    event.frame = integer(eventNode, "frame", 0, 0, movement.duration);
    event.name = requiredText(eventNode, "name");
    movement.events.push_back(std::move(event));
  }
  // Events may be listed in any order in the file; the stable sort keeps file order for those on
  // the same frame.
  std::stable_sort(movement.events.begin(), movement.events.end(),
                   [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
  return movement;
}

ArmatureData readArmature(const pugi::xml_node& node, const ArmatureReader::FrameCheck& hasFrame) {
  allowOnly(node, {"name"});
  expectChildren(node, {"bone", "movement"});
  ArmatureData armature;
  armature.name = requiredText(node, "name");
  std::vector<std::string> parents;
  for (const pugi::xml_node& boneNode : node.children("bone")) {
    checkCount(armature.bones, kMaxBones, "bones", node);
    BoneData bone = readBone(boneNode, hasFrame);
    // Tested before the bone is added, since otherwise it would find itself. Unique names also
    // make parent and track lookups unambiguous.
    if (armature.boneIndex(bone.name) >= 0) refuse("two bones named \"" + bone.name + "\" in " + where(node));
    // An absent attribute reads as empty text, so it means a root just as an empty one does. This
    // list stays parallel to bones: entry i belongs to bone i.
    parents.push_back(boneNode.attribute("parent").value());
    armature.bones.push_back(std::move(bone));
  }
  // Runs once all bones are in, because a parent may follow its child in the file.
  linkBones(armature, parents, node);
  for (const pugi::xml_node& movementNode : node.children("movement")) {
    checkCount(armature.movements, kMaxMovements, "movements", node);
    MovementData movement = readMovement(movementNode, armature);
    if (armature.movementIndex(movement.name) >= 0)
      refuse("two movements named \"" + movement.name + "\" in " + where(node));
    armature.movements.push_back(std::move(movement));
  }
  return armature;
}

}  // namespace

std::unique_ptr<ArmatureFile> ArmatureReader::parse(std::string_view xml, const FrameCheck& hasFrame,
                                                    std::string& error) {
  // The size is checked before any parsing, so an oversized file costs no parser memory.
  if (xml.size() > kMaxFileBytes) {
    error = "file larger than " + std::to_string(kMaxFileBytes) + " bytes";
    return nullptr;
  }
  pugi::xml_document document;
  // The explicit encoding turns off detection, so the bytes are read as UTF-8 whatever they look
  // like.
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), pugi::parse_default,
                                                             pugi::encoding_utf8);
  if (!parsed) {
    error = std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
    return nullptr;
  }
  try {
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "armatures") refuse("the root is not <armatures>");
    allowOnly(root, {"version"});
    expectChildren(root, {"armature"});
    requireAttribute(root, "version");
    // The version is compared as text, so "1.0" is refused too.
    if (std::string_view(root.attribute("version").value()) != "1")
      refuse("unsupported version \"" + std::string(root.attribute("version").value()) + "\"");
    auto file = std::make_unique<ArmatureFile>();
    for (const pugi::xml_node& node : root.children("armature")) {
      checkCount(file->armatures, kMaxArmatures, "armatures", root);
      ArmatureData armature = readArmature(node, hasFrame);
      for (const ArmatureData& other : file->armatures)
        if (other.name == armature.name) refuse("two armatures named \"" + armature.name + "\"");
      file->armatures.push_back(std::move(armature));
    }
    // On success the error text is left as the caller passed it; the result pointer alone tells
    // success from failure.
    return file;
  } catch (const Refusal& refusal) {
    error = refusal.reason;
    return nullptr;
  }
}

}  // namespace eng
