/*
 * Replaces the armature's own bone drawing by the entries of a list, drawn in list order, once the
 * list is filled and custom drawing is switched on; until then the base class draws.
 */
#include "character/ArmatureExtension.h"

CArmatureExtension* CArmatureExtension::create(const std::string& strName)
{
    auto* pcArmature = new CArmatureExtension();
    if (!pcArmature->initWithName(strName)) {
        delete pcArmature;
        return nullptr;
    }
    pcArmature->autorelease();
    return pcArmature;
}

void CArmatureExtension::ClearCustomDrawList()
{
    m_bCustomDraw = false;
    m_vecCustomDraw.clear();
}

void CArmatureExtension::drawBones(eng::Renderer& renderer, const eng::Mat4& transform, uint32_t flags)
{
    if (!m_bCustomDraw) {
        Armature::drawBones(renderer, transform, flags);
        return;
    }
    for (const SArmatureCustomDraw& entry : m_vecCustomDraw) {
        DrawEntry(renderer, entry, transform, flags);
    }
}

void CArmatureExtension::DrawEntry(eng::Renderer& renderer, const SArmatureCustomDraw& entry,
                                   const eng::Mat4& transform, uint32_t flags)
{
    const int nBone = boneIndex(entry.m_strBoneName);
    if (nBone < 0 || !boneShowsDisplay(nBone)) {
        return;
    }
    // A bone entry is drawn before m_bVisible is looked at, so that flag hides only entries with a
    // node.
    if (!entry.m_pcNode) {
        drawBone(renderer, nBone, transform, flags);
        return;
    }
    if (!entry.m_bVisible) {
        return;
    }
    // Points go through the entry's matrix first, then its scale, then the bone's frame; set()
    // divided the offset by the scale to suit this order.
    eng::Mat4 matrix = transform * eng::Mat4::fromAffine(displayCentreTransform(nBone));
    if (entry.m_fScale != 1.0f) {
        matrix = matrix * eng::Mat4::fromAffine({entry.m_fScale, 0.0f, 0.0f, entry.m_fScale, 0.0f, 0.0f});
    }
    entry.m_pcNode->setGlobalZOrder(globalZOrder());
    entry.m_pcNode->draw(renderer, matrix * entry.m_matrix, flags);
}
