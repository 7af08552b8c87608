#include "engine/render/gl/GLRenderDevice.h"

#include "engine/base/Log.h"
#include "engine/base/Rect.h"
#include "engine/render/Image.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace eng {

namespace {

// Fixed attribute slots. buildProgram ties the shader names to them before linking, so both
// programs share one layout and the enabled arrays stay right when the program changes.
enum Attribute : GLuint { kPosition = 0, kColor = 1, kTexCoord = 2 };

// Serves both programs. The colour fragment shader does not read v_texCoord, so that program can
// run with the texture coordinate array disabled.
const char* const kVertexShader = R"(
#ifdef GL_ES
precision highp float;
#endif
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
  gl_Position = u_mvp * a_position;
  v_color = a_color;
  v_texCoord = a_texCoord;
}
)";

const char* const kColorFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_color;
void main() { gl_FragColor = v_color; }
)";

// The vertex colour multiplies the texel, so white vertices (255 in each channel) show the texture
// unchanged.
const char* const kTextureFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); }
)";

// Returns 0 after logging a failure, which buildProgram takes as the sign to give up. Otherwise
// the caller owns the shader.
GLuint compileShader(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[512] = {};
    glGetShaderInfoLog(shader, sizeof info - 1, nullptr, info);
    // Driver messages can span several lines; spaces in place of the breaks keep the failure on
    // one log line.
    for (char& c : info)
      if (c == '\n') c = ' ';
    log("Shader compile failed: %s", info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLenum primitiveMode(Primitive primitive) {
  switch (primitive) {
    case Primitive::Triangles: return GL_TRIANGLES;
    case Primitive::TriangleStrip: return GL_TRIANGLE_STRIP;
    case Primitive::TriangleFan: return GL_TRIANGLE_FAN;
    case Primitive::Lines: return GL_LINES;
    case Primitive::LineStrip: return GL_LINE_STRIP;
  }
  return GL_TRIANGLES;
}

// Column-major product a * b, so b acts on a vertex first: drawMesh passes the projection as a and
// the mesh transform as b. Element (row, col) is at col * 4 + row, which puts the x translation
// (row 0, column 3) at index 12. `out` must not overlap a or b, as both are still read while it is
// being filled.
void multiply(const float* a, const float* b, float* out) {
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[col * 4 + k];
      out[col * 4 + row] = sum;
    }
}

// A quad takes four vertices, and 16384 * 4 = 65536, so the highest index in a full call is 65535,
// the largest value a uint16_t holds.
constexpr int kMaxQuadsPerCall = 16384;  // 16-bit indices

}  // namespace

GLRenderDevice::GLRenderDevice() {
  m_valid = buildProgram(ShaderProgram::PositionColor, kColorFragment) &&
            buildProgram(ShaderProgram::PositionTextureColor, kTextureFragment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_DITHER);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glEnableVertexAttribArray(kPosition);
  glEnableVertexAttribArray(kColor);
  ensureIndices(1024);
  GLint bits[3] = {};
  glGetIntegerv(GL_RED_BITS, &bits[0]);
  glGetIntegerv(GL_GREEN_BITS, &bits[1]);
  glGetIntegerv(GL_BLUE_BITS, &bits[2]);
  m_windowHoldsFramePixels = bits[0] == 8 && bits[1] == 8 && bits[2] == 8;
}

GLRenderDevice::~GLRenderDevice() {
  for (Program& program : m_programs)
    if (program.id) glDeleteProgram(program.id);
  if (m_frameFbo) glDeleteFramebuffers(1, &m_frameFbo);
  if (m_frameTexture) glDeleteTextures(1, &m_frameTexture);
}

