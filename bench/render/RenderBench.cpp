// CPU cost of drawing: 2,000 moving sprites from one sheet through the scene graph (visit, batching,
// submission) beside a raw baseline that submits the same quads straight through GLES; steady frames
// of TrueType labels (no shaping, no glyph rendering). Counters: draw calls per frame, heap
// allocations per frame, shapes and rasters per frame, and the engine's own time per moving sprite
// beside a hand-written fill of the same quads (x_hand_fill, their ratio). Runs on SDL's offscreen
// driver (GLES 2 on llvmpipe); the rasteriser's own threads are outside the measured CPU time, and
// glFinish runs untimed.
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Stage.h"
#include "engine/io/Files.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/platform/ContextSetup.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Image.h"
#include "engine/render/gl/GLRenderDevice.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextShaper.h"
#include "engine/core/Display.h"
#include "support/AllocationCounter.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using namespace eng;

// The raw baseline numbers vertices with 16 bits: 2000 quads reach vertex 7999, and 16384 quads
// would be the limit.
constexpr int kSprites = 2000;
constexpr int kWidth = 640, kHeight = 960;

// One offscreen window, GL context, device and renderer, shared between benchmarks. Nothing here
// destroys them, so they last until the process ends.
struct GlBench {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  GLRenderDevice* device = nullptr;
  Renderer* renderer = nullptr;

  // Sets everything up on the first call and returns the same object afterwards, because Google
  // Benchmark may call a benchmark function several times while it settles the iteration count.
  // The order matters: the hint before SDL_Init, the attributes before the window, and a current
  // context before the device.
  static GlBench& get() {
    static GlBench bench;
    if (!bench.window) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      SDL_Init(SDL_INIT_VIDEO);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
      bench.window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
      bench.gl = SDL_GL_CreateContext(bench.window);
      bench.device = new GLRenderDevice();
      eng::useRenderDevice(bench.device);
      bench.renderer = &eng::context().renderer();
      eng::context().display().setFrameSize({float(kWidth), float(kHeight)});
    }
    return bench;
  }
};

// A 256 x 256 sheet with 16 frames of 64 x 64.
std::vector<RefPtr<SpriteFrame>> makeFrames() {
  Image image;
  image.width = image.height = 256;
  image.premultiplied = true;
  image.rgba.resize(256 * 256 * 4);
  // The byte pattern repeats every 256 bytes, which is 64 pixels, so the 16 frames hold identical
  // pixels and cannot be told apart on screen.
  for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = uint8_t(i * 7);
  Texture* texture = Texture::create(image);
  std::vector<RefPtr<SpriteFrame>> frames;
  // Frames run four to a row: frame 6 starts at x 128, y 64. They share one texture, so their
  // sprites can be batched.
  for (int i = 0; i < 16; ++i)
    frames.emplace_back(SpriteFrame::create(texture, Rect(float(i % 4) * 64, float(i / 4) * 64, 64, 64)));
  return frames;
}

// Depends on its arguments alone, so the engine and the hand-written fill place their quads alike.
// Sprite 100 in frame 10 lands at 3730 % 640 = 530 and 9120 % 960 = 480. Each frame adds 3 to x
// and 2 to y, wrapping at the screen size.
Vec2 placeOf(int i, int frame) {
  return {float((i * 37 + frame * 3) % kWidth), float((i * 91 + frame * 2) % kHeight)};
}

