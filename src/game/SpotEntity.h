#pragma once
// The display of one grid cell: a tile (the base hit square), a smaller centre hit square, four
// coloured selection frames and the picture of the current board. Main thread only.

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

class CSpotEntity : public eng::Node {
public:
    static constexpr int TAG_CENTER_HIT = 87;
    static constexpr int TAG_BASE_HIT = 88;
    static constexpr int TAG_FRAME_FIRST = 89;  // frames of colours 0 to 3: tags 89 to 92
    static constexpr int COLOR_COUNT = 4;
    static constexpr float PICTURE_BOX = 74.0f;  // pictures larger than this shrink to fit

    static CSpotEntity* createEntity();

    void CreateBase();
    // The picture of entry nIndex of the type's list; nothing when the type is missing.
    void CreateSprite(int eType, int nIndex);
    // The cell shows no picture any more (its sprite is hidden and kept for the next one).
    void RemoveSprite();
    eng::Sprite* GetPicture() const { return m_pcPicture; }

    // show false hides all four frames; show true shows the frame of nColor (0 to 3) only.
    void ShowBase(bool bShow, int nColor);
    bool IsFrameVisible(int nColor) const;

    // Whether a world point lies in the base (tag 88) or the centre (tag 87) hit square.
    bool IsBaseTouched(const eng::Vec2& point) const;
    bool IsCenterTouched(const eng::Vec2& point) const;
    // World boxes of the two hit squares (empty when missing), for testing many points at once.
    eng::Rect GetBaseWorldBox() const { return HitSquareWorldBox(TAG_BASE_HIT); }
    eng::Rect GetCenterWorldBox() const { return HitSquareWorldBox(TAG_CENTER_HIT); }

    // Four flashes of the frame of nColor, each with a sound; the frame stays on at the end.
    void Blink(int nColor);

    void BroadcastPause();
    void BroadcastResume();

private:
    bool IsChildTouched(int nTag, const eng::Vec2& point) const;
    eng::Rect HitSquareWorldBox(int nTag) const;

    eng::Sprite* m_pcPicture = nullptr;        // the picture of the current board, or null
    eng::Sprite* m_pcPictureSprite = nullptr;  // the child that shows it, kept once made
};
