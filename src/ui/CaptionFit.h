#pragma once

namespace eng {
class Label;
class Node;
}  // namespace eng

// Keeps a caption inside the room it is given, in every language: a label wider than the room
// is set in a smaller font size until it fits; a label that fits is left alone. The font size
// shrinks rather than the node's scale, so a caption on a button keeps fitting while the press
// and release animations scale it. Main thread only.
class CCaptionFit {
public:
    // Room a button frame leaves for its caption: 6 design points either side.
    static constexpr float BUTTON_MARGIN = 12.0f;

    // Shrinks the label until it is at most fWidth pixels wide; returns whether it had to.
    static bool FitToWidth(eng::Label* pLabel, float fWidth);
    // Fits the label in the frame's width less fMargin design points (shared by both sides).
    static bool FitToFrame(eng::Label* pLabel, const eng::Node* pFrame, float fMargin = BUTTON_MARGIN);
};
