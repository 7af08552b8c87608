// ArmatureReader: reads our armature data files ("Character.xml", "Emoji.xml").
//
// A data set is three files registered together: a texture archive, the sprite sheet cut from it,
// and one of these XML files. Every display frame named in the XML must be a frame of that sheet,
// so a bare armature draws from a single texture. Pictures an owner hangs on the bones (the
// game's costume and head-part pieces, named by frame name) batch with the bones only when they
// are frames of the same sheet; a dressed character then still draws in one call.
//
// Format, version 1 (UTF-8 XML; attribute values are plain decimal numbers or texts; names are
// compared byte for byte, spaces included):
//
//   <armatures version="1">
//     <armature name="RedFox_masterRENDER">
//       <bone name="Body" parent="" x="0" y="42" rotation="0" scaleX="1" scaleY="1" z="2">
//         <display frame="fox/body.png" pivotX="0.5" pivotY="0.3"/>
//       </bone>
//       <bone name="head" parent="Body" x="0" y="60" z="5">
//         <display frame="fox/head.png" pivotX="0.5" pivotY="0.1"/>
//         <display frame="fox/head_sleep.png" pivotX="0.5" pivotY="0.1"/>
//       </bone>
//       <movement name="idle" fps="24" duration="48" loop="1" blend="6">
//         <track bone="head">
//           <key frame="0"/>
//           <key frame="24" y="3" rotation="-4" ease="sineInOut"/>
//           <key frame="48"/>
//         </track>
//         <track bone="Body">
//           <key frame="0" scaleY="1.02" a="255" ease="linear"/>
//           <key frame="30" display="0" r="255" g="230" b="230"/>
//         </track>
//         <event frame="12" name="blink"/>
//       </movement>
//     </armature>
//   </armatures>
//
// Units and axes: lengths in sheet pixels, x to the right, y UP; angles in degrees, positive turns
// clockwise (as for nodes). The armature's origin (0, 0) is the point its owner places; for a
// character that is the middle between its feet.
//
// <armature>: "name" (required, unique in the file). Children: bones, then movements.
//
// <bone>: "name" (required, unique in its armature); "parent" (name of another bone of the same
//   armature, empty or absent for a root; bones may be listed in any order, cycles are refused);
//   rest transform relative to the parent: "x", "y" (default 0), either "rotation" or
//   "skewX"/"skewY" (default 0; "rotation" r means skewX = skewY = r; giving both forms is an
//   error), "scaleX", "scaleY" (default 1); "z" draw order (integer, default 0; lower z is drawn
//   first, equal z keeps file order). Children: zero or more <display>, numbered 0, 1, ... in file
//   order; a bone without displays draws nothing but still carries its children.
//   The bone's local matrix has x axis scaleX * (cos skewY, -sin skewY) and y axis
//   scaleY * (sin skewX, cos skewX), then the translation (x, y); world = parent world * local.
//
// <display>: "frame" (required, a frame name of the data set's sheet); "pivotX", "pivotY" (default
//   0.5): the point of the image, as a fraction of its size from its bottom-left corner, that sits
//   at the bone's origin.
//
// <movement>: "name" (required, unique in its armature); movements are numbered 0, 1, ... in file
//   order and played by number or name. "fps" frames per second (1 to 120, default 24);
//   "duration" in frames (1 to 100000, required); "loop" 1 = loops, 0 = plays once (default 1);
//   "blend" default blend-in time in frames when another movement hands over to this one
//   (default 0). A movement's time runs from frame 0 to frame "duration"; a looping movement
//   wraps to 0 there.
//
// <track>: the keys of one bone ("bone", required, a bone of this armature, at most one track per
//   bone and movement). Bones without a track stay in their rest pose with display 0 and white.
//
// <key>: "frame" (required, 0 to duration, strictly increasing within the track). Values are
//   offsets from the bone's rest transform and absolute for the rest; an absent attribute takes
//   its neutral value, it does not carry over from the previous key:
//     "x", "y" added to the rest position (default 0);
//     "rotation" or "skewX"/"skewY" added to the rest angles (default 0; not both forms);
//     "scaleX", "scaleY" multiply the rest scale (default 1);
//     "display" index of the bone's display to show, -1 = none (default 0); switches, never blends;
//     "r", "g", "b", "a" colour and opacity multiplied into the display, 0 to 255 (default 255);
//     "ease" how the values go from this key to the next: "linear" (default), "step" (hold this
//       key's values until the next key), "sineIn", "sineOut", "sineInOut".
//   Before a track's first key and after its last key the nearest key's values hold.
//
// <event>: "frame" (0 to duration), "name" (required): a frame event fired when playback reaches
//   that frame; events fire in frame order, then file order.
//
// Limits: file at most 16 MiB; per file at most 256 armatures; per armature at most 256 bones and
// 256 movements; per bone at most 64 displays; per track at most 10000 keys; per movement at most
// 10000 events; |x|, |y| at most 100000; |scale| at most 1000; |angle| at most 100000; every number
// finite. A file breaking any rule is refused whole: one log line names the file and the reason,
// and the data set is not registered.
#pragma once

#include "engine/armature/ArmatureData.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class ArmatureReader {
public:
  static constexpr size_t kMaxFileBytes = 16u << 20;

  // Tells whether a frame name exists in the data set's sheet; an empty function accepts any name.
  using FrameCheck = std::function<bool(const std::string& frameName)>;

  // Parses and validates a whole file. On failure returns null and puts one line naming the
  // fault into `error`.
  static std::unique_ptr<ArmatureFile> parse(std::string_view xml, const FrameCheck& hasFrame,
                                             std::string& error);
};

}  // namespace eng
