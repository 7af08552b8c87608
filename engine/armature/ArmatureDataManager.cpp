/*
 * Loads armature data sets and finds armatures by name. Registration puts the texture and sheet
 * into their caches first, because the parser checks display frames against the frame cache, and
 * only then reads and parses the armature file. A set is known by its armature file name alone,
 * and a failed attempt is not recorded, so the next call tries again.
 */
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Context.h"

#include "engine/armature/ArmatureReader.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

bool ArmatureDataManager::addArmatureFileInfo(const std::string& texture, const std::string& sheet,
                                              const std::string& armatureFile) {
  if (m_loaded.count(armatureFile)) return true;
  // The caches log a missing texture or sheet themselves.
  if (!eng::context().textures().addImage(texture) || !eng::context().frames().addSpriteFramesWithFile(sheet))
    return false;
  const std::string path = eng::context().files().fullPathFor(armatureFile);
  std::vector<uint8_t> bytes;
  if (path.empty() || !eng::context().files().readBytes(path, bytes)) {
    log("Armature data %s not found", armatureFile.c_str());
    return false;
  }
  std::string error;
  const FrameCache& frames = eng::context().frames();
  std::unique_ptr<ArmatureFile> file = ArmatureReader::parse(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
      [&frames](const std::string& frame) { return frames.hasFrame(frame); }, error);
  if (!file) {
    log("Armature data %s refused: %s", armatureFile.c_str(), error.c_str());
    return false;
  }
  // Holding each file by pointer keeps its armatures at a fixed address while the vector grows, so
  // results of armatureData stay valid until removeAll.
  m_files.push_back(std::move(file));
  m_loaded.insert(armatureFile);
  return true;
}

const ArmatureData* ArmatureDataManager::armatureData(const std::string& name) const {
  // Files are searched in registration order, so the earliest of equal names wins.
  for (const auto& file : m_files)
    for (const ArmatureData& armature : file->armatures)
      if (armature.name == name) return &armature;
  return nullptr;
}

void ArmatureDataManager::removeAll() {
  m_files.clear();
  m_loaded.clear();
}

}  // namespace eng
