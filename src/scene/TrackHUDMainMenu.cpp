// The HUD: its set-up (the playing, results and title layers), which layers show, and what the
// three screens share.
#include "scene/TrackHUDMainMenu.h"

#include <algorithm>

#include "app/AppDataAccessHelper.h"
#include "base/LayoutMetrics.h"
#include "engine/scene/ColorLayer.h"
#include "scene/ScreenShotWriter.h"
#include "services/AnalyticsX.h"

CTrackHUDMainMenu* CTrackHUDMainMenu::createHUD(const eng::Rect& rect)
{
    auto* pHUD = new CTrackHUDMainMenu();
    if (!pHUD->initHUD(rect)) {
        pHUD->release();
        return nullptr;
    }
    pHUD->autorelease();
    return pHUD;
}

bool CTrackHUDMainMenu::initHUD(const eng::Rect& rect)
{
    if (!eng::Layer::init())
        return false;
    m_pcCommonUserData = CAppDataAccessHelper::m_pcCommonUserData;
    m_pcTrackUserData = CAppDataAccessHelper::m_pcTrackUserData;
    // The rectangle's origin is its centre, so half the size is taken off to get the corner:
    // centre 320 with width 640 gives x = 0.
    setPosition(rect.origin.x - rect.size.width * 0.5f, rect.origin.y - rect.size.height * 0.5f);
    setContentSize(rect.size);
    // A fifth of the height beyond the design becomes margin: 100 extra gives 20. A shorter screen
    // gives 0, not a negative margin.
    m_fVerticalMargin = std::max(0.0f, (SCREEN_SIZE_HEIGHT - DESIGN_HEIGHT) * 0.2f);
    // Reads back the content size, so it has to follow setContentSize.
    m_fLogoHeight = contentSize().height - D(280.0f) - m_fVerticalMargin;
    CreatePlayingLayer();
    CreateGameOverLayer();
    CreateTitleScreenLayer();
    return true;
}

// All three layers must exist already, as the pointers are not checked here.
void CTrackHUDMainMenu::ShowScreenLayers(bool bTitle, bool bPlaying, bool bGameOver)
{
    m_pcTitleLayer->setVisible(bTitle);
    m_pcPlayingLayer->setVisible(bPlaying);
    m_pcGameOverLayer->setVisible(bGameOver);
    // Leaving the results also stops their pending steps and count, which would otherwise go on
    // changing a hidden panel. Showing the results leaves them running.
    if (!bGameOver)
        StopGameOver();
}

bool CTrackHUDMainMenu::IsTitleShown() const { return m_pcTitleLayer != nullptr && m_pcTitleLayer->isVisible(); }

bool CTrackHUDMainMenu::IsPlayingShown() const { return m_pcPlayingLayer != nullptr && m_pcPlayingLayer->isVisible(); }

// Reads 0 until the playing layer has been built.
int CTrackHUDMainMenu::GetPlayingDimOpacity() const
{
    return m_pcPlayingDimLayer != nullptr ? m_pcPlayingDimLayer->opacity() : 0;
}


void CTrackHUDMainMenu::ReportButton(const char* pszLabel)
{
    AnalyticsX::sharedAnalyticsX()->reportEvent("ui_action", "button_press", pszLabel, "");
}
