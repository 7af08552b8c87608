// The HUD's title screen: its background, the logo's drop, the title buttons, the name bar and
// the copy of the title for sharing.
#include "scene/TrackHUDMainMenu.h"

#include <cstdlib>

#include "app/AppData.h"
#include "app/AppDataAccessHelper.h"
#include "app/AppDefine.h"
#include "base/LayoutMetrics.h"
#include "app/TransitionHelper.h"
#include "base/DateTimeClock.h"
#include "dialogs/PopUpDialogLeaderboard.h"
#include "dialogs/PopUpDialogMoreGames.h"
#include "dialogs/PopUpDialogPromo.h"
#include "dialogs/PopUpDialogSetting.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "game/model/DailyChallenge.h"
#include "scene/ScreenShotWriter.h"
#include "scene/TrackScene.h"
#include "services/AnalyticsX.h"
#include "services/CrossPromotion.h"
#include "services/GameCenterX.h"
#include "services/ShareLink.h"
#include "services/ViralX.h"
#include "services/ScoreTableClient.h"
#include "storage/CommonUserData.h"
#include "storage/GameModes.h"
#include "text/MessageData.h"
#include "ui/CaptionFit.h"
#include "ui/CustomAction.h"
#include "ui/CustomKeyboardTTF.h"
#include "ui/CustomUI.h"
#include "ui/PlayerNameText.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {

const char* const SFX_UI = "sfx_ui.wav";
const char* const SHARE_PICTURE = "screen_shot/panel_title.png";
const float SHARE_DELAY = 0.66f;
const float ENTERING_SOUND_DELAY = 0.1f;
const int NAME_MAX_LENGTH = 16;
const int SHARE_TEXT_COUNT = 10;
const int MENU_Z = 6;
// Height of the daily challenge's button, in design points.
const float DAILY_Y = 440.0f;
// Z-order and tag of the settings dialog on the screen layer.
const int SETTING_DIALOG_TAG = 7;

// The endless wobble of a title button; neighbours swing in opposite phase.
void StartWobble(eng::Node* pcNode, bool bMirror)
{
    // The two calls swap 0.97 and 1.03, so one button is at its widest when its neighbour is at
    // its narrowest.
    if (bMirror)
        CCustomAction::StartEndlessPuddingAction(pcNode, 0.8f, 0.97f, 1.03f, 1.03f, 0.97f);
    else
        CCustomAction::StartEndlessPuddingAction(pcNode, 0.8f, 1.03f, 0.97f, 0.97f, 1.03f);
}

}  // namespace

// Used for the live layer and for the copy to share, so both get the same backdrop.
void CTrackHUDMainMenu::AddTitleBackground(eng::Node* pcParent) const
{
    const float w = contentSize().width;
    // Plain sky colour behind the picture. Both have z-order -1, so the colour must be added first
    // to stay underneath, and it fills what the picture leaves free.
    pcParent->addChild(eng::ColorLayer::create(eng::Color4B{113, 230, 255, 255}, SCREEN_SIZE_WIDTH, SCREEN_SIZE_HEIGHT),
                       -1, -1);
    // Wider screens than the design get a wider picture; its bottom edge stays on the screen's.
    const float r = SCREEN_SIZE_WIDTH / DESIGN_WIDTH;
    eng::Sprite* pcBackground = eng::Sprite::createWithFrameName("ui_title_bg.png");
    pcBackground->setScale(r);
    // contentSize does not include the scale, so r is applied by hand. On a screen 1.25 times the
    // design width, a picture 800 high is drawn 1000 high and centred at 500, with its bottom edge
    // at 0.
    pcBackground->setPosition(w * 0.5f, pcBackground->contentSize().height * 0.5f * r);
    pcParent->addChild(pcBackground, -1, TITLE_BACKGROUND_TAG);
}

