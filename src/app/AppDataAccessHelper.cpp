#include "app/AppDataAccessHelper.h"

#include "app/AppData.h"
#include "base/GameContext.h"

namespace {
// The member of an owner that may be missing.
template <class TOwner, class TPart> TPart* PartOf(TOwner* pcOwner, TPart TOwner::*pPart)
{
    return pcOwner ? &(pcOwner->*pPart) : nullptr;
}
}  // namespace

CGameApp* FindGameApp()
{
    return HasGameContext() ? GameContext().m_pcGameApp : nullptr;
}
CAppData* FindAppData()
{
    return HasGameContext() ? GameContext().m_cAppData.Get() : nullptr;
}
CUserData* FindUserData()
{
    return PartOf(FindAppData(), &CAppData::m_cUserData);
}
CCommonUserData* FindCommonUserData()
{
    return PartOf(FindUserData(), &CUserData::m_cCommonUserData);
}

CScoreTableClient* FindScoreTableClient()
{
    return PartOf(FindUserData(), &CUserData::m_cScoreTableClient);
}
CTrackUserData* FindTrackUserData()
{
    return PartOf(FindUserData(), &CUserData::m_cTrackUserData);
}
CKeyData* FindKeyData()
{
    return PartOf(FindAppData(), &CAppData::m_cKeyData);
}
CAdsDelegate* FindAdsDelegate()
{
    return PartOf(FindUserData(), &CUserData::m_cAdsDelegate);
}
