/*
 * Turns a segment into a ribbon of triangles and keeps its vertex data ready for the renderer.
 * GenerateLine samples the segment and hands pairs of edge points to SetMeshPoints, which fills
 * the position block and then has texture coordinates and colours worked out. draw queues a
 * command whose callback reads these blocks. The three blocks share one capacity and are replaced
 * together, while the texture can change on its own, so both setters end by refreshing coordinates
 * and colours.
 */
#include "game/CustomMesh.h"

#include "app/Utility.h"
#include "engine/base/Log.h"
#include "engine/runtime/Stage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/core/Display.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

float ContentScale()
{
    return eng::context().display().contentScaleFactor();
}

// Turns the point (fRadius, 0) about the origin by fDegrees, counter-clockwise.
SFloatPoint Turned(float fRadius, float fDegrees)
{
    const float fRadians = fDegrees * std::numbers::pi_v<float> / 180.0f;
    return {fRadius * std::cos(fRadians), fRadius * std::sin(fRadians)};
}

}  // namespace

CCustomMesh::CCustomMesh()
{
    // The callback captures this and reads the fields when it runs. It uses the texture without a
    // check, because draw queues the command only when there is one.
    m_cmdCustom.setCallback([this](eng::Renderer& renderer, const eng::Mat4& transform) {
        eng::MeshDraw mesh;
        mesh.primitive = eng::Primitive::TriangleStrip;
        mesh.vertexCount = m_nVertexCount;
        mesh.positions = m_pVertices;
        mesh.texCoords = m_pTexCoords;
        mesh.colors = m_pColors;
        mesh.texture = m_pcTexture->handle();
        mesh.program = eng::ShaderProgram::PositionTextureColor;
        mesh.blendFunc = {m_nBlendSrc, m_nBlendDst};
        mesh.transform = transform.m;
        renderer.drawMesh(mesh);
    });
}

CCustomMesh* CCustomMesh::createMesh(const std::string& strTextureName)
{
    auto* pMesh = new CCustomMesh();
    if (!pMesh->initMesh(strTextureName)) {
        delete pMesh;
        return nullptr;
    }
    pMesh->autorelease();
    return pMesh;
}

