/*
 * Writes a small set of generated images to disk and builds a scene that draws them beside colour
 * layers and labels. The pictures are painted into RGBA buffers and packed into one sheet, which
 * is stored as an archive encoded with the demo key next to a matching frame list; a separate
 * stripe goes out as PNG. Scene creation reads these files back, so the writer has to have run for
 * the same directory beforehand. Both sides depend on the same key, file names and frame names.
 */
#include "RenderDemoScene.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

#include <cstdio>

namespace demo {

using namespace eng;

namespace {

struct Rgba {
  uint8_t r, g, b, a;
};

// Overwrites the pixels, alpha included, without blending or clipping, so the rectangle must lie
// inside the image.
void fill(Image& image, int x0, int y0, int w, int h, Rgba c) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
}

// Zero bytes are transparent black, which is what remains in the gaps between packed frames.
Image blank(int w, int h) {
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(size_t(w) * h * 4, 0);
  return image;
}

// Quadrants red, green / blue, white (top row first), 64 x 64.
Image quadrants() {
  Image image = blank(64, 64);
  fill(image, 0, 0, 32, 32, {255, 0, 0, 255});
  fill(image, 32, 0, 32, 32, {0, 255, 0, 255});
  fill(image, 0, 32, 32, 32, {0, 0, 255, 255});
  fill(image, 32, 32, 32, 32, {255, 255, 255, 255});
  return image;
}

void copy(const Image& from, Image& to, int x0, int y0, bool rotated) {
  for (int py = 0; py < from.height; ++py)
    for (int px = 0; px < from.width; ++px) {
      // Rotated frames are stored a quarter turn clockwise: the frame's top runs down the right side.
      const int ax = rotated ? x0 + from.height - 1 - py : x0 + px;
      // With rotation a source row becomes a column, so the area taken is from.height wide and
      // from.width high. For the 64 x 64 frame at x0 = 66, source (0, 0) lands at (129, 0) and
      // source (0, 63) at (66, 0).
      const int ay = rotated ? y0 + px : y0 + py;
      std::copy_n(&from.rgba[(size_t(py) * from.width + px) * 4], 4, &to.rgba[(size_t(ay) * to.width + ax) * 4]);
    }
}

// The name goes into the XML as it is, so it must need no escaping, and the whole entry has to fit
// in 512 bytes because snprintf cuts anything beyond.
std::string frameEntry(const char* name, int x, int y, int w, int h, bool rotated) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer,
                "<key>%s</key><dict><key>frame</key><string>{{%d,%d},{%d,%d}}</string>"
                "<key>offset</key><string>{0,0}</string><key>rotated</key><%s/>"
                "<key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>"
                "<key>sourceSize</key><string>{%d,%d}</string></dict>",
                name, x, y, w, h, rotated ? "true" : "false", w, h, w, h);
  return buffer;
}

bool writePng(const Image& image, const std::string& path) {
  std::vector<uint8_t> png;
  std::string error;
  return image.encodePng(true, png, error) && context().files().writeBytes(path, png.data(), png.size());
}

// A strip drawn through a custom command: its own vertex arrays, a repeating texture, vertex colours.
class TexturedStrip : public Node {
public:
  static TexturedStrip* create(Texture* texture) {
    auto* strip = new TexturedStrip(texture);
    strip->autorelease();
    return strip;
  }

