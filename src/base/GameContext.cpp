#include "base/GameContext.h"

#include <cstdio>
#include <cstdlib>

CGameContext* CGameContext::s_pcCurrent = nullptr;

CGameContext::CGameContext()
{
    if (s_pcCurrent) {
        std::fprintf(stderr, "CGameContext: a second game object while one exists\n");
        std::abort();
    }
    s_pcCurrent = this;
}

// In the reverse of the stack, while GameContext() still answers for what a part's destructor reaches:
// the screens' helper and the catalogues before the bridges, the bridges before the data their
// listeners live in.
CGameContext::~CGameContext()
{
    m_cTransitionHelper.Reset();
    m_cCharacterData.Reset();
    m_cSpotData.Reset();
    m_cCustomUI.Reset();
    m_cViralX.Reset();
    m_cParseX.Reset();
    m_cGameCenterX.Reset();
    m_cAnalyticsX.Reset();
    m_cAdMobX.Reset();
    m_cAppData.Reset();
    s_pcCurrent = nullptr;
}

CGameContext& GameContext()
{
    if (!CGameContext::s_pcCurrent) {
        std::fprintf(stderr, "GameContext() called with no game object\n");
        std::abort();
    }
    return *CGameContext::s_pcCurrent;
}

bool HasGameContext()
{
    return CGameContext::s_pcCurrent != nullptr;
}

std::string AppCachePath()
{
    return HasGameContext() ? GameContext().m_sAppDataReaders.cachePath() : std::string();
}

CCommonUserData* AppCommonUserData()
{
    return HasGameContext() ? GameContext().m_sAppDataReaders.commonUserData() : nullptr;
}
