// The short notice that tells the player a save could not be written: one line or two of text on
// a dark band across the top of the screen, over everything, gone after a few seconds.
#pragma once

namespace eng {
class Node;
}

class CSaveFailedNotice {
public:
    static constexpr int NOTICE_TAG = 14;  // above the root scene's fade, keypad and ads layers
    static constexpr float SHOWN_TIME = 4.0f;
    static constexpr float FADE_TIME = 0.5f;

    // Adds the notice to pcParent (the root scene); false when there is none to show it on.
    static bool Display(eng::Node* pcParent);
};