void BM_SceneGraph2000Sprites(benchmark::State& state) {
  GlBench& bench = GlBench::get();
  const auto frames = makeFrames();
  RefPtr<Scene> scene = Scene::create();
  std::vector<Sprite*> sprites;
  for (int i = 0; i < kSprites; ++i) {
    Sprite* sprite = Sprite::createWithSpriteFrame(frames[size_t(i % 16)].get());
    // Matches the grey of 200 that the raw baseline passes to fillQuadsByHand.
    sprite->setOpacity(200);
    scene->addChild(sprite);
    sprites.push_back(sprite);
  }
  // Drains the pool before timing starts. From here the raw pointers in sprites rely on the scene
  // keeping its children alive.
  eng::context().autoreleasePool().drain();
  int frame = 0;
  uint64_t allocations = 0, drawCalls = 0, counted = 0;
  for (auto _ : state) {
    for (int i = 0; i < kSprites; ++i) sprites[size_t(i)]->setPosition(placeOf(i, frame));
    // Taken after the sprites have moved, so setPosition counts towards the time but not towards
    // the allocations.
    const uint64_t before = AllocationCount();
    bench.renderer->beginFrame();
    bench.device->beginFrame(kWidth, kHeight);
    bench.device->clear(0, 0, 0, 1);
    scene->visit(*bench.renderer, Mat4::IDENTITY, 0);
    bench.renderer->render(kWidth, kHeight);
    // The first three frames are left out as warm-up. With three iterations or fewer, counted
    // stays 0 and the counters report 0 instead of dividing by it.
    if (frame > 2) {
      allocations += AllocationCount() - before;
      drawCalls += bench.renderer->stats().drawCalls;
      ++counted;
    }
    // Waiting for the rasteriser with the clock stopped keeps this frame's pixel work from
    // delaying the next timed frame.
    state.PauseTiming();
    bench.device->finish();
    ++frame;
    state.ResumeTiming();
  }
  state.counters["draw_calls"] = counted ? double(drawCalls) / double(counted) : 0;
  state.counters["allocs_per_frame"] = counted ? double(allocations) / double(counted) : 0;
}
BENCHMARK(BM_SceneGraph2000Sprites)->Unit(benchmark::kMicrosecond);

// The 2,000 moving quads of the scenes above (positions, texture regions, one grey level for colour
// and alpha) written by hand into a vertex array: the floor for the engine's own work.
void fillQuadsByHand(const std::vector<RefPtr<SpriteFrame>>& frames, int frame, uint8_t grey,
                     std::vector<QuadVertex>& out) {
  // Once out has its 8000 vertices, later calls with the same vector allocate nothing and only the
  // writing is measured.
  out.resize(size_t(kSprites) * 4);
  for (int i = 0; i < kSprites; ++i) {
    const SpriteFrame& f = *frames[size_t(i % 16)];
    const Vec2 p = placeOf(i, frame);
    // The position is the centre of a 64 x 64 quad: at (530, 480) it spans x 498 to 562 and y 448
    // to 512.
    const float x0 = p.x - 32, y0 = p.y - 32, x1 = p.x + 32, y1 = p.y + 32;
    // Divides by the sheet's side, so this must change with makeFrames. Frame 6 gets u 0.5 to 0.75
    // and v 0.25 to 0.5.
    const float u0 = f.rectInPixels().minX() / 256, u1 = f.rectInPixels().maxX() / 256;
    const float v0 = f.rectInPixels().minY() / 256, v1 = f.rectInPixels().maxY() / 256;
    QuadVertex* v = &out[size_t(i) * 4];
    // Corners go bottom left, bottom right, top left, top right, an order the raw baseline's
    // indices depend on. The lower corners take v1 because y runs upwards while image rows run
    // downwards.
    v[0] = {x0, y0, grey, grey, grey, grey, u0, v1};
    v[1] = {x1, y0, grey, grey, grey, grey, u1, v1};
    v[2] = {x0, y1, grey, grey, grey, grey, u0, v0};
    v[3] = {x1, y1, grey, grey, grey, grey, u1, v0};
  }
  // Makes the compiler treat the vertices as used; otherwise it could drop the writes being timed.
  benchmark::DoNotOptimize(out.data());
  benchmark::ClobberMemory();
}