  void draw(Renderer& renderer, const Mat4& transform, uint32_t) override {
    if (!m_texture) return;
    // The command is handed over by address, so it is a member that outlives this call. The
    // transform given here is the one the callback receives.
    m_command.init(globalZOrder(), transform);
    renderer.addCommand(&m_command);
  }

private:
  explicit TexturedStrip(Texture* texture) : m_texture(texture) {
    // Three pairs along x: 0, 300, 600; 64 high. Texture texels are 2 px (u runs 1/32 per px).
    const float xs[3] = {0, 300, 600};
    // Equal colours at 0 and 300 keep the first half plain red; the second half blends from red to
    // blue.
    const uint8_t colours[3][4] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}};
    for (int i = 0; i < 3; ++i) {
      // Each pair runs y = 0 then y = 64, the zigzag order a triangle strip needs. The last
      // vertex, i = 2 and edge = 1, is v = 5: position (600, 64), texture coordinate (18.75, 2).
      for (int edge = 0; edge < 2; ++edge) {
        const int v = i * 2 + edge;
        m_positions[v * 2] = xs[i];
        m_positions[v * 2 + 1] = edge ? 64.0f : 0.0f;
        m_texCoords[v * 2] = xs[i] / 32.0f;
        m_texCoords[v * 2 + 1] = edge ? 2.0f : 0.0f;
        std::copy_n(colours[i], 4, &m_colors[v * 4]);
      }
    }
    // The callback refers to this node, and the mesh points into its member arrays instead of
    // copying them into locals. The command belongs to the node, so its callback lives no longer
    // than the arrays it uses.
    m_command.setCallback([this](Renderer& renderer, const Mat4& transform) {
      MeshDraw mesh;
      mesh.primitive = Primitive::TriangleStrip;
      mesh.vertexCount = 6;
      mesh.positions = m_positions;
      mesh.texCoords = m_texCoords;
      mesh.colors = m_colors;
      mesh.texture = m_texture->handle();
      mesh.blendFunc = BlendFunc::straight();
      mesh.transform = transform.m;
      renderer.drawMesh(mesh);
    });
  }

  // A counted reference, so the texture stays alive as long as the strip draws with it.
  RefPtr<Texture> m_texture;
  float m_positions[12];
  float m_texCoords[12];
  uint8_t m_colors[24];
  CustomCommand m_command;
};

}  // namespace

// Returns false and logs when the directory or a file cannot be written. The steps stop at the
// first failure, and files written before it stay on disk.
bool writeFixtures(const std::string& directory) {
  Image sheet = blank(256, 128);
  const Image quad = quadrants();
  // Frames are packed two pixels apart: columns 64-65 and 130-131 and rows 64-65 stay empty. The
  // same positions are repeated in the frame entries below, so both must change together.
  copy(quad, sheet, 0, 0, false);
  copy(quad, sheet, 66, 0, true);
  // Nine-slice frame 30 x 30: brown corners, orange edges, cream centre.
  Image panel = blank(30, 30);
  // Orange covers the whole square first; the corners and the centre then paint over it. What is
  // left are edges 10 wide, matching the centre rectangle (10, 10, 10, 10) the scene passes for
  // this panel.
  fill(panel, 0, 0, 30, 30, {255, 140, 0, 255});
  for (int cy : {0, 20})
    for (int cx : {0, 20}) fill(panel, cx, cy, 10, 10, {120, 60, 20, 255});
  fill(panel, 10, 10, 10, 10, {250, 240, 200, 255});
  copy(panel, sheet, 132, 0, false);
  // Bar 200 x 40, sky blue.
  Image bar = blank(200, 40);
  fill(bar, 0, 0, 200, 40, {60, 160, 255, 255});
  copy(bar, sheet, 0, 66, false);
  // Painted pixels are opaque and the gaps are all zero, so premultiplying alters no value in this
  // particular sheet.
  sheet.premultiplyAlpha();

  const TextureArchive::Pixels pixels{sheet.width, sheet.height, true, sheet.rgba};
  const std::vector<uint8_t> archive = TextureArchive::encode(pixels, kDemoKey);
  Files& files = context().files();
  const std::string plist =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
      frameEntry("demo_quadrants.png", 0, 0, 64, 64, false) +
      frameEntry("demo_quadrants_rotated.png", 66, 0, 64, 64, true) +
      frameEntry("demo_panel.png", 132, 0, 30, 30, false) + frameEntry("demo_bar.png", 0, 66, 200, 40, false) +
      "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key>"
      "<string>{256,128}</string><key>textureFileName</key><string>demo_sheet.pvr.ccz</string></dict></dict></plist>";

  // 16 x 16 checker of 8-texel cells, white and grey.
  Image stripe = blank(16, 16);
  // Grey fills the whole tile first, so only the two white cells on the diagonal need painting.
  fill(stripe, 0, 0, 16, 16, {100, 100, 100, 255});
  fill(stripe, 0, 0, 8, 8, {255, 255, 255, 255});
  fill(stripe, 8, 8, 8, 8, {255, 255, 255, 255});

  // The empty test comes first because back() on an empty string is undefined. "out" becomes
  // "out/", while an empty directory stays empty and the file names are used bare.
  const std::string dir = directory.empty() || directory.back() == '/' ? directory : directory + "/";
  const bool ok = files.createDirectory(dir) && files.writeBytes(dir + "demo_sheet.pvr.ccz", archive.data(), archive.size()) &&
                  files.writeText(dir + "demo_sheet.plist", plist) && writePng(stripe, dir + "demo_stripe.png");
  if (!ok) log("Render demo fixtures could not be written to %s", dir.c_str());
  return ok;
}