void CTrackHUDMainMenu::CreateTitleScreenLayer()
{
    const float w = contentSize().width;
    m_pcTitleLayer = eng::Layer::create();
    m_pcTitleLayer->setContentSize(contentSize());
    addChild(m_pcTitleLayer);

    AddTitleBackground(m_pcTitleLayer);
    m_pcLogo = eng::Sprite::createWithFrameName("ui_title_logo.png");
    m_pcLogo->setPosition(w * 0.5f, m_fLogoHeight);
    m_pcTitleLayer->addChild(m_pcLogo, 0, TITLE_LOGO_TAG);

    const float r = SCREEN_SIZE_WIDTH / DESIGN_WIDTH;
    eng::Menu* pcMenu = eng::Menu::create();
    pcMenu->setPosition(0.0f, 0.0f);
    m_pcTitleLayer->addChild(pcMenu, MENU_Z, MENU_Z);
    pcMenu->addChild(CreateTitleButton(TITLE_BUTTON_PLAY, eng::Sprite::createWithFrameName("ui_button_play.png"),
                                       w * 0.5f, D(276.0f), false, &CTrackHUDMainMenu::MCB_TitleScreenPlay));
    // The daily challenge sits between the logo and the play button, orange like play.
    pcMenu->addChild(CreateCaptionedButton(TITLE_BUTTON_DAILY, CMessageData::Get(MSG_ID_DAILY), w * 0.5f, D(DAILY_Y),
                                           true, &CTrackHUDMainMenu::MCB_TitleScreenDaily, true));
    pcMenu->addChild(CreateCaptionedButton(TITLE_BUTTON_MORE_GAMES, CMessageData::Get(MSG_ID_MORE_GAMES), w * 0.5f,
                                           D(130.0f), true, &CTrackHUDMainMenu::MCB_TitleScreenMoreGames));
    pcMenu->addChild(CreateCaptionedButton(TITLE_BUTTON_SHARE, CMessageData::Get(MSG_ID_SHARE), w * 0.5f,
                                           D(52.0f) * r, false, &CTrackHUDMainMenu::MCB_TitleScreenShare));
    pcMenu->addChild(CreateTitleButton(TITLE_BUTTON_LIKE, eng::Sprite::createWithFrameName("ui_button_fb.png"),
                                       D(52.0f), D(52.0f), true, &CTrackHUDMainMenu::MCB_TitleScreenFacebook));
    pcMenu->addChild(CreateTitleButton(TITLE_BUTTON_GAME_SERVICES,
                                       eng::Sprite::createWithFrameName("ui_button_gc_android.png"), D(136.0f),
                                       D(52.0f), false, &CTrackHUDMainMenu::MCB_TitleScreenGameCenter));
    pcMenu->addChild(CreateTitleButton(TITLE_BUTTON_SETTING, eng::Sprite::createWithFrameName("ui_button_setting.png"),
                                       w - D(52.0f), D(52.0f), true, &CTrackHUDMainMenu::MCB_TitleScreenSetting));
    pcMenu->addChild(CreateTitleButton(TITLE_BUTTON_LEADERBOARD,
                                       eng::Sprite::createWithFrameName("ui_button_leaderboard.png"), w - D(136.0f),
                                       D(52.0f), false, &CTrackHUDMainMenu::MCB_TitleScreenLeaderboard));
    CreateNameBar();
}

// Takes final coordinates, unlike CreateGameOverButton, which applies D() itself. It records the
// item in m_pcTitleButtons and starts its endless wobble right away, but leaves adding it to a
// menu to the caller.
CMenuItemSpriteBounce* CTrackHUDMainMenu::CreateTitleButton(ETitleButton eButton, eng::Node* pcImage, float fX,
                                                            float fY, bool bMirrorWobble,
                                                            void (CTrackHUDMainMenu::*pfnCallback)(eng::Node*))
{
    CMenuItemSpriteBounce* pcItem = CMenuItemSpriteBounce::create(
        pcImage, [this, pfnCallback](eng::Node* pSender) { (this->*pfnCallback)(pSender); }, 0.75f, 1.0f);
    pcItem->setPosition(fX, fY);
    StartWobble(pcItem, bMirrorWobble);
    m_pcTitleButtons[eButton] = pcItem;
    return pcItem;
}

CMenuItemSpriteBounce* CTrackHUDMainMenu::CreateCaptionedButton(ETitleButton eButton, const char* pszCaption, float fX,
                                                                float fY, bool bMirrorWobble,
                                                                void (CTrackHUDMainMenu::*pfnCallback)(eng::Node*),
                                                                bool bOrange)
{
    CCustomUI* pcUI = CCustomUI::getInstance();
    eng::NineSlice* pcFrame = eng::NineSlice::createWithFrameName(
        bOrange ? "ui_3parts_orange.png" : "ui_3parts_blue.png", pcUI->m_rectInsetsButton);
    pcFrame->setPreferredSize(eng::Size(D(228.0f), D(65.0f)));
    eng::Label* pcCaption = CCustomUI::CreateLabel(bOrange ? pcUI->m_fontButtonOrange : pcUI->m_fontButtonBlue,
                                                   pszCaption);
    CCaptionFit::FitToFrame(pcCaption, pcFrame);
    CMenuItemSpriteBounce* pcItem = CreateTitleButton(eButton, nullptr, fX, fY, bMirrorWobble, pfnCallback);
    pcItem->AttachInfo(pcCaption, pcFrame);
    pcItem->setPosition(fX, fY);
    return pcItem;
}

