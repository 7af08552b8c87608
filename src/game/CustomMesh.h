#pragma once
// The glowing line that follows the finger: a textured, repeating, vertex-coloured triangle strip
// along a straight segment, 40 design points wide, drawn with one custom render command.
//
// Besides drawing, it keeps the 11 sample points of the last generated line, which the board uses
// to find the cells under the line. Without its texture the mesh still builds its geometry and its
// sample points but draws nothing. Main thread only.

#include "engine/render/CustomCommand.h"
#include "engine/scene/Node.h"
#include "game/model/TrackTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Texture;
}

class CCustomMesh : public eng::Node {
public:
    static constexpr int LINE_SAMPLES = 11;
    static constexpr float HALF_WIDTH = 20.0f;  // design points either side of the centre line

    static CCustomMesh* createMesh(const std::string& strTextureName);
    bool initMesh(const std::string& strTextureName);

    void SetMeshTexture(const std::string& strName);
    void GenerateLine(const SFloatPoint& start, const SFloatPoint& end);
    // Pairs of (right edge point, left edge point) in order along the strip.
    void SetMeshPoints(const std::vector<SFloatPoint>& vecPoints);

    static float CalculateDistance(float x1, float y1, float x2, float y2);

    const std::vector<SFloatPoint>& GetCenterPoints() const { return m_vecCenterPoints; }
    const std::vector<SFloatPoint>& GetRightEdge() const { return m_vecRightEdge; }
    const std::vector<SFloatPoint>& GetLeftEdge() const { return m_vecLeftEdge; }
    int GetVertexCount() const { return m_nVertexCount; }
    const float* GetVertices() const { return m_pVertices; }
    const float* GetTexCoords() const { return m_pTexCoords; }
    const uint8_t* GetColors() const { return m_pColors; }
    eng::Texture* GetTexture() const { return m_pcTexture; }

    void draw(eng::Renderer& renderer, const eng::Mat4& transform, uint32_t nFlags) override;

protected:
    CCustomMesh();
    ~CCustomMesh() override;
    // Colour and opacity changes, the node's own or cascading from a parent, reach the vertices.
    void updateDisplayedColor(const eng::Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t nParentOpacity) override;

private:
    void FreeBlocks();
    void UpdateTexCoords();
    void UpdateColors();

    eng::CustomCommand m_cmdCustom;
    unsigned int m_nBlendSrc = 770;  // source alpha
    unsigned int m_nBlendDst = 771;  // one minus source alpha
    std::string m_strTextureName;
    eng::Texture* m_pcTexture = nullptr;
    int m_nVertexCount = 0;
    int m_nVertexCapacity = 0;  // points the blocks can hold
    float* m_pVertices = nullptr;
    float* m_pTexCoords = nullptr;
    uint8_t* m_pColors = nullptr;
    std::vector<SFloatPoint> m_vecCenterPoints;
    std::vector<SFloatPoint> m_vecRightEdge;
    std::vector<SFloatPoint> m_vecLeftEdge;
    std::vector<SFloatPoint> m_vecStripPoints;  // reused by GenerateLine
};
