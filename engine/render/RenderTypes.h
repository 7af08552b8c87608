// Plain data shared by the renderer, its backends and the drawing nodes: vertex layouts, blend
// functions, shader programs, texture parameters and primitive kinds. No GL headers here: the GL enum
// values are spelled out so that nodes and game code can name them without including GL.
#pragma once

#include <cstdint>

namespace eng {

// One vertex of a batched quad, in world (frame pixel) coordinates after the renderer transforms it.
struct QuadVertex {
  float x = 0, y = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

// Four corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
  QuadVertex bl, br, tl, tr;
};

// GL blend factors (values of the GL enums).
namespace blend {
constexpr uint32_t kZero = 0;
constexpr uint32_t kOne = 1;
constexpr uint32_t kSrcAlpha = 0x0302;          // 770
constexpr uint32_t kOneMinusSrcAlpha = 0x0303;  // 771
constexpr uint32_t kDstColor = 0x0306;
}  // namespace blend

struct BlendFunc {
  uint32_t src = blend::kOne;
  uint32_t dst = blend::kOneMinusSrcAlpha;

  bool operator==(const BlendFunc&) const = default;
  static constexpr BlendFunc premultiplied() { return {blend::kOne, blend::kOneMinusSrcAlpha}; }
  static constexpr BlendFunc straight() { return {blend::kSrcAlpha, blend::kOneMinusSrcAlpha}; }
  static constexpr BlendFunc additive() { return {blend::kSrcAlpha, blend::kOne}; }
  static constexpr BlendFunc opaque() { return {blend::kOne, blend::kZero}; }
};

// The built-in shader programs.
enum class ShaderProgram : uint8_t {
  PositionColor,         // vertex colour only
  PositionTextureColor,  // texture sample times vertex colour
};

// GL texture parameter values.
namespace texparam {
constexpr uint32_t kNearest = 0x2600;
constexpr uint32_t kLinear = 0x2601;                // 9729
constexpr uint32_t kLinearMipmapLinear = 0x2703;    // 9987
constexpr uint32_t kLinearMipmapNearest = 0x2701;
constexpr uint32_t kRepeat = 0x2901;                // 10497
constexpr uint32_t kClampToEdge = 0x812F;
}  // namespace texparam

struct TextureParams {
  uint32_t minFilter = texparam::kLinear;
  uint32_t magFilter = texparam::kLinear;
  uint32_t wrapS = texparam::kClampToEdge;
  uint32_t wrapT = texparam::kClampToEdge;

  bool operator==(const TextureParams&) const = default;
};

enum class Primitive : uint8_t { Triangles, TriangleStrip, TriangleFan, Lines, LineStrip };

// Draw calls and vertices sent to the device in one frame.
struct RenderStats {
  uint32_t drawCalls = 0;
  uint32_t vertices = 0;
};

}  // namespace eng