bool CCustomMesh::initMesh(const std::string& strTextureName)
{
    if (!init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    SetMeshTexture(strTextureName);
    return true;
}

CCustomMesh::~CCustomMesh()
{
    FreeBlocks();
    if (m_pcTexture) {
        m_pcTexture->release();
    }
}

// Capacity goes back to 0 with the pointers, so the next non-empty SetMeshPoints allocates again;
// the vertex count is left to the caller.
void CCustomMesh::FreeBlocks()
{
    std::free(m_pVertices);
    std::free(m_pTexCoords);
    std::free(m_pColors);
    m_pVertices = nullptr;
    m_pTexCoords = nullptr;
    m_pColors = nullptr;
    m_nVertexCapacity = 0;
}

void CCustomMesh::SetMeshTexture(const std::string& strName)
{
    m_strTextureName = strName;
    if (m_pcTexture) {
        m_pcTexture->release();
        m_pcTexture = nullptr;
    }
    m_pcTexture = eng::context().textures().addImage(strName);
    if (!m_pcTexture) {
        eng::log("Line mesh texture missing: %s", strName.c_str());
        return;
    }
    m_pcTexture->retain();
    eng::TextureParams params;
    params.minFilter = eng::texparam::kLinearMipmapLinear;
    params.magFilter = eng::texparam::kLinear;
    params.wrapS = eng::texparam::kRepeat;
    params.wrapT = eng::texparam::kRepeat;
    m_pcTexture->setTexParameters(params);
    m_pcTexture->generateMipmap();
    m_pcTexture->setAntiAliasTexParameters();
    UpdateTexCoords();
    UpdateColors();
}

float CCustomMesh::CalculateDistance(float x1, float y1, float x2, float y2)
{
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

// Ten equal steps give 11 samples, both ends included, with an edge point on either side of each.
// From (0, 0) to (100, 0) at content scale 1 the step is (10, 0), the bearing 90 degrees and the
// turn 270, so the right edge lies at y = -20 and the left one at y = 20. Equal ends give a
// bearing of 0 and 11 samples on one spot.
void CCustomMesh::GenerateLine(const SFloatPoint& start, const SFloatPoint& end)
{
    m_vecCenterPoints.clear();
    m_vecRightEdge.clear();
    m_vecLeftEdge.clear();
    m_vecStripPoints.clear();
    const SFloatPoint step{(end.x - start.x) / 10.0f, (end.y - start.y) / 10.0f};

    // Bearing from +y towards +x; a turn of a degrees takes (1, 0) onto the right-hand normal.
    float fBearing = std::atan2(step.x, step.y);
    if (std::fabs(fBearing) < FLT_EPSILON) {
        fBearing = 0.0f;
    }
    const int nDegrees = MyRound(fBearing * 180.0f / std::numbers::pi_v<float>);
    const float fTurn = static_cast<float>(nDegrees < 0 ? -nDegrees : 360 - nDegrees);
    const float fRadius = HALF_WIDTH / ContentScale();
    const SFloatPoint right = Turned(fRadius, fTurn);
    const SFloatPoint left = Turned(fRadius, fTurn + 180.0f);

    SFloatPoint center = start;
    for (int k = 0; k < LINE_SAMPLES; ++k) {
        if (k > 0) {
            center.x += step.x;
            center.y += step.y;
        }
        // Rounding is applied to the edge points and not to center, so its error does not add up
        // along the line.
        const SFloatPoint rightPoint{static_cast<float>(MyRound(center.x + right.x)),
                                     static_cast<float>(MyRound(center.y + right.y))};
        const SFloatPoint leftPoint{static_cast<float>(MyRound(center.x + left.x)),
                                    static_cast<float>(MyRound(center.y + left.y))};
        m_vecStripPoints.push_back(rightPoint);
        m_vecStripPoints.push_back(leftPoint);
        m_vecCenterPoints.push_back(center);
        m_vecRightEdge.push_back(rightPoint);
        m_vecLeftEdge.push_back(leftPoint);
    }
    SetMeshPoints(m_vecStripPoints);
}

// Stores the points relative to the lower corner of their box and places the node at the middle of
// that box, which suits the centre anchor set in initMesh. Points spanning x from 100 to 140 are
// stored as 0 to 40, with the node at x = 120.
void CCustomMesh::SetMeshPoints(const std::vector<SFloatPoint>& vecPoints)
{
    m_nVertexCount = static_cast<int>(vecPoints.size());
    // A line redrawn while the finger moves keeps the same number of points: keep the blocks.
    if (m_nVertexCount > m_nVertexCapacity) {
        FreeBlocks();
        m_pVertices = static_cast<float*>(std::malloc(sizeof(float) * 2 * m_nVertexCount));
        m_pTexCoords = static_cast<float*>(std::malloc(sizeof(float) * 2 * m_nVertexCount));
        m_pColors = static_cast<uint8_t*>(std::malloc(4 * m_nVertexCount));
        m_nVertexCapacity = m_nVertexCount;
    }

    int nMinX = INT_MAX;
    int nMinY = INT_MAX;
    int nMaxX = INT_MIN;
    int nMaxY = INT_MIN;
    for (const SFloatPoint& point : vecPoints) {
        if (point.x < nMinX) nMinX = static_cast<int>(point.x);
        if (point.y < nMinY) nMinY = static_cast<int>(point.y);
        if (point.x > nMaxX) nMaxX = static_cast<int>(point.x);
        if (point.y > nMaxY) nMaxY = static_cast<int>(point.y);
    }
    for (int i = 0; i < m_nVertexCount; ++i) {
        m_pVertices[2 * i] = vecPoints[i].x - static_cast<float>(nMinX);
        m_pVertices[2 * i + 1] = vecPoints[i].y - static_cast<float>(nMinY);
        m_pTexCoords[2 * i] = 0.0f;
        m_pTexCoords[2 * i + 1] = 0.0f;
    }
    // With no points the limits still hold their INT_MAX and INT_MIN start values, whose
    // difference would overflow; size and position then stay as they were.
    if (m_nVertexCount > 0) {
        const int nWidth = nMaxX - nMinX;
        const int nHeight = nMaxY - nMinY;
        setContentSize({static_cast<float>(nWidth), static_cast<float>(nHeight)});
        setPosition(static_cast<float>(nMinX + nWidth / 2), static_cast<float>(nMinY + nHeight / 2));
    }
    UpdateTexCoords();
    UpdateColors();
}

void CCustomMesh::UpdateTexCoords()
{
    // SetMeshTexture also gets here before there are any points. An odd count is turned away
    // because the code below fills the vertices in pairs.
    if (!m_pcTexture || m_nVertexCount <= 0 || m_nVertexCount % 2 != 0 || !m_pTexCoords) {
        return;
    }
    const float fTextureWidth = static_cast<float>(m_pcTexture->pixelsWide()) / ContentScale();
    float fRightLength = 0.0f;
    float fLeftLength = 0.0f;
    m_pTexCoords[0] = 0.0f;
    m_pTexCoords[2] = 0.0f;
    for (int i = 2; i < m_nVertexCount; ++i) {
        float& fLength = (i % 2 == 0) ? fRightLength : fLeftLength;
        // Index i - 2 is the previous vertex on the same edge, so each edge sums its own length.
        // With a texture 64 points wide, a step of 16 points adds 0.25.
        fLength += CalculateDistance(m_pVertices[2 * i], m_pVertices[2 * i + 1], m_pVertices[2 * (i - 2)],
                                     m_pVertices[2 * (i - 2) + 1]);
        m_pTexCoords[2 * i] = fLength / fTextureWidth;
    }
    // Both vertices of a pair take the value of the longer edge, so the texture runs straight
    // across the strip instead of slanting. Values above 1 repeat the image through the repeat
    // wrap mode.
    const bool bLeftWins = fLeftLength > fRightLength;
    for (int i = 0; i < m_nVertexCount; i += 2) {
        if (bLeftWins) {
            m_pTexCoords[2 * i] = m_pTexCoords[2 * (i + 1)];
        } else {
            m_pTexCoords[2 * (i + 1)] = m_pTexCoords[2 * i];
        }
        m_pTexCoords[2 * i + 1] = 1.0f;
        m_pTexCoords[2 * (i + 1) + 1] = 0.0f;
    }
}

void CCustomMesh::UpdateColors()
{
    if (!m_pColors) {
        return;
    }
    const eng::Color3B color = displayedColor();
    const uint8_t nOpacity = displayedOpacity();
    for (int i = 0; i < m_nVertexCount; ++i) {
        m_pColors[4 * i] = color.r;
        m_pColors[4 * i + 1] = color.g;
        m_pColors[4 * i + 2] = color.b;
        m_pColors[4 * i + 3] = nOpacity;
    }
}

void CCustomMesh::updateDisplayedColor(const eng::Color3B& parentColor)
{
    // The base call comes first because UpdateColors reads the displayed colour that it updates.
    eng::Node::updateDisplayedColor(parentColor);
    UpdateColors();
}

void CCustomMesh::updateDisplayedOpacity(uint8_t nParentOpacity)
{
    eng::Node::updateDisplayedOpacity(nParentOpacity);
    UpdateColors();
}

void CCustomMesh::draw(eng::Renderer& renderer, const eng::Mat4& transform, uint32_t nFlags)
{
    (void)nFlags;
    if (m_nVertexCount < 2 || !m_pcTexture) {
        return;
    }
    // The renderer gets the address of this member, so the mesh has to live until the command has
    // run.
    m_cmdCustom.init(globalZOrder(), transform);
    renderer.addCommand(&m_cmdCustom);
}
