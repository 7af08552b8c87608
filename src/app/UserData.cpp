#include "app/UserData.h"

#include "base/AppConfig.h"

CUserData::CUserData()
{
    m_cCommonUserData.SetSaveKey(CAppConfig::Get(CAppConfig::KEY_SAVE));
}

void CUserData::Establish()
{
    m_cScoreTableClient.Establish();
    m_cTrackUserData.Establish();
}

void CUserData::PrepareToShutdown()
{
    m_cScoreTableClient.PrepareToShutdown();
    m_cTrackUserData.PrepareToShutdown();
}

void CUserData::LoadAllData()
{
    m_cCommonUserData.LoadData();
    m_cTrackUserData.TryLoadData();
}