// Visit and batching alone: the same scene on the null device (nothing submitted, nothing recorded).
// Every frame also fills the same quads by hand (untimed by the benchmark, timed for the counters):
// ns_per_sprite and hand_ns_per_sprite per moving sprite, and their ratio x_hand_fill.
void BM_SceneGraph2000SpritesVisitAndBatchOnly(benchmark::State& state) {
  // Called for its side effect: makeFrames needs a current render device to create its texture on.
  GlBench::get();
  const auto frames = makeFrames();
  RefPtr<Scene> scene = Scene::create();
  std::vector<Sprite*> sprites;
  for (int i = 0; i < kSprites; ++i) {
    Sprite* sprite = Sprite::createWithSpriteFrame(frames[size_t(i % 16)].get());
    scene->addChild(sprite);
    sprites.push_back(sprite);
  }
  eng::context().autoreleasePool().drain();
  // Passed to the local renderer alone; the engine's current device is still the GL one.
  NullRenderDevice device;
  device.setRecording(false);
  Renderer renderer(device);
  std::vector<QuadVertex> byHand;
  using Clock = std::chrono::steady_clock;
  Clock::duration engineTime{}, handTime{};
  int frame = 0;
  for (auto _ : state) {
    // Moving the sprites is part of the engine's time, since the hand fill works out the same
    // positions itself.
    const auto t0 = Clock::now();
    for (int i = 0; i < kSprites; ++i) sprites[size_t(i)]->setPosition(placeOf(i, frame));
    renderer.beginFrame();
    scene->visit(renderer, Mat4::IDENTITY, 0);
    renderer.render(kWidth, kHeight);
    const auto t1 = Clock::now();
    state.PauseTiming();
    // A fresh reading, so that the cost of PauseTiming falls into neither engineTime nor handTime.
    const auto t2 = Clock::now();
    // These sprites keep their default opacity, hence 255 here and not 200.
    fillQuadsByHand(frames, frame, 255, byHand);
    handTime += Clock::now() - t2;
    engineTime += t1 - t0;
    ++frame;
    state.ResumeTiming();
  }
  const double spritesDrawn = double(frame) * kSprites;
  const double engineNs = double(std::chrono::duration_cast<std::chrono::nanoseconds>(engineTime).count());
  const double handNs = double(std::chrono::duration_cast<std::chrono::nanoseconds>(handTime).count());
  // Read after the loop, so it describes the last frame and is no average.
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["ns_per_sprite"] = engineNs / spritesDrawn;
  state.counters["hand_ns_per_sprite"] = handNs / spritesDrawn;
  // For example, 100 frames taking 20 ms in the engine and 4 ms by hand give 100 ns and 20 ns per
  // sprite, a ratio of 5.
  state.counters["x_hand_fill"] = handNs > 0 ? engineNs / handNs : 0;
}
BENCHMARK(BM_SceneGraph2000SpritesVisitAndBatchOnly)->Unit(benchmark::kMicrosecond);

