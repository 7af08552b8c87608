#pragma once
// The display of one link in the question area: a frame holding the link's pictures side by side.
// Main thread only.

#include "engine/scene/Node.h"

struct SLinkEntity;

class CLinkEntity : public eng::Node {
public:
    static constexpr float PICTURE_SIZE = 84.0f;  // slot of one picture
    static constexpr float PICTURE_GAP = 10.0f;
    static constexpr float PICTURE_BOX = 64.0f;   // every picture is scaled to fit this box

    static CLinkEntity* createEntity();

    void CreateDisplay(const SLinkEntity& link);
    void ClaimDisplay();  // darkens every part: the link is solved
    void ClearDisplay();

    void BroadcastPause();
    void BroadcastResume();
};
