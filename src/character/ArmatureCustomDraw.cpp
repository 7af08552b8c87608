/*
 * Turns a catalogue entry's offset, flip and rotation into the matrix that places its node;
 * DrawEntry scales the result by fScale afterwards, which is why the offset is divided by fScale
 * here and fScale must not be zero.
 */
#include "character/ArmatureCustomDraw.h"

#include <cmath>

namespace {
constexpr float DEGREES_TO_RADIANS = 0.017453292f;
}

SArmatureCustomDraw::SArmatureCustomDraw(const std::string& strBoneName, eng::Node* pcNode, float fScale, float fX,
                                         float fY, bool bFlip, float fRotate, bool bVisible, int nTag,
                                         const eng::Color3B& color)
{
    set(strBoneName, pcNode, fScale, fX, fY, bFlip, fRotate, bVisible, nTag, color);
}

void SArmatureCustomDraw::set(const std::string& strBoneName, eng::Node* pcNode, float fScale, float fX, float fY,
                              bool bFlip, float fRotate, bool bVisible, int nTag, const eng::Color3B& color)
{
    m_strBoneName = strBoneName;
    m_pcNode = pcNode;
    m_fScale = fScale;
    m_bVisible = bVisible;
    m_nTag = nTag;
    m_color = color;

    const eng::Size size = pcNode ? pcNode->contentSize() : eng::Size();
    const float w = size.width, h = size.height;
    // A 20 x 10 node with offset (40, 10) and scale 2 gives X = 20 - 10 = 10 and Y = -5 - 5 = -10,
    // so its centre (10, 5) lands on (20, -5); the later scaling by 2 makes that (40, -10).
    const float X = fX / fScale - w / 2;
    const float Y = -fY / fScale - h / 2;
    const float fFlip = bFlip ? -1.0f : 1.0f;
    m_matrix = eng::Mat4();
    float* m = m_matrix.m;
    if (fRotate == 0.0f) {
        m[0] = fFlip;
        m[12] = fFlip * X;
        m[13] = Y;
        return;
    }
    const float theta = fRotate * DEGREES_TO_RADIANS;
    const float c = std::cos(theta), n = std::sin(theta);
    m[0] = fFlip * c;
    m[1] = -n;
    m[4] = fFlip * n;
    m[5] = c;
    // The added half sizes make the node turn about its centre instead of its corner.
    m[12] = fFlip * (X - c * w / 2 - n * h / 2 + w / 2);
    m[13] = Y + n * w / 2 - c * h / 2 + h / 2;
}
