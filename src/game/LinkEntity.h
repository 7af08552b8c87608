#pragma once
// The display of one link in the question area: a frame holding the link's pictures side by side.
// Main thread only.

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <vector>

namespace eng {
class NineSlice;
class Sprite;
}  // namespace eng

struct SLinkEntity;

class CLinkEntity : public eng::Node {
public:
    static constexpr float PICTURE_SIZE = 84.0f;  // slot of one picture
    static constexpr float PICTURE_GAP = 10.0f;
    static constexpr float PICTURE_BOX = 64.0f;   // every picture is scaled to fit this box

    static CLinkEntity* createEntity();
    ~CLinkEntity() override;

    void CreateDisplay(const SLinkEntity& link);
    void ClaimDisplay();  // darkens every part: the link is solved
    void ClearDisplay();  // removes every part

    void BroadcastPause();
    void BroadcastResume();

private:
    void AddPart(eng::Node* pPart);

    // The parts of the display, kept while they are not shown: the next board reuses them instead
    // of building new ones.
    eng::RefPtr<eng::NineSlice> m_pcFrame;
    std::vector<eng::RefPtr<eng::Sprite>> m_vecPictures;
};