// The same 2,000 quads (same texture regions, colours and moving positions) straight through GLES.
void BM_RawGles2000Quads(benchmark::State& state) {
  GlBench& bench = GlBench::get();
  const auto frames = makeFrames();
  // Built once per run, ahead of the timed loop.
  const GLuint program = [] {
    const char* vs = "attribute vec4 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;"
                     "uniform mat4 u_mvp; varying vec4 v_color; varying vec2 v_texCoord;"
                     "void main() { gl_Position = u_mvp * a_position; v_color = a_color; v_texCoord = a_texCoord; }";
    const char* fs = "precision mediump float; varying vec4 v_color; varying vec2 v_texCoord; uniform sampler2D u_texture;"
                     "void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); }";
    GLuint p = glCreateProgram();
    for (auto [type, src] : {std::pair{GLenum(GL_VERTEX_SHADER), vs}, std::pair{GLenum(GL_FRAGMENT_SHADER), fs}}) {
      GLuint s = glCreateShader(type);
      glShaderSource(s, 1, &src, nullptr);
      glCompileShader(s);
      glAttachShader(p, s);
    }
    // Locations take effect at link time, so they are bound first. They must agree with the
    // attribute numbers 0, 1 and 2 used in the loop.
    glBindAttribLocation(p, 0, "a_position");
    glBindAttribLocation(p, 1, "a_color");
    glBindAttribLocation(p, 2, "a_texCoord");
    glLinkProgram(p);
    return p;
  }();
  std::vector<QuadVertex> vertices;
  std::vector<uint16_t> indices(kSprites * 6);
  for (int q = 0; q < kSprites; ++q) {
    const uint16_t b = uint16_t(q * 4);
    // Two triangles share the diagonal between corners 1 and 2: quad 1 becomes 4, 5, 6 and 6, 5,
    // 7.
    const uint16_t idx[6] = {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 3)};
    std::copy_n(idx, 6, &indices[size_t(q) * 6]);
  }
  // Column-major projection from pixels to clip space with the origin at the bottom left: x 0, 320
  // and 640 become -1, 0 and 1.
  const float mvp[16] = {2.0f / kWidth, 0, 0, 0, 0, 2.0f / kHeight, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
  int frame = 0;
  for (auto _ : state) {
    bench.device->beginFrame(kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Filled inside the timed part, because the engine's frame also includes producing its
    // vertices.
    fillQuadsByHand(frames, frame, 200, vertices);
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "u_mvp"), 1, GL_FALSE, mvp);
    glBindTexture(GL_TEXTURE_2D, frames[0]->texture()->handle());
    glEnable(GL_BLEND);
    // Blending for premultiplied colour, which is why the fill writes the same value to colour and
    // alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // These are addresses in client memory, which GLES 2 accepts only while no buffer is bound to
    // GL_ARRAY_BUFFER. They are taken after the fill, as its resize may move the storage.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), &vertices[0].x);
    // GL_TRUE scales bytes to the range 0 to 1, so 200 reaches the shader as about 0.78.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex), &vertices[0].r);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), &vertices[0].u);
    glDrawElements(GL_TRIANGLES, kSprites * 6, GL_UNSIGNED_SHORT, indices.data());
    state.PauseTiming();
    glFinish();
    ++frame;
    state.ResumeTiming();
  }
  glDeleteProgram(program);
  state.counters["draw_calls"] = 1;
}
BENCHMARK(BM_RawGles2000Quads)->Unit(benchmark::kMicrosecond);

// Fifty TrueType labels that do not change: steady frames neither shape nor render glyphs.
void BM_SteadyLabels(benchmark::State& state) {
  GlBench& bench = GlBench::get();
  // Set before the labels are created, so that the font file can be found.
  eng::context().files().setResourceRoot(WP_ASSET_DIR);
  RefPtr<Scene> scene = Scene::create();
  for (int i = 0; i < 50; ++i) {
    Label* label = Label::createWithTTF({"font_kronika.ttf", 24, 0}, "Score " + std::to_string(i * 37));
    label->enableOutline({190, 95, 3, 255}, 3);
    // Five columns by ten rows: label 7 sits at x 300, y 130, and the last row is at y 770.
    label->setPosition(float(100 + (i % 5) * 100), float(50 + (i / 5) * 80));
    scene->addChild(label);
  }
  eng::context().autoreleasePool().drain();
  int frame = 0;
  uint64_t shapes = 0, rasters = 0, allocations = 0, counted = 0;
  for (auto _ : state) {
    // Running totals; subtracting these snapshots after the frame leaves what this frame added.
    const uint64_t s0 = TextShaper::shapeCount(), r0 = eng::context().glyphAtlas().renderCount(), a0 = AllocationCount();
    bench.renderer->beginFrame();
    bench.device->beginFrame(kWidth, kHeight);
    scene->visit(*bench.renderer, Mat4::IDENTITY, 0);
    bench.renderer->render(kWidth, kHeight);
    // The first frame may still shape text and render glyphs, so counting starts with the second.
    // A single iteration reports 0.
    if (frame > 0) {
      shapes += TextShaper::shapeCount() - s0;
      rasters += eng::context().glyphAtlas().renderCount() - r0;
      allocations += AllocationCount() - a0;
      ++counted;
    }
    state.PauseTiming();
    bench.device->finish();
    ++frame;
    state.ResumeTiming();
  }
  state.counters["shapes_per_frame"] = counted ? double(shapes) / double(counted) : 0;
  state.counters["rasters_per_frame"] = counted ? double(rasters) / double(counted) : 0;
  state.counters["allocs_per_frame"] = counted ? double(allocations) / double(counted) : 0;
}
BENCHMARK(BM_SteadyLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
