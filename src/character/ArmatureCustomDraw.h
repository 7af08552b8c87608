#pragma once
// One entry of an armature's custom draw list: either a bone's own display at this place in the
// drawing order (no node), or an extra picture placed in the bone's frame by a matrix built from the
// catalogue's offset (x right, y down, image pixels), flip and rotation. The entry retains its node.

#include "engine/base/Color.h"
#include "engine/base/Mat4.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <string>

struct SArmatureCustomDraw {
    std::string m_strBoneName;
    eng::RefPtr<eng::Node> m_pcNode;
    float m_fScale = 1.0f;
    eng::Mat4 m_matrix;
    bool m_bVisible = true;
    int m_nTag = -1;
    eng::Color3B m_color;

    SArmatureCustomDraw() = default;
    SArmatureCustomDraw(const std::string& strBoneName, eng::Node* pcNode, float fScale, float fX, float fY,
                        bool bFlip, float fRotate, bool bVisible, int nTag, const eng::Color3B& color);

    // Fills the entry; the matrix puts the node's centre at (x / s, -y / s) (mirrored with flip),
    // turned clockwise by fRotate degrees (counter-clockwise after the mirror with flip).
    void set(const std::string& strBoneName, eng::Node* pcNode, float fScale, float fX, float fY, bool bFlip,
             float fRotate, bool bVisible, int nTag, const eng::Color3B& color);
};
