// Loading textures and sheets, and what bad files do: one log line, no texture, nothing on screen.
#include "RenderTestSupport.h"

#include "engine/render/TextureArchive.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"

#include <filesystem>

using namespace eng;

namespace {

const TextureKey kKey{1, 2, 3, 4};

class TextureLoadingTest : public rendertest::ScratchTest {
protected:
  // The base set-up runs first, then the cache gets the same key that the tests encrypt with, one
  // part at a time.
  void SetUp() override {
    ScratchTest::SetUp();
    for (int i = 0; i < 4; ++i) context().textures().setArchiveKeyPart(i, kKey[size_t(i)]);
  }
  // The archive is flagged as premultiplied, so the colours are multiplied in a copy first and the
  // caller's image stays as it was. Passing a key other than kKey produces an archive that the
  // cache cannot open.
  void writeArchive(const std::string& name, const Image& image, const TextureKey& key) {
    Image premultiplied = image;
    premultiplied.premultiplyAlpha();
    write(name, TextureArchive::encode({image.width, image.height, true, premultiplied.rgba}, key));
  }
  // Writes a sheet of two frames for an 8x4 texture. a.png is a 4x2 rectangle trimmed from an 8x4
  // picture; r.png is an untrimmed 4x2 picture stored turned, so it covers 2x4 pixels of the
  // texture. The texture name is a parameter so that a test can point the sheet at a file that
  // does not exist.
  void writeSheet(const std::string& plist, const std::string& texture) {
    writeText(plist,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
              "<key>a.png</key><dict><key>frame</key><string>{{0,0},{4,2}}</string><key>offset</key>"
              "<string>{1,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{8,4}</string></dict>"
              "<key>r.png</key><dict><key>frame</key><string>{{4,0},{4,2}}</string><key>offset</key>"
              "<string>{0,0}</string><key>rotated</key><true/><key>sourceSize</key><string>{4,2}</string></dict>"
              "</dict><key>metadata</key><dict><key>textureFileName</key><string>" +
                  texture + "</string></dict></dict></plist>");
  }
};

TEST_F(TextureLoadingTest, LoadsPngPremultipliedAndArchiveWithItsFlag) {
  // Alpha 128 makes the pixel translucent, a case where straight and premultiplied colours differ.
  write("straight.png", png(solid(2, 2, 200, 100, 50, 128)));
  writeArchive("sheet.pvr.ccz", solid(8, 4, 10, 20, 30, 255), kKey);
  Texture* fromPng = context().textures().addImage("straight.png");
  ASSERT_NE(nullptr, fromPng);
  EXPECT_TRUE(fromPng->hasPremultipliedAlpha());
  EXPECT_EQ(BlendFunc::premultiplied(), fromPng->defaultBlendFunc());
  Texture* fromArchive = context().textures().addImage("sheet.pvr.ccz");
  ASSERT_NE(nullptr, fromArchive);
  EXPECT_EQ(8, fromArchive->pixelsWide());
  EXPECT_EQ(4, fromArchive->pixelsHigh());
  // Loading the same name again must give the same object, and a plain lookup must find it too.
  EXPECT_EQ(fromArchive, context().textures().addImage("sheet.pvr.ccz"));
  EXPECT_EQ(fromArchive, context().textures().textureForKey("sheet.pvr.ccz"));
  EXPECT_TRUE(m_log.empty());
}

TEST_F(TextureLoadingTest, BadFilesLogOneLineAndGiveNothing) {
  write("notpng.png", {'h', 'e', 'l', 'l', 'o'});
  writeArchive("wrongkey.pvr.ccz", solid(4, 4, 1, 2, 3, 255), {9, 9, 9, 9});
  writeArchive("good.pvr.ccz", solid(4, 4, 1, 2, 3, 255), kKey);
  std::vector<uint8_t> bytes;
  context().files().readBytes(path("good.pvr.ccz"), bytes);
  // Cutting the tail off a valid archive leaves its start and its key correct, so only the missing
  // bytes can cause the failure.
  bytes.resize(bytes.size() - 7);
  write("truncated.pvr.ccz", bytes);
  for (const char* file : {"missing.png", "notpng.png", "wrongkey.pvr.ccz", "truncated.pvr.ccz"}) {
    // Cleared for each file, so the count below is the number of lines from one load, and that
    // line has to name the file.
    m_log.clear();
    EXPECT_EQ(nullptr, context().textures().addImage(file)) << file;
    ASSERT_EQ(1u, m_log.size()) << file;
    EXPECT_NE(std::string::npos, m_log[0].find(file)) << m_log[0];
  }
  m_log.clear();
  // A missing picture still gives a usable sprite, with no texture and zero size, so callers need
  // not handle a null sprite here.
  Sprite* sprite = Sprite::create("missing.png");
  ASSERT_NE(nullptr, sprite);
  EXPECT_EQ(nullptr, sprite->texture());
  EXPECT_EQ(Size(), sprite->contentSize());
  EXPECT_EQ(1u, m_log.size());
}

TEST_F(TextureLoadingTest, FilesDecodedAheadLoadAndFailAsAddImageAlone) {
  writeArchive("good.pvr.ccz", solid(8, 4, 10, 20, 30, 255), kKey);
  write("straight.png", png(solid(2, 2, 200, 100, 50, 128)));
  writeArchive("wrongkey.pvr.ccz", solid(4, 4, 1, 2, 3, 255), {9, 9, 9, 9});
  // A directory passes the existence check but cannot be read, which separates the "unreadable"
  // error from "not found".
  std::filesystem::create_directory(path("folder.png"));  // found, but not a file to read
  TextureCache& textures = context().textures();
  // Good and bad files go in together, so one failure must not spoil the others.
  textures.decodeAhead({"good.pvr.ccz", "straight.png", "wrongkey.pvr.ccz", "missing.png", "folder.png"});
  std::string error;
  // The checks come before any addImage, so the answers cannot come from textures that are already
  // loaded.
  EXPECT_TRUE(textures.checkDecodes("good.pvr.ccz", error));
  EXPECT_FALSE(textures.checkDecodes("wrongkey.pvr.ccz", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(textures.checkDecodes("missing.png", error));
  EXPECT_EQ("not found", error);
  EXPECT_FALSE(textures.checkDecodes("folder.png", error));
  EXPECT_EQ("unreadable", error);
  EXPECT_TRUE(m_log.empty());  // checking does not log; loading does

  Texture* archive = textures.addImage("good.pvr.ccz");
  ASSERT_NE(nullptr, archive);
  EXPECT_EQ(8, archive->pixelsWide());
  Texture* image = textures.addImage("straight.png");
  ASSERT_NE(nullptr, image);
  EXPECT_TRUE(image->hasPremultipliedAlpha());
  // The earlier failures were silent, so addImage has to report them now, with one line for each
  // file just as if nothing had been decoded ahead.
  for (const char* file : {"wrongkey.pvr.ccz", "missing.png", "folder.png"}) {
    m_log.clear();
    EXPECT_EQ(nullptr, textures.addImage(file)) << file;
    ASSERT_EQ(1u, m_log.size()) << file;
    EXPECT_NE(std::string::npos, m_log[0].find(file)) << m_log[0];
  }
}

// The archive is decoded ahead while the cache still holds kKey, which cannot open it. Changing
// the key must discard that failed result; if it were kept, addImage would return null and log a
// line although the key is now right.
TEST_F(TextureLoadingTest, ANewKeyDropsWhatWasDecodedAheadUnderTheOld) {
  const TextureKey other{5, 6, 7, 8};
  writeArchive("rekeyed.pvr.ccz", solid(4, 4, 1, 2, 3, 255), other);
  context().textures().decodeAhead({"rekeyed.pvr.ccz"});
  // The parts arrive one by one, so the key is a mixture of old and new until the last call.
  for (int i = 0; i < 4; ++i) context().textures().setArchiveKeyPart(i, other[size_t(i)]);
  EXPECT_NE(nullptr, context().textures().addImage("rekeyed.pvr.ccz"));
  EXPECT_TRUE(m_log.empty());
}

TEST_F(TextureLoadingTest, SheetFramesKeepTrimAndRotation) {
  writeArchive("sheet.pvr.ccz", solid(8, 4, 10, 20, 30, 255), kKey);
  writeSheet("sheet.plist", "sheet.pvr.ccz");
  // The sheet loads its texture through the name in its metadata, so the archive has to be written
  // before this call.
  ASSERT_TRUE(context().frames().addSpriteFramesWithFile("sheet.plist"));
  EXPECT_EQ((std::vector<std::string>{"a.png", "r.png"}), context().frames().frameNames());
  Sprite* trimmed = Sprite::createWithFrameName("a.png");
  EXPECT_EQ(Size(8, 4), trimmed->contentSize());
  // The 4x2 rectangle sits centred in 8x4, moved right by the offset of 1.
  EXPECT_FLOAT_EQ(3, trimmed->quad().bl.x);
  // Vertically there is no offset: (4 - 2) / 2 = 1. Horizontally it is (8 - 4) / 2 + 1 = 3, and
  // the right edge follows at 3 + 4 = 7.
  EXPECT_FLOAT_EQ(1, trimmed->quad().bl.y);
  EXPECT_FLOAT_EQ(7, trimmed->quad().tr.x);
  // The frame ends at pixel 4 of 8 across and pixel 2 of 4 down, hence 0.5 for both. v is 0 at the
  // top edge, so the bottom corner has the larger v.
  EXPECT_FLOAT_EQ(0.5f, trimmed->quad().tr.u);
  EXPECT_FLOAT_EQ(0.0f, trimmed->quad().tr.v);
  EXPECT_FLOAT_EQ(0.5f, trimmed->quad().bl.v);

  // 4x2, stored a quarter turn clockwise in the 2x4 cell at x 4: its top-left is the cell's top-right.
  Sprite* rotated = Sprite::createWithFrameName("r.png");
  // The content size is that of the upright picture, not of the turned cell.
  EXPECT_EQ(Size(4, 2), rotated->contentSize());
  EXPECT_FLOAT_EQ(6.0f / 8, rotated->quad().tl.u);
  EXPECT_FLOAT_EQ(0.0f, rotated->quad().tl.v);
  // The picture's left edge lies along the cell's top, so going from top-left to bottom-left moves
  // u from 6/8 to 4/8 while v stays 0.
  EXPECT_FLOAT_EQ(4.0f / 8, rotated->quad().bl.u);
  EXPECT_FLOAT_EQ(0.0f, rotated->quad().bl.v);
  // The picture's top edge runs down the cell's right side, from v 0 to 4/4 = 1.
  EXPECT_FLOAT_EQ(6.0f / 8, rotated->quad().tr.u);
  EXPECT_FLOAT_EQ(1.0f, rotated->quad().tr.v);

  // Flipping swaps the corner positions: the left corner moves to x 4, the full width, and the
  // right one to 0.
  rotated->setFlippedX(true);
  EXPECT_FLOAT_EQ(4, rotated->quad().bl.x);
  EXPECT_FLOAT_EQ(0, rotated->quad().br.x);
}

TEST_F(TextureLoadingTest, SheetWithMissingTextureLogsOneLine) {
  writeSheet("broken.plist", "nowhere.pvr.ccz");
  EXPECT_FALSE(context().frames().addSpriteFramesWithFile("broken.plist"));
  ASSERT_EQ(1u, m_log.size());
  // The one line names the texture, which is the file that is really absent, and not the sheet.
  EXPECT_NE(std::string::npos, m_log[0].find("nowhere.pvr.ccz"));
  m_log.clear();
  // The failed sheet must leave none of its frames behind, and asking for one logs a line of its
  // own.
  EXPECT_EQ(nullptr, context().frames().frameByName("a.png"));
  EXPECT_EQ(1u, m_log.size());
}

TEST_F(TextureLoadingTest, RemoveUnusedKeepsTexturesInUse) {
  write("one.png", png(solid(2, 2, 1, 1, 1, 255)));
  write("two.png", png(solid(2, 2, 1, 1, 1, 255)));
  RefPtr<Texture> held = context().textures().addImage("one.png");
  context().textures().addImage("two.png");
  // Drained first, so that a reference still waiting in the pool cannot count as use. After that
  // the RefPtr is what keeps one.png, while two.png has no holder outside the cache.
  context().autoreleasePool().drain();
  context().textures().removeUnusedTextures();
  EXPECT_EQ(held.get(), context().textures().textureForKey("one.png"));
  EXPECT_EQ(nullptr, context().textures().textureForKey("two.png"));
}

TEST_F(TextureLoadingTest, TextureParametersAndMipmaps) {
  write("one.png", png(solid(4, 4, 1, 1, 1, 255)));
  Texture* texture = context().textures().addImage("one.png");
  texture->setTexParameters({texparam::kLinearMipmapLinear, texparam::kLinear, texparam::kRepeat, texparam::kRepeat});
  // The mipmaps matter for the smooth setting below, which returns to a mipmapped filter.
  texture->generateMipmap();
  texture->setAliasTexParameters();
  EXPECT_EQ(texparam::kNearest, texture->texParameters().minFilter);
  texture->setAntiAliasTexParameters();
  // Going to nearest and back restores trilinear minification, and the repeat wrapping set at the
  // start survives both switches.
  EXPECT_EQ(texparam::kLinearMipmapLinear, texture->texParameters().minFilter);
  EXPECT_EQ(texparam::kLinear, texture->texParameters().magFilter);
  EXPECT_EQ(texparam::kRepeat, texture->texParameters().wrapS);
}

}  // namespace