void CTrackHUDMainMenu::CreateNameBar()
{
    CCustomUI* pcUI = CCustomUI::getInstance();
    const float w = contentSize().width;
    const float h = contentSize().height;
    eng::NineSlice* pcBar = eng::NineSlice::createWithFrameName("ui_3parts_hud_bg.png", pcUI->m_rectInsetsHudBg);
    pcBar->setPreferredSize(eng::Size(D(626.0f), D(100.0f)));
    // The bar's centre lies a third of its height below the top of the screen. Of its 100 units
    // the upper 17 are cut off, so it looks as if it hangs from the edge.
    pcBar->setPosition(w * 0.5f, h - pcBar->contentSize().height * 0.33f);
    m_pcTitleLayer->addChild(pcBar);

    // "Player:" ends at x = 150.
    eng::Label* pcPlayer = CCustomUI::CreateLabel(pcUI->m_fontTitleScreen, CMessageData::Get(MSG_ID_PLAYER));
    // The position is the label's centre, so half the width is taken off to fix the right end. A
    // label 90 wide is centred at 105 and ends at 150; a longer translation grows to the left,
    // away from the name.
    pcPlayer->setPosition(D(150.0f) - pcPlayer->contentSize().width * 0.5f, D(47.0f));
    pcBar->addChild(pcPlayer);

    // The font size is cut to a whole number by the inner cast.
    m_pcNameField = CCustomKeyboardTTF::createKeyboardTTF(
        CMessageData::Get(MSG_ID_NAME_PLACEHOLDER), eng::Size(D(382.0f), D(51.0f)), eng::TextHAlignment::Center,
        CCustomUI::s_pszFontFile, static_cast<float>(static_cast<int>(D(32.0f))));
    m_pcNameField->setString(m_pcCommonUserData->GetPlayerName());
    m_pcNameField->SetMaxLength(NAME_MAX_LENGTH);
    m_pcNameField->setPosition(D(350.0f), D(45.0f));
    // Each committed name goes through ACB_SaveLeaderboardName, which stores it or puts the old
    // one back.
    m_pcNameField->AddCommitCallback([this](const std::string& strName) { ACB_SaveLeaderboardName(strName); });
    // z-order 1 keeps the text above the inner frame, which is added later but at 0.
    pcBar->addChild(m_pcNameField, 1);

    eng::NineSlice* pcInner = eng::NineSlice::createWithFrameName("ui_3parts_hud_inner.png", pcUI->m_rectInsetsHudInner);
    pcInner->setPreferredSize(eng::Size(D(412.0f), D(51.0f)));
    pcInner->setPosition(D(380.0f), D(45.0f));
    pcBar->addChild(pcInner, 0);

    eng::Sprite* pcEdit = eng::Sprite::createWithFrameName("icon_editname.png");
    // Measured from the inner frame's right edge: the icon's centre is its full width plus 10
    // away, so half an icon's width and 10 stay free beside it.
    pcEdit->setPosition(pcInner->contentSize().width - pcEdit->contentSize().width - D(10.0f),
                        pcInner->contentSize().height * 0.5f);
    pcInner->addChild(pcEdit);
}

void CTrackHUDMainMenu::DisplayTitleScreen()
{
    // The poke may bring the promo pop-up, which the title shows.
    CCrossPromotion::SetPromoPopUp(&CPopUpDialogPromo::Show);
    CCrossPromotion::InternalCrossPromoPoke();
    m_pcPlayingDimLayer->setOpacity(0);
    m_bPausedByButton = false;
    if (m_bPaused) {
        m_bPaused = false;
        if (CTrackScene* pcScene = CTrackScene::GetRunning())
            pcScene->BroadcastResume(false, false);
    }
    RunLogoDrop();
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(ENTERING_SOUND_DELAY), eng::CallFunc::create([this] { PlayEnteringSound(); })}));
    ShowScreenLayers(true, false, false);
}