bool GLRenderDevice::buildProgram(ShaderProgram kind, const char* fragmentSource) {
  const GLuint vs = compileShader(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) return false;
  const GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  // Attribute locations take effect at the next link, so these calls must come before
  // glLinkProgram.
  glBindAttribLocation(id, kPosition, "a_position");
  glBindAttribLocation(id, kColor, "a_color");
  glBindAttribLocation(id, kTexCoord, "a_texCoord");
  glLinkProgram(id);
  // The shaders are still attached, so GL only marks them here and frees them together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    log("Shader link failed");
    glDeleteProgram(id);
    return false;
  }
  Program& program = m_programs[size_t(kind)];
  program.id = id;
  program.mvp = glGetUniformLocation(id, "u_mvp");
  program.sampler = glGetUniformLocation(id, "u_texture");
  // glUniform1i writes to the program in use, hence the bind. It bypasses m_boundProgram, which is
  // still -1 during construction, so the first useProgram binds again. The colour program has no
  // u_texture, its location is -1 and the sampler step is skipped.
  glUseProgram(id);
  if (program.sampler >= 0) glUniform1i(program.sampler, 0);
  return true;
}

// The matrix is uploaded on each call, even when the program is already bound, because a uniform
// belongs to its program and the projection or mesh transform may have changed since.
void GLRenderDevice::useProgram(ShaderProgram kind, const float* mvp) {
  const Program& program = m_programs[size_t(kind)];
  if (m_boundProgram != int(kind)) {
    glUseProgram(program.id);
    m_boundProgram = int(kind);
  }
  glUniformMatrix4fv(program.mvp, 1, GL_FALSE, mvp);
  // An array left enabled for the colour program would still point at the vertices of an earlier
  // textured draw, memory that may be gone by now.
  if (kind == ShaderProgram::PositionTextureColor)
    glEnableVertexAttribArray(kTexCoord);
  else
    glDisableVertexAttribArray(kTexCoord);
}

// Binds on unit 0, the unit both the sampler uniform and the texture uploads use. The mirror
// starts at 0xFFFFFFFF, so the first request gets through even for texture 0.
void GLRenderDevice::bindTexture(uint32_t texture) {
  if (texture == m_boundTexture) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  m_boundTexture = texture;
}

void GLRenderDevice::applyBlend(BlendFunc blendFunc) {
  if (blendFunc == m_blend) return;
  glBlendFunc(blendFunc.src, blendFunc.dst);
  m_blend = blendFunc;
}

// Grows the shared index list and never shrinks it. The indices depend only on a quad's position
// in its batch, so one list serves all calls to drawQuads.
void GLRenderDevice::ensureIndices(int quadCount) {
  const size_t needed = size_t(std::min(quadCount, kMaxQuadsPerCall)) * 6;
  if (m_indices.size() >= needed) return;
  // At least doubles, so slowly rising counts do not rebuild the list each time: with 1024 quads
  // stored, a request for 1025 makes 2048.
  const size_t quads = std::max(needed / 6, m_indices.size() / 6 * 2);
  m_indices.resize(quads * 6);
  for (size_t q = 0; q < quads; ++q) {
    const uint16_t base = uint16_t(q * 4);
    uint16_t* idx = &m_indices[q * 6];
    // Vertices come as bottom left, bottom right, top left, top right. Quad 2 has base 8 and gets
    // 8, 9, 10 and 10, 9, 11: two triangles sharing the diagonal.
    idx[0] = base;
    idx[1] = uint16_t(base + 1);
    idx[2] = uint16_t(base + 2);
    idx[3] = uint16_t(base + 2);
    idx[4] = uint16_t(base + 1);
    idx[5] = uint16_t(base + 3);
  }
}

