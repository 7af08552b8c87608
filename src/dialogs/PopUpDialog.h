#pragma once

#include <functional>

#include "app/GameLayer.h"
#include "engine/base/Size.h"

namespace eng {
class Label;
class NineSlice;
class Node;
}  // namespace eng

class CMenuItemSpriteBounce;

// What every pop-up dialog shares: it covers the screen, claims every touch so nothing under it
// can be touched, dims the screen at DARKEN_LAYER_ALPHA under its own content, and leaves
// through a short delay so that the pressed button finishes its own touch handling first.
// Main thread only.
class CPopUpDialog : public CGameLayer {
public:
    static constexpr float REMOVE_DELAY = 0.01f;

    // Removes the dialog from its parent 0.01 s from now.
    void RemoveSelf();

protected:
    CPopUpDialog() = default;
    // Screen-sized, with the touch-claiming listener and the dim layer; content goes on top.
    bool InitPopUp();

    using Callback = std::function<void(eng::Node*)>;
    // A button showing only a caption on an orange or blue three-part frame of frameSize design
    // points (the caption's font matches the frame), the caption fitted to the frame.
    static CMenuItemSpriteBounce* CreateCaptionedButton(const char* pszCaption, bool bOrange, const eng::Size& frameSize,
                                                        const Callback& fnCallback);
    // The parts of such a button, for frames sized after their caption (sizes in pixels).
    static eng::Label* CreateButtonCaption(const char* pszCaption, bool bOrange);
    static eng::NineSlice* CreateButtonFrame(bool bOrange, const eng::Size& size);
    static CMenuItemSpriteBounce* CreateCaptionedButton(eng::Label* pcCaption, eng::NineSlice* pcFrame,
                                                        const Callback& fnCallback);
    // The endless wobble of a dialog button; neighbours swing in opposite phase.
    static void StartWobble(eng::Node* pcNode, bool bMirror);
};