// The drop's three moves add up to the screen height plus 4 design units. Every showing starts the
// logo that much above its resting height, so it always lands at the logo height, where the title
// copy for sharing puts it too, even when a showing interrupts the previous drop.
void CTrackHUDMainMenu::RunLogoDrop()
{
    // Moves still pending from an earlier drop would add to the new ones and carry the logo past
    // its resting height.
    m_pcLogo->stopAllActions();
    m_pcLogo->setPosition(contentSize().width * 0.5f, m_fLogoHeight + D(4.0f) + SCREEN_SIZE_HEIGHT);
    // MoveBy is relative, so the start and the three distances must be changed together. From 4
    // units and a screen height above rest, the logo falls to 32 below it, rises to 16 above and
    // settles at 0, in half a second.
    m_pcLogo->runAction(eng::Sequence::create({
        eng::DelayTime::create(0.0f),
        eng::EaseSineOut::create(eng::MoveBy::create(0.3f, eng::Vec2(0.0f, -SCREEN_SIZE_HEIGHT - D(36.0f)))),
        eng::EaseSineInOut::create(eng::MoveBy::create(0.125f, eng::Vec2(0.0f, D(48.0f)))),
        eng::EaseSineIn::create(eng::MoveBy::create(0.075f, eng::Vec2(0.0f, -D(16.0f)))),
    }));
}

void CTrackHUDMainMenu::PlayEnteringSound() { CTransitionHelper::getInstance()->AudioSFXPlay("sfx_title.mp3", false); }

void CTrackHUDMainMenu::MCB_TitleScreenPlay(eng::Node*)
{
    // Starts the minigame mode whatever was played before, while the retry button on the results
    // repeats the last mode.
    if (CTrackScene* pcScene = CTrackScene::GetRunning())
        pcScene->TriggerToPlay(K_GAME_MODE_MINIGAME);
}

void CTrackHUDMainMenu::MCB_TitleScreenDaily(eng::Node*)
{
    if (CTrackScene* pcScene = CTrackScene::GetRunning())
        pcScene->TriggerToPlayDaily();
    ReportButton("daily");
}

void CTrackHUDMainMenu::MCB_TitleScreenMoreGames(eng::Node*)
{
    // Sound and report follow even when there is no screen to hold the dialog.
    if (eng::Node* pcScreen = CTransitionHelper::getInstance()->GetCurrentSceneChild())
        pcScreen->addChild(CPopUpDialogMoreGames::create(), CCrossPromotion::MORE_GAMES_DIALOG_TAG, CCrossPromotion::MORE_GAMES_DIALOG_TAG);
    CTransitionHelper::getInstance()->AudioSFXPlay(SFX_UI, false);
    ReportButton("more_games");
}

void CTrackHUDMainMenu::MCB_TitleScreenShare(eng::Node*)
{
    TriggerSharingScreenShot();
    AnalyticsX::sharedAnalyticsX()->reportEvent("virality", "share_title", "", "");
}

void CTrackHUDMainMenu::MCB_TitleScreenFacebook(eng::Node*)
{
    ViralX::sharedViralX()->goToLike();
    AnalyticsX::sharedAnalyticsX()->reportEvent("virality", "facebook", "", "");
}

void CTrackHUDMainMenu::MCB_TitleScreenGameCenter(eng::Node*)
{
    // Opens the platform leaderboard of the minigame mode; the game's own leaderboard dialog has a
    // separate button.
    GameCenterX::sharedGameCenterX()->displayLeaderboard(GAMECENTER_LEADERBOARD_ID[K_GAME_MODE_MINIGAME].c_str());
    ReportButton("leaderboard");
}

void CTrackHUDMainMenu::MCB_TitleScreenSetting(eng::Node*)
{
    // A dialog that could not be made is skipped, but the press still gives its sound and report.
    if (CPopUpDialogSetting* pcDialog = CPopUpDialogSetting::create())
        CTransitionHelper::getInstance()->GetCurrentSceneChild()->addChild(pcDialog, SETTING_DIALOG_TAG, SETTING_DIALOG_TAG);
    CTransitionHelper::getInstance()->AudioSFXPlay(SFX_UI, false);
    ReportButton("setting");
}

