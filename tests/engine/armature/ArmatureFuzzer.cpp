// Feeds arbitrary bytes to the armature reader: it must never crash or hang, and every armature it
// accepts must pose every bone of every movement at its start, middle and end without fault.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/armature/ArmatureReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto file = eng::ArmatureReader::parse(std::string_view(reinterpret_cast<const char*>(data), size), {}, error);
  if (!file) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const eng::ArmatureData& armature : file->armatures)
    for (const eng::MovementData& movement : armature.movements)
      for (int bone = 0; bone < static_cast<int>(armature.bones.size()); ++bone)
        for (float frame : {0.0f, movement.duration * 0.5f, float(movement.duration)}) {
          const eng::BonePose pose = eng::samplePose(armature, movement, bone, frame);
          if (!std::isfinite(pose.transform.x) || !std::isfinite(pose.transform.scaleY)) std::abort();
        }
  return 0;
}
