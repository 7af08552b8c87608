#pragma once

#include <string>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

// A more-games icon: the cached picture "icon/<name>" scaled into the holder, or a spinner until
// the file is there (polled every second) and decoded (off the main thread, within the icon
// budget). A missing or stale picture is downloaded; a cached one that does not decode is deleted
// and downloaded again.
class CIconHolder : public eng::Node {
public:
    static constexpr float DEFAULT_SIZE = 80.0f;  // design points
    static constexpr float POLL_INTERVAL = 1.0f;

    // Null on failure; an empty name gives an empty holder.
    static CIconHolder* createIconHolder(const char* pszName, const char* pszIconAddress, float fDelay);

    void loadIcon(float fDt);
    void update(float fDt) override;
    void onExit() override;

    bool IsWaiting() const { return m_pcWaitingBg != nullptr; }
    eng::Sprite* GetIconSprite() const { return m_pcIconSprite; }

private:
    CIconHolder();
    bool initIconHolder(const char* pszName, const char* pszIconAddress, float fDelay);
    void Download();

    std::string m_strIconFilePath;
    std::string m_strIconAddress;
    bool m_bDecoding = false;
    eng::Sprite* m_pcIconSprite = nullptr;
    eng::Node* m_pcWaitingBg = nullptr;
    eng::Size m_size;
};