void CTrackHUDMainMenu::MCB_TitleScreenLeaderboard(eng::Node*)
{
    if (eng::Node* pcScreen = CTransitionHelper::getInstance()->GetCurrentSceneChild()) {
        if (CPopUpDialogLeaderboard* pcDialog = CPopUpDialogLeaderboard::create()) {
            pcScreen->addChild(pcDialog, CPopUpDialogLeaderboard::DIALOG_TAG, CPopUpDialogLeaderboard::DIALOG_TAG);
        }
    }
    CTransitionHelper::getInstance()->AudioSFXPlay(SFX_UI, false);
    // A different label from the game services button's "leaderboard", so the two can be told
    // apart in the reports.
    ReportButton("parse_leaderboard");
}

void CTrackHUDMainMenu::ACB_SaveLeaderboardName(const std::string& strName)
{
    // A name of only spaces would be a blank row on the leaderboard: the old name stays.
    if (CPlayerNameText::IsBlank(strName)) {
        m_pcNameField->setString(m_pcCommonUserData->GetPlayerName());
        return;
    }
    m_pcCommonUserData->SetPlayerName(strName);
    CAppDataAccessHelper::m_pcScoreTableClient->ParseSaveScore();
    // Today's record in the daily table carries the new name too.
    if (m_pcCommonUserData->Daily().IsCounted(CDailyChallenge::Today()))
        CAppDataAccessHelper::m_pcScoreTableClient->ParseSaveDailyScore();
}

// Saves the picture directly through the render target, where the results picture goes through the
// screen shot writer.
void CTrackHUDMainMenu::TriggerSharingScreenShot()
{
    const std::string strPath = CAppDataAccessHelper::m_pcAppData->m_strCachePath + SHARE_PICTURE;
    eng::Node* pcCopy = CreatePanelTitleDummy();
    const eng::Size size = pcCopy->contentSize();
    eng::RenderTarget* pcTarget =
        eng::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height));
    // Without a render target no new picture is written, but the share step below still follows.
    if (pcTarget != nullptr) {
        pcTarget->begin();
        pcTarget->renderNode(pcCopy);
        pcTarget->end();
        pcTarget->saveToFile(strPath, false);
    }
    // The delayed step runs on the HUD, so it is dropped if the HUD's actions are stopped within
    // the 0.66 seconds.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(SHARE_DELAY), eng::CallFunc::create([this] { TriggerSharingShow(); })}));
}

void CTrackHUDMainMenu::TriggerSharingShow() { ViralX::sharedViralX()->shareTitle(RandomShareText().c_str()); }

std::string CTrackHUDMainMenu::RandomShareText()
{
    const int nText = static_cast<int>(lrand48() % SHARE_TEXT_COUNT);
    return WithShareLink(CMessageData::Get(static_cast<MSG_ID>(MSG_ID_SHARE_TEXT_01 + nText)), GetCurrentDateTime());
}

// A still copy with background, logo and play picture; the other buttons and the name bar are left
// out. It is not added to the scene and its nodes run no actions.
eng::Node* CTrackHUDMainMenu::CreatePanelTitleDummy() const
{
    const float w = SCREEN_SIZE_WIDTH;
    const float h = SCREEN_SIZE_HEIGHT;
    eng::Node* pcCopy = eng::Node::create();
    pcCopy->setCascadeColorEnabled(true);
    pcCopy->setCascadeOpacityEnabled(true);
    pcCopy->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    pcCopy->setContentSize(eng::Size(w, h));
    // With the anchor in the middle, this makes the copy cover the render target exactly from its
    // lower left corner.
    pcCopy->setPosition(w * 0.5f, h * 0.5f);
    AddTitleBackground(pcCopy);
    eng::Sprite* pcLogo = eng::Sprite::createWithFrameName("ui_title_logo.png");
    // The same height at which the drop ends, so the picture is right even while the live logo is
    // still moving.
    pcLogo->setPosition(w * 0.5f, m_fLogoHeight);
    pcCopy->addChild(pcLogo, 0, TITLE_LOGO_TAG);
    eng::Sprite* pcPlay = eng::Sprite::createWithFrameName("ui_button_play.png");
    // 26 units higher than the live play button at 276, as no other buttons stand below it here.
    pcPlay->setPosition(w * 0.5f, D(302.0f));
    pcCopy->addChild(pcPlay, 0, TITLE_PLAY_PICTURE_TAG);
    return pcCopy;
}
