// Small armature data sets written on the spot: a sheet of plain coloured frames (a PNG or a
// texture archive beside its plist) for the armature files tests write, and a device that keeps
// the vertices of every quad draw, for checking where displays land. No test framework here, so
// benchmarks use it too.
#pragma once

#include "engine/io/Files.h"
#include "engine/base/Context.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/TextureArchive.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace armaturetest {

struct FixtureFrame {
  std::string name;
  int width, height;
  uint8_t r = 255, g = 255, b = 255;
};

inline constexpr eng::TextureKey kArchiveKey = {0x01234567u, 0x89abcdefu, 0xfedcba98u, 0x76543210u};

// Writes the texture (a PNG, or a texture archive under kArchiveKey, which it installs, when the
// name ends in ".pvr.ccz"; "<set>.png" by default) with the frames side by side, and "<set>.plist"
// describing them, into `dir`.
inline void WriteSheet(const std::filesystem::path& dir, const std::string& set, const std::vector<FixtureFrame>& frames,
                       std::string texture = "") {
  if (texture.empty()) texture = set + ".png";
  int width = 1, height = 1;
  for (const FixtureFrame& f : frames) {
    width += f.width;
    height = std::max(height, f.height);
  }
  eng::Image image;
  image.width = width;
  image.height = height;
  image.rgba.assign(size_t(width * height * 4), 0);
  std::string entries;
  int x = 0;
  for (const FixtureFrame& f : frames) {
    for (int py = 0; py < f.height; ++py)
      for (int px = 0; px < f.width; ++px) {
        uint8_t* p = &image.rgba[size_t((py * image.width + x + px) * 4)];
        p[0] = f.r, p[1] = f.g, p[2] = f.b, p[3] = 255;
      }
    const std::string size = std::to_string(f.width) + "," + std::to_string(f.height);
    entries += "<key>" + f.name + "</key><dict><key>frame</key><string>{{" + std::to_string(x) + ",0},{" + size +
               "}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
               "<key>sourceSize</key><string>{" + size + "}</string></dict>";
    x += f.width;
  }
  std::vector<uint8_t> bytes;
  if (texture.ends_with(".pvr.ccz")) {
    for (int i = 0; i < 4; ++i) eng::context().textures().setArchiveKeyPart(i, kArchiveKey[size_t(i)]);
    image.premultiplyAlpha();
    bytes = eng::TextureArchive::encode({image.width, image.height, true, image.rgba}, kArchiveKey);
  } else {
    std::string error;
    image.encodePng(true, bytes, error);
  }
  eng::Files& files = eng::context().files();
  files.writeBytes((dir / texture).string(), bytes.data(), bytes.size());
  files.writeText((dir / (set + ".plist")).string(),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
                      entries + "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + texture +
                      "</string></dict></dict></plist>");
}

// Keeps the vertices of each quad draw.
class VertexDevice : public eng::NullRenderDevice {
public:
  void drawQuads(const eng::QuadVertex* vertices, int quadCount, uint32_t texture, eng::ShaderProgram program,
                 eng::BlendFunc blendFunc) override {
    NullRenderDevice::drawQuads(vertices, quadCount, texture, program, blendFunc);
    quads.emplace_back(vertices, vertices + quadCount * 4);
  }
  std::vector<std::vector<eng::QuadVertex>> quads;  // per draw call, four corners per quad
};

}  // namespace armaturetest