// Null `rgba` allocates storage with undefined contents, as beginFrame does for the frame texture.
// The new texture stays bound. Without mipmap levels it needs a minification filter that does not
// use them, which GL_LINEAR provides.
uint32_t GLRenderDevice::createTexture(int width, int height, const uint8_t* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  bindTexture(id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return id;
}

// Respecifies the base level, so the size may differ from before; filters and wrap modes belong to
// the texture object and are kept.
void GLRenderDevice::updateTexture(uint32_t texture, int width, int height, const uint8_t* rgba) {
  bindTexture(texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// Overwrites texels in place. The rectangle must lie inside the size last given to createTexture
// or updateTexture.
void GLRenderDevice::updateTextureRegion(uint32_t texture, int x, int y, int width, int height, const uint8_t* rgba) {
  bindTexture(texture);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GLRenderDevice::setTextureParams(uint32_t texture, const TextureParams& params) {
  bindTexture(texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(params.minFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(params.magFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(params.wrapS));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(params.wrapT));
}

void GLRenderDevice::generateMipmaps(uint32_t texture, int width, int height) {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  // ES 2.0 has no call to read a texture back, so the base level is attached to a temporary
  // framebuffer and read from there. When that fails the texture keeps only its base level.
  const uint32_t fbo = createTarget(texture, width, height);
  if (!fbo) return;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  std::vector<uint8_t> level(size_t(width) * height * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  deleteTarget(fbo);
  bindTexture(texture);
  std::vector<uint8_t> next;
  // Halves each side, rounding down but not below 1, until both are 1: 5x3 gives 2x1 and then 1x1.
  for (int w = width, h = height, index = 1; w > 1 || h > 1; ++index) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    next.assign(size_t(nw) * nh * 4, 0);
    for (int y = 0; y < nh; ++y)
      for (int x = 0; x < nw; ++x)
        for (int c = 0; c < 4; ++c) {
          // The clamp matters once a side has reached 1: both samples then hit the same texel, so
          // a 1-wide level averages vertically only.
          const int x0 = std::min(w - 1, x * 2), x1 = std::min(w - 1, x * 2 + 1);
          const int y0 = std::min(h - 1, y * 2), y1 = std::min(h - 1, y * 2 + 1);
          const auto at = [&](int px, int py) { return int(level[(size_t(py) * w + px) * 4 + c]); };
          // The 2 added before dividing by 4 rounds to nearest: texels 10, 10, 11, 11 sum to 42,
          // and 44 / 4 gives 11 where plain truncation would give 10.
          next[(size_t(y) * nw + x) * 4 + c] = uint8_t((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
        }
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
    level.swap(next);
    w = nw;
    h = nh;
  }
}

void GLRenderDevice::deleteTexture(uint32_t texture) {
  GLuint id = texture;
  glDeleteTextures(1, &id);
  // Deleting a bound texture unbinds it, and GL may hand the same name out again. Without this
  // reset, bindTexture would take the new texture for the one already bound and skip the call.
  if (m_boundTexture == texture) m_boundTexture = 0xFFFFFFFF;
}

// The size parameters are unused, since the attached texture sets the size. The previous
// framebuffer is bound again on success and failure alike, so a target can be made in the middle
// of a frame. The texture stays the caller's and must outlive the target.
uint32_t GLRenderDevice::createTarget(uint32_t texture, int, int) {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  if (!complete) {
    glDeleteFramebuffers(1, &fbo);
    log("Render target incomplete");
    return 0;
  }
  return fbo;
}

void GLRenderDevice::deleteTarget(uint32_t target) {
  GLuint id = target;
  if (id) glDeleteFramebuffers(1, &id);
}

void GLRenderDevice::bindTarget(uint32_t target, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, target ? target : m_frameTarget);
  glViewport(0, 0, width, height);
}

// glClear obeys the scissor box, so an enabled scissor limits what is cleared.
void GLRenderDevice::clear(float r, float g, float b, float a) {
  glClearColor(r, g, b, a);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

bool GLRenderDevice::readPixels(int width, int height, Image& out) {
  out.width = width;
  out.height = height;
  out.premultiplied = true;
  out.rgba.resize(size_t(width) * height * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  // glReadPixels delivers the bottom row first; the flip puts the top row first in the image.
  out.flipVertically();
  return glGetError() == GL_NO_ERROR;
}

void GLRenderDevice::setScissor(bool enabled, int x, int y, int width, int height) {
  if (!enabled) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  // Coordinates count from the lower left corner. A negative size would be a GL error that leaves
  // the old box in force; 0 gives an empty box that hides all drawing.
  glScissor(x, y, std::max(0, width), std::max(0, height));
}

// Maps (0, 0) to the lower left corner and (width, height) to the upper right: with width 960, x =
// 480 becomes 480 * 2 / 960 - 1 = 0. The values are stored only; each draw uploads them through
// useProgram.
void GLRenderDevice::setProjection(float width, float height) {
  std::memset(m_projection, 0, sizeof m_projection);
  m_projection[0] = 2.0f / width;
  m_projection[5] = 2.0f / height;
  m_projection[10] = -1.0f;
  m_projection[12] = -1.0f;
  m_projection[13] = -1.0f;
  m_projection[15] = 1.0f;
}

void GLRenderDevice::drawQuads(const QuadVertex* vertices, int quadCount, uint32_t texture,
                               ShaderProgram program, BlendFunc blendFunc) {
  useProgram(program, m_projection);
  if (program == ShaderProgram::PositionTextureColor) bindTexture(texture);
  applyBlend(blendFunc);
  ensureIndices(quadCount);
  // Splits large batches: 20000 quads become calls of 16384 and 3616. Indices restart at 0 in each
  // call, so the attribute pointers move forward to the batch's first vertex instead.
  for (int first = 0; first < quadCount; first += kMaxQuadsPerCall) {
    const QuadVertex* base = vertices + size_t(first) * 4;
    const int count = std::min(kMaxQuadsPerCall, quadCount - first);
    const char* bytes = reinterpret_cast<const char*>(base);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          bytes + offsetof(QuadVertex, x));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          bytes + offsetof(QuadVertex, r));
    if (program == ShaderProgram::PositionTextureColor)
      glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                            bytes + offsetof(QuadVertex, u));
    glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, m_indices.data());
  }
}

// Positions, colours and texture coordinates come as separate tightly packed arrays, which must
// stay alive until the call returns. Unlike drawQuads, a transform is applied here, on the GPU;
// null means positions are already in projection units.
void GLRenderDevice::drawMesh(const MeshDraw& mesh) {
  float mvp[16];
  if (mesh.transform)
    multiply(m_projection, mesh.transform, mvp);
  else
    std::memcpy(mvp, m_projection, sizeof mvp);
  // A textured request without texture coordinates falls back to the colour program, and its
  // texture is then not bound.
  const bool textured = mesh.program == ShaderProgram::PositionTextureColor && mesh.texCoords;
  useProgram(textured ? ShaderProgram::PositionTextureColor : ShaderProgram::PositionColor, mvp);
  if (textured) bindTexture(mesh.texture);
  applyBlend(mesh.blendFunc);
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, 0, mesh.positions);
  if (mesh.colors) {
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, mesh.colors);
  } else {
    // With the array off, the constant attribute supplies opaque white to each vertex.
    glDisableVertexAttribArray(kColor);
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
  }
  if (textured) glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, 0, mesh.texCoords);
  glDrawArrays(primitiveMode(mesh.primitive), 0, mesh.vertexCount);
  // drawQuads expects the colour array to be enabled and does not enable it itself.
  glEnableVertexAttribArray(kColor);
}

void GLRenderDevice::beginFrame(int width, int height) {
  if (!m_framesOnWindow && (!m_frameFbo || width != m_frameWidth || height != m_frameHeight)) {
    if (m_frameFbo) deleteTarget(m_frameFbo);
    if (m_frameTexture) deleteTexture(m_frameTexture);
    m_frameTexture = createTexture(width, height, nullptr);
    m_frameFbo = createTarget(m_frameTexture, width, height);
    m_frameWidth = width;
    m_frameHeight = height;
  }
  m_frameTarget = m_framesOnWindow ? 0 : m_frameFbo;
  bindTarget(0, width, height);
}

void GLRenderDevice::present(int drawableWidth, int drawableHeight) {
  if (m_frameTarget == 0) return;
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawableWidth, drawableHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const float w = float(m_frameWidth), h = float(m_frameHeight);
  // The frame keeps its proportions: black bars fill the rest of a window of another shape.
  const Rect picture = letterboxRect({w, h}, {float(drawableWidth), float(drawableHeight)});
  glViewport(GLint(picture.minX()), GLint(picture.minY()), GLsizei(picture.size.width), GLsizei(picture.size.height));
  const QuadVertex quad[4] = {{0, 0, 255, 255, 255, 255, 0, 0},
                              {w, 0, 255, 255, 255, 255, 1, 0},
                              {0, h, 255, 255, 255, 255, 0, 1},
                              {w, h, 255, 255, 255, 255, 1, 1}};
  setProjection(w, h);
  drawQuads(quad, 1, m_frameTexture, ShaderProgram::PositionTextureColor, BlendFunc::opaque());
}

void GLRenderDevice::finish() { glFinish(); }

}  // namespace eng
