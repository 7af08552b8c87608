/*
 * Publishes addresses of objects nested inside the one CGameApp, so other code can reach them
 * without walking the tree. Nothing is allocated or owned here: the pointers are null until
 * Establish runs and are valid only while that CGameApp lives.
 */
#include "app/AppDataAccessHelper.h"

#include "app/AppData.h"
#include "app/GameApp.h"
#include "app/UserData.h"

CGameApp* CAppDataAccessHelper::m_pcGameApp = nullptr;
CAppData* CAppDataAccessHelper::m_pcAppData = nullptr;
CUserData* CAppDataAccessHelper::m_pcUserData = nullptr;
CCommonUserData* CAppDataAccessHelper::m_pcCommonUserData = nullptr;
CTrackUserData* CAppDataAccessHelper::m_pcTrackUserData = nullptr;
CKeyData* CAppDataAccessHelper::m_pcKeyData = nullptr;
CAdsDelegate* CAppDataAccessHelper::m_pcAdsDelegate = nullptr;

void CAppDataAccessHelper::Establish()
{
    m_pcGameApp = CGameApp::getInstance();
    // Each line follows a pointer set above it, so the order matters.
    m_pcAppData = &m_pcGameApp->m_cAppData;
    m_pcUserData = &m_pcAppData->m_cUserData;
    m_pcCommonUserData = &m_pcUserData->m_cCommonUserData;
    m_pcTrackUserData = &m_pcUserData->m_cTrackUserData;
    m_pcAdsDelegate = &m_pcUserData->m_cAdsDelegate;
    m_pcKeyData = &m_pcAppData->m_cKeyData;
}
