// texarchive: packs a PNG (straight alpha) into an encrypted texture archive with premultiplied alpha.
//   texarchive --key <32 hex digits> in.png out.pvr.ccz
#include "engine/render/Image.h"
#include "engine/render/TextureArchive.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "texarchive: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Five counts the program name, so the key option must come first and the two paths last.
  if (argc != 5 || std::string(argv[1]) != "--key")
    return fail("usage: texarchive --key <32 hex digits> in.png out.pvr.ccz");
  eng::TextureKey key;
  if (!eng::TextureArchive::parseKey(argv[2], key)) return fail("the key must be 32 hex digits");

  std::ifstream in(argv[3], std::ios::binary);
  if (!in) return fail(std::string("cannot read ") + argv[3]);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  eng::Image image;
  std::string error;
  if (!image.decodePng(png.data(), png.size(), error))
    return fail(std::string(argv[3]) + ": " + error);
  // Has to run while image still owns its pixels, because the next statement moves them out. A red
  // of 200 at alpha 128 becomes about 100.
  image.premultiplyAlpha();

  eng::TextureArchive::Pixels pixels{image.width, image.height, true, std::move(image.rgba)};
  const std::vector<uint8_t> archive = eng::TextureArchive::encode(pixels, key);
  const std::string target = argv[4];
  // Written beside the target under a temporary name, so a write error reported below returns
  // before the target is touched.
  const std::string temp = target + ".tmp";
  {
    // The inner scope flushes and closes the stream before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(archive.data()), std::streamsize(archive.size()));
    if (!out) return fail("cannot write " + temp);
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) return fail("cannot write " + target);
  return 0;
}
