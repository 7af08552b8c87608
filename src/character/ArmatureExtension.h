#pragma once
// The character's armature with a custom draw list: when custom drawing is on, the armature draws
// the list's entries in order instead of its bones (a bone without an entry is not drawn; an entry
// for a missing bone, or a bone showing no display, draws nothing). Entries with a node draw the
// node's own content in the bone display's frame, centred on the display's picture.

#include "character/ArmatureCustomDraw.h"
#include "engine/armature/Armature.h"

#include <string>
#include <vector>

class CArmatureExtension : public eng::Armature {
public:
    // Autoreleased; null (and one log line) when no data set has the armature.
    static CArmatureExtension* create(const std::string& strName);

    void AppendCustomDraw(const SArmatureCustomDraw& entry) { m_vecCustomDraw.push_back(entry); }
    int GetCustomDrawCount() const { return static_cast<int>(m_vecCustomDraw.size()); }
    SArmatureCustomDraw& GetCustomDraw(int nIndex) { return m_vecCustomDraw[static_cast<size_t>(nIndex)]; }
    const std::vector<SArmatureCustomDraw>& GetCustomDrawList() const { return m_vecCustomDraw; }
    // Switches custom drawing off and empties the list, releasing every entry's node.
    void ClearCustomDrawList();
    void SetCustomDrawEnabled(bool bEnabled) { m_bCustomDraw = bEnabled; }
    bool IsCustomDrawEnabled() const { return m_bCustomDraw; }

protected:
    void drawBones(eng::Renderer& renderer, const eng::Mat4& transform, uint32_t flags) override;

private:
    CArmatureExtension() = default;
    void DrawEntry(eng::Renderer& renderer, const SArmatureCustomDraw& entry, const eng::Mat4& transform,
                   uint32_t flags);

    std::vector<SArmatureCustomDraw> m_vecCustomDraw;
    bool m_bCustomDraw = false;
};
