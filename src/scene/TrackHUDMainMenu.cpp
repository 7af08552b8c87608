#include "scene/TrackHUDMainMenu.h"

#include <algorithm>

#include "app/AppDataAccessHelper.h"
#include "app/AppDefine.h"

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
    if (!eng::Layer::init()) return false;
    m_pcCommonUserData = CAppDataAccessHelper::m_pcCommonUserData;
    m_pcTrackUserData = CAppDataAccessHelper::m_pcTrackUserData;
    setPosition(rect.origin.x - rect.size.width * 0.5f, rect.origin.y - rect.size.height * 0.5f);
    setContentSize(rect.size);
    m_fVerticalMargin = std::max(0.0f, (SCREEN_SIZE_HEIGHT - DESIGN_HEIGHT) * 0.2f);
    m_fLogoHeight = contentSize().height - 280.0f / GLOBAL_CONTENT_SCALE_FACTOR - m_fVerticalMargin;
    return true;
}

void CTrackHUDMainMenu::DisplayTitleScreen() {}
void CTrackHUDMainMenu::PlayEnteringSound() {}
void CTrackHUDMainMenu::MCB_TitleScreenPlay(eng::Node*) {}
void CTrackHUDMainMenu::MCB_TitleScreenMoreGames(eng::Node*) {}
void CTrackHUDMainMenu::MCB_TitleScreenShare(eng::Node*) {}
void CTrackHUDMainMenu::MCB_TitleScreenFacebook(eng::Node*) {}
void CTrackHUDMainMenu::MCB_TitleScreenGameCenter(eng::Node*) {}
void CTrackHUDMainMenu::MCB_TitleScreenSetting(eng::Node*) {}
void CTrackHUDMainMenu::MCB_TitleScreenLeaderboard(eng::Node*) {}
void CTrackHUDMainMenu::ACB_SaveLeaderboardName(const std::string&) {}
void CTrackHUDMainMenu::TriggerSharingScreenShot() {}
void CTrackHUDMainMenu::TriggerSharingShow() {}

void CTrackHUDMainMenu::PrepareToPlay() {}
void CTrackHUDMainMenu::PerformToPlay() {}
void CTrackHUDMainMenu::PerformPlaying() {}
void CTrackHUDMainMenu::PokeScoreDisplay(int) {}
void CTrackHUDMainMenu::PokeDifficulty(int) {}
void CTrackHUDMainMenu::MCB_PlayPause(eng::Node*) {}
void CTrackHUDMainMenu::MCB_PlayExit(eng::Node*) {}
void CTrackHUDMainMenu::BroadcastPause() {}
void CTrackHUDMainMenu::BroadcastResume() {}

void CTrackHUDMainMenu::DisplayGameOver() {}

void CTrackHUDMainMenu::update(float) {}