Scene* createScene(const std::string& directory) {
  const std::string dir = directory.empty() || directory.back() == '/' ? directory : directory + "/";
  TextureCache& textures = context().textures();
  // The key parts go in before the frame list is loaded, because that list names the encrypted
  // sheet as its texture.
  for (int i = 0; i < 4; ++i) textures.setArchiveKeyPart(i, kDemoKey[size_t(i)]);
  context().frames().addSpriteFramesWithFile(dir + "demo_sheet.plist");

  Scene* scene = Scene::create();
  scene->addChild(ColorLayer::create({30, 30, 46, 255}));

  // Colour layers under a parent with cascading opacity 128.
  Node* faded = Node::create();
  // Without cascading, the children would ignore the parent's opacity. Each layer is faded by
  // itself, so where the two overlap, an area of 80 x 100, the red shows through the green.
  faded->setCascadeOpacityEnabled(true);
  faded->setOpacity(128);
  ColorLayer* red = ColorLayer::create({255, 0, 0, 255}, 160, 140);
  red->setPosition(40, 780);
  ColorLayer* green = ColorLayer::create({0, 255, 0, 255}, 160, 140);
  green->setPosition(120, 820);
  faded->addChild(red);
  faded->addChild(green);
  scene->addChild(faded);

  // Sprites from the encrypted sheet, plain and stored rotated.
  Sprite* plain = Sprite::createWithFrameName("demo_quadrants.png");
  plain->setPosition(420, 850);
  scene->addChild(plain);
  Sprite* rotated = Sprite::createWithFrameName("demo_quadrants_rotated.png");
  rotated->setPosition(540, 850);
  scene->addChild(rotated);

  // Nine-slice stretched to 280 x 120, centred at (170, 660).
  NineSlice* panel = NineSlice::createWithFrameName("demo_panel.png", Rect(10, 10, 10, 10));
  panel->setPreferredSize({280, 120});
  panel->setPosition(170, 660);
  scene->addChild(panel);

  // Horizontal bar filling from the left, at 50 %.
  ProgressBar* bar = ProgressBar::create(Sprite::createWithFrameName("demo_bar.png"));
  bar->setType(ProgressBar::Type::Bar);
  // The midpoint pins the left end and the change rate lets only the width vary, so 50 % shows 100
  // of the bar's 200 pixels.
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(50);
  bar->setPosition(470, 660);
  scene->addChild(bar);

  // Outlined TrueType label and a bitmap-font label.
  Label* title = Label::createWithTTF({"font_kronika.ttf", 56, 0}, "Wobble", TextHAlignment::Center);
  title->setTextColor({255, 255, 255, 255});
  title->enableOutline({195, 110, 0, 255}, 4);
  title->setPosition(320, 500);
  scene->addChild(title);
  Label* digits = Label::createWithBMFont("font_kroika_white_32.fnt", "0123");
  digits->setPosition(320, 400);
  scene->addChild(digits);

  // Scripts the fallback fonts cover, with a soft shadow.
  Label* scripts = Label::createWithTTF({"font_kronika.ttf", 30, 0}, "Привет 简体 繁體 日本語 한국어 ไทย", TextHAlignment::Center);
  scripts->enableShadow({0, 0, 0, 200}, {2, -2}, 1);
  scripts->setPosition(320, 110);
  scene->addChild(scripts);

  // Textured triangle strip with a repeating texture and vertex colours, from (20, 200).
  if (Texture* stripe = textures.addImage(dir + "demo_stripe.png")) {
    // Repeat is needed because u runs up to 18.75. The mipmap filter relies on the levels
    // generated next; without them the texture would be incomplete.
    stripe->setTexParameters({texparam::kLinearMipmapLinear, texparam::kLinear, texparam::kRepeat, texparam::kRepeat});
    stripe->generateMipmap();
    TexturedStrip* strip = TexturedStrip::create(stripe);
    strip->setPosition(20, 200);
    scene->addChild(strip);
  }
  return scene;
}

}  // namespace demo
