#include "game/TrackBoardLayer.h"

#include "app/AppDataAccessHelper.h"
#include "app/AppDefine.h"
#include "app/LayoutMetrics.h"
#include "app/TransitionHelper.h"
#include "app/Utility.h"
#include "character/CharacterEntity.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/runtime/Stage.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchAllAtOnceListener.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/core/Display.h"
#include "engine/scene/EventDispatcher.h"
#include "game/CustomMesh.h"
#include "game/LinkEntity.h"
#include "game/SpotData.h"
#include "game/SpotEntity.h"
#include "game/TrackUserData.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackScene.h"
#include "services/AnalyticsX.h"
#include "services/GameCenterX.h"
#include "storage/CommonUserData.h"
#include "storage/GameModes.h"
#include "ui/CustomAction.h"
#include "ui/MenuItemSpriteBounce.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kEmptyTouchSlot = INT_MIN;
constexpr int kSwitchActionTag = 112;
constexpr float kCellPitch = 100.0f;
constexpr float kTimerRowY = 456.0f;
constexpr float kHandY = 436.0f;
constexpr float kIconOffsetX = -254.0f;
constexpr float kHandSlide = 320.0f;
constexpr float kWarningFade = 0.33f;
constexpr int kTutorialGames = 3;
constexpr int kTutorialBoards = 3;

eng::ProgressBar* CreateBar(const char* pszFrame)
{
    eng::ProgressBar* pBar = eng::ProgressBar::create(eng::Sprite::createWithFrameName(pszFrame));
    pBar->setType(eng::ProgressBar::Type::Bar);
    pBar->setMidpoint({0.0f, 0.0f});
    pBar->setBarChangeRate({1.0f, 0.0f});
    return pBar;
}

CTransitionHelper* Transition()
{
    return CTransitionHelper::getInstance();
}


}  // namespace

CTrackBoardLayer* CTrackBoardLayer::createTrackBoardLayer(const eng::Rect& rect, bool bFlag, CTrackHUDMainMenu* pcHUD)
{
    auto* pLayer = new CTrackBoardLayer();
    if (!pLayer->initTrackBoardLayer(rect, bFlag, pcHUD)) {
        delete pLayer;
        return nullptr;
    }
    pLayer->autorelease();
    return pLayer;
}

CTrackBoardLayer::~CTrackBoardLayer()
{
    for (auto& entry : m_mapTouches) {
        entry.second->release();
    }
    // The displays die with this layer's tree: the model must not keep pointing at them.
    if (m_pcTrackUserData && m_pcTrackUserData->m_pcTrackBoardLayer == this) {
        m_pcTrackUserData->m_pcTrackBoardLayer = nullptr;
        for (auto& vecRow : m_pcTrackUserData->m_vecSpotTouchEntities) {
            for (SSpotTouchEntity* pSpot : vecRow) {
                pSpot->m_pcSpotEntity = nullptr;
            }
        }
        for (SLinkEntity* pLink : m_pcTrackUserData->m_vecLinkEntities) {
            pLink->m_pcLinkEntity = nullptr;
        }
    }
}

bool CTrackBoardLayer::initTrackBoardLayer(const eng::Rect& rect, bool bFlag, CTrackHUDMainMenu* pcHUD)
{
    (void)bFlag;
    if (!eng::Layer::init()) {
        return false;
    }
    m_pcCommonUserData = CAppDataAccessHelper::m_pcCommonUserData;
    m_pcTrackUserData = CAppDataAccessHelper::m_pcTrackUserData;
    if (!m_pcCommonUserData || !m_pcTrackUserData) {
        eng::log("Board layer needs the save data and the track data");
        return false;
    }
    m_pcTrackUserData->m_pcTrackBoardLayer = this;
    m_pcHUD = pcHUD;
    std::fill(std::begin(m_nTouchIds), std::end(m_nTouchIds), kEmptyTouchSlot);

    scheduleUpdate();
    eng::TouchAllAtOnceListener* pListener = eng::TouchAllAtOnceListener::create();
    pListener->onTouchesBegan = [this](const auto& vecTouches, eng::Event* pEvent) { OnTouchesBegan(vecTouches, pEvent); };
    pListener->onTouchesMoved = [this](const auto& vecTouches, eng::Event* pEvent) { OnTouchesMoved(vecTouches, pEvent); };
    pListener->onTouchesEnded = [this](const auto& vecTouches, eng::Event* pEvent) { OnTouchesEnded(vecTouches, pEvent); };
    pListener->onTouchesCancelled = pListener->onTouchesEnded;
    addEventListener(pListener);

    setPosition(rect.origin.x - rect.size.width / 2, rect.origin.y - rect.size.height / 2);
    setContentSize(rect.size);
    BuildBackground();
    Mode01_Initialize();
    m_pcTrackUserData->Mode01_CreateSpots();
    scheduleOnce([this](float) { Mode01_PreloadTextures(); }, 0.0f, "Mode01_PreloadTextures");
    ResetPlayData();
    return true;
}

void CTrackBoardLayer::BuildBackground()
{
    const float fSplit = D(500.0f);
    m_pcBackground = eng::Node::create();
    m_pcBackground->setContentSize({SCREEN_SIZE_WIDTH, SCREEN_SIZE_HEIGHT});
    eng::ColorLayer* pUpper = eng::ColorLayer::create({254, 250, 245, 255}, SCREEN_SIZE_WIDTH, SCREEN_SIZE_HEIGHT - fSplit);
    pUpper->setPosition(0.0f, fSplit);
    m_pcBackground->addChild(pUpper);
    eng::ColorLayer* pLower = eng::ColorLayer::create({235, 230, 220, 255}, SCREEN_SIZE_WIDTH, fSplit);
    pLower->setPosition(0.0f, 0.0f);
    m_pcBackground->addChild(pLower);
    eng::Sprite* pDots = eng::Sprite::createWithFrameName("ui_anim_dotted_lines.png");
    pDots->setPosition(SCREEN_SIZE_WIDTH / 2, fSplit);
    m_pcBackground->addChild(pDots);
    addChild(m_pcBackground, 0);
    m_pcBackground->setVisible(false);
}

void CTrackBoardLayer::Mode01_PreloadTextures()
{
    CCharacterEntity* pcEntity = CCharacterEntity::createEntity();
    if (!pcEntity) {
        return;
    }
    for (int eLook = ENPC_LOOKS_ID_FIRST; eLook <= ENPC_LOOKS_ID_LAST; ++eLook) {
        pcEntity->SetLooks(eLook);
    }
    addChild(pcEntity);
    pcEntity->removeFromParent();
}

void CTrackBoardLayer::Mode01_Initialize()
{
    m_bFreezeAvailable = false;
    m_bFreezeActive = false;
    m_bInputLocked = false;
    m_bBoardSwitching = false;

    m_pcQuestionNode = eng::Node::create();
    addChild(m_pcQuestionNode, 0);
    m_pcBoardNode = eng::Node::create();
    addChild(m_pcBoardNode, 1);

    const float w = contentSize().width;
    const float h = contentSize().height;
    const float e = std::max(0.0f, SCREEN_SIZE_HEIGHT - DESIGN_HEIGHT);
    m_rectQuestionArea = eng::Rect(w / 2 - D(156.0f), h - D(412.0f) - e / 2, D(312.0f), D(270.0f));
    m_ptQuestionCenter = {m_rectQuestionArea.midX(), m_rectQuestionArea.midY()};
    m_ptGridCenter = {w / 2, D(220.0f)};

    const float cx = m_ptQuestionCenter.x;
    const float cy = m_ptQuestionCenter.y;
    const float fNear = D(44.0f) + 0.1f * e;
    const float fMid = D(88.0f) + 0.2f * e;
    const float fFar = D(132.0f) + 0.2f * e;
    m_vecLinkLayouts = {
        {{0.0f, 0.0f}},
        {{cx, cy}},
        {{cx, cy - fNear}, {cx, cy + fNear}},
        {{cx, cy - fMid}, {cx, cy}, {cx, cy + fMid}},
        {{cx, cy - fFar}, {cx, cy - fNear}, {cx, cy + fNear}, {cx, cy + fFar}},
    };
}

void CTrackBoardLayer::Mode01_CreateNodes()
{
    // The question's links stand apart from one another: their frames and pictures draw one
    // sheet at a time, like the cells below.
    eng::Node* pLinks = eng::Node::create();
    pLinks->setGroupsDrawsByTexture(true);
    m_pcQuestionNode->addChild(pLinks);
    for (SLinkEntity* pLink : m_pcTrackUserData->m_vecLinkEntities) {
        if (!pLink->m_pcLinkEntity) {
            pLink->m_pcLinkEntity = CLinkEntity::createEntity();
            pLink->m_pcLinkEntity->setVisible(false);
            pLinks->addChild(pLink->m_pcLinkEntity);
        }
    }
    BuildTimerRow();

    m_pcLineMesh = CCustomMesh::createMesh("ui_glowline.png");
    m_pcBoardNode->addChild(m_pcLineMesh, 2);
    m_pcLineMesh->setVisible(false);

    // The cells never overlap either.
    eng::Node* pCells = eng::Node::create();
    pCells->setGroupsDrawsByTexture(true);
    m_pcBoardNode->addChild(pCells);
    for (auto& vecRow : m_pcTrackUserData->m_vecSpotTouchEntities) {
        for (SSpotTouchEntity* pSpot : vecRow) {
            if (!pSpot->m_pcSpotEntity) {
                pSpot->m_pcSpotEntity = CSpotEntity::createEntity();
                pSpot->m_pcSpotEntity->CreateBase();
                pSpot->m_pcSpotEntity->setVisible(false);
                pCells->addChild(pSpot->m_pcSpotEntity);
            }
        }
    }
    BuildFreezeControls();
}

void CTrackBoardLayer::BuildTimerRow()
{
    const float w = contentSize().width;
    const float y = D(kTimerRowY);

    eng::Sprite* pFrame = eng::Sprite::createWithFrameName("ui_timer_frame.png");
    pFrame->setPosition(w / 2 + D(16.0f), y);
    m_pcQuestionNode->addChild(pFrame);

    m_pcTimeBar = CreateBar("ui_timer_content.png");
    m_pcTimeBar->setPosition(w / 2 + D(24.0f), y);
    m_pcQuestionNode->addChild(m_pcTimeBar);

    m_pcTimeBarWarning = CreateBar("ui_timer_content_minus.png");
    m_pcTimeBarWarning->setPosition(w / 2 + D(24.0f), y);
    m_pcQuestionNode->addChild(m_pcTimeBarWarning);

    m_pcFreezeBar = CreateBar("ui_timer_bar_freeze.png");
    m_pcFreezeBar->setPosition(w / 2 + D(40.0f), y);
    m_pcQuestionNode->addChild(m_pcFreezeBar);
    eng::Sprite* pShine = eng::Sprite::createWithFrameName("ui_timer_bar_freezehighlight.png");
    const float fShineY = m_pcFreezeBar->contentSize().height / 2;
    pShine->setPosition(0.0f, fShineY);
    pShine->setOpacity(0);
    m_pcFreezeBar->addChild(pShine);
    pShine->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::DelayTime::create(3.0f),
        eng::MoveTo::create(0.0f, {0.0f, fShineY}),
        eng::FadeIn::create(0.1f),
        eng::MoveTo::create(0.4f, {m_pcFreezeBar->contentSize().width - D(80.0f), fShineY}),
        eng::FadeOut::create(0.06f),
    })));

    const eng::Vec2 iconPosition{w / 2 + D(kIconOffsetX), y};
    eng::Sprite* pIcon = eng::Sprite::createWithFrameName("ui_icon_timer_blue.png");
    pIcon->setPosition(iconPosition);
    m_pcQuestionNode->addChild(pIcon);

    m_pcTimerIconWarning = eng::Sprite::createWithFrameName("ui_icon_timer_red.png");
    m_pcTimerIconWarning->setPosition(iconPosition);
    m_pcQuestionNode->addChild(m_pcTimerIconWarning);

    m_pcFreezeSprite = eng::Sprite::createWithFrameName("ui_timer_freeze_btn.png");
    m_pcFreezeSprite->setPosition(iconPosition);
    m_pcQuestionNode->addChild(m_pcFreezeSprite);
}

void CTrackBoardLayer::BuildFreezeControls()
{
    const float w = contentSize().width;
    const eng::Vec2 iconPosition{w / 2 + D(kIconOffsetX), D(kTimerRowY)};
    const eng::Vec2 handPosition{w / 2 + D(kIconOffsetX), D(kHandY)};

    m_pcFreezeButton = CMenuItemSpriteBounce::create(eng::Sprite::createWithFrameName("ui_timer_freeze_btn.png"),
                                                     [this](eng::Node* pSender) { Mode01_FreezeTime(pSender); },
                                                     0.75f, 1.0f);
    m_pcFreezeButton->setPosition(iconPosition);
    eng::Menu* pMenu = eng::Menu::create({m_pcFreezeButton});
    pMenu->setPosition(0.0f, 0.0f);
    m_pcBoardNode->addChild(pMenu);

    m_pcFreezeHint = eng::Node::create();
    m_pcFreezeHint->setCascadeColorEnabled(true);
    m_pcFreezeHint->setCascadeOpacityEnabled(true);
    m_pcFreezeHint->setPosition(iconPosition);
    m_pcFreezeHint->setOpacity(0);
    m_pcBoardNode->addChild(m_pcFreezeHint);
    eng::Sprite* pRedIcon = eng::Sprite::createWithFrameName("ui_icon_timer_red.png");
    pRedIcon->setCascadeColorEnabled(true);
    pRedIcon->setCascadeOpacityEnabled(true);
    m_pcFreezeHint->addChild(pRedIcon);
    const eng::Vec2 iconCenter{pRedIcon->contentSize().width / 2, pRedIcon->contentSize().height / 2};
    for (const char* pszFrame : {"ui_timer_freeze_btn.png", "ui_timer_freeze_glow.png"}) {
        eng::Sprite* pPart = eng::Sprite::createWithFrameName(pszFrame);
        pPart->setPosition(iconCenter);
        pPart->setScale(0.66f);
        pRedIcon->addChild(pPart);
    }
    pRedIcon->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::EaseSineIn::create(eng::ScaleBy::create(0.1667f, 1.1667f)),
        eng::EaseSineOut::create(eng::ScaleBy::create(0.1667f, 0.857118f)),
    })));

    m_pcHandFreeze = CreateHand(handPosition);
    m_pcHandFreeze->runAction(CCustomAction::CreateRicochet(0.66f, 0.0f, 20.0f));
    m_pcHandTrace = CreateHand(handPosition);
}

eng::Sprite* CTrackBoardLayer::CreateHand(const eng::Vec2& position)
{
    eng::Sprite* pHand = eng::Sprite::createWithFrameName("tutorial_hand.png");
    pHand->setAnchorPoint({0.7f, 1.0f});
    pHand->setScale(0.8f);
    pHand->setPosition(position);
    pHand->setOpacity(0);
    m_pcBoardNode->addChild(pHand);
    return pHand;
}

// Game scene steps.

void CTrackBoardLayer::PrepareTitleScreen()
{
    ResetPlayData();
    Mode01_ResetNodes();
    // the title covers the whole board: nothing of it is drawn until play is prepared
    ShowBoard(false);
}

void CTrackBoardLayer::PerformTitleScreen(int nStep)
{
    (void)nStep;
}

void CTrackBoardLayer::PrepareToPlay()
{
    ResetPlayData();
    if (m_pcTrackUserData->m_eGameMode == K_GAME_MODE_MINIGAME) {
        Mode01_PrepareToPlay();
    }
    ShowBoard(true);
}

void CTrackBoardLayer::ShowBoard(bool bShow)
{
    m_pcBackground->setVisible(bShow);
    m_pcQuestionNode->setVisible(bShow);
    m_pcBoardNode->setVisible(bShow);
}

void CTrackBoardLayer::PerformToPlay()
{
}

void CTrackBoardLayer::PerformPlaying()
{
    m_bPlaying = true;
    if (m_pcTrackUserData->m_eGameMode == K_GAME_MODE_MINIGAME) {
        m_pcTrackUserData->Mode01_PokeQuestion();
    }
}

void CTrackBoardLayer::Mode01_ResetNodes()
{
    m_pcTrackUserData->Mode01_ResetSpots();
    m_pcQuestionNode->setVisible(true);
    m_pcBoardNode->setVisible(true);
}

void CTrackBoardLayer::Mode01_PrepareToPlay()
{
    m_pcTrackUserData->Mode01_PrepareToPlay();
    m_bFreezeAvailable = true;
    m_bFreezeActive = false;
    m_pcFreezeButton->setVisible(true);
    Mode01_ResetNodes();
    Transition()->AudioSFXPlay("sfx_123go.mp3", false);

    struct SCountDown {
        const char* pszFrame;
        float fDelay;
        float fHold;
    };
    static const SCountDown kCountDown[] = {
        {"txt_big_03.png", 0.0f, 0.8f},
        {"txt_big_02.png", 1.0f, 0.8f},
        {"txt_big_01.png", 2.0f, 0.8f},
        {"txt_go.png", 3.0f, 0.4f},
    };
    for (const SCountDown& step : kCountDown) {
        eng::Sprite* pPicture = eng::Sprite::createWithFrameName(step.pszFrame);
        pPicture->setPosition(m_ptQuestionCenter);
        pPicture->setVisible(false);
        m_pcQuestionNode->addChild(pPicture);
        CCustomAction::PerformEnteringBouncyFastMoreAndRemove(pPicture, step.fDelay, 1.0f, step.fHold);
    }
}

eng::Vec2 CTrackBoardLayer::GetCellPosition(int x, int y) const
{
    const float a = D(kCellPitch);
    const float x0 = m_ptGridCenter.x - m_pcTrackUserData->m_nGridColumns * a / 2 + a / 2;
    const float y0 = m_ptGridCenter.y - m_pcTrackUserData->m_nGridRows * a / 2 + a / 2;
    return {x0 + x * a, y0 + y * a};
}

void CTrackBoardLayer::Mode01_RefreshNodes()
{
    CTrackUserData& model = *m_pcTrackUserData;
    if (m_pcHUD) {
        m_pcHUD->PokeDifficulty(model.m_nDifficultyLevel);
    }
    for (int i = 0; i < model.m_nLinkCount; ++i) {
        SLinkEntity* pLink = model.m_vecLinkEntities[i];
        pLink->m_pcLinkEntity->setVisible(true);
        pLink->m_pcLinkEntity->setPosition(m_vecLinkLayouts[model.m_nLinkCount][i]);
        pLink->m_pcLinkEntity->CreateDisplay(*pLink);
    }
    for (int y = 0; y < model.m_nGridRows; ++y) {
        for (int x = 0; x < model.m_nGridColumns; ++x) {
            SSpotTouchEntity* pSpot = model.GetSpot(x, y);
            pSpot->m_pcSpotEntity->setVisible(true);
            pSpot->m_pcSpotEntity->setPosition(GetCellPosition(x, y));
            if (pSpot->m_eSpotType != ESPOT_TYPE_NONE) {
                pSpot->m_pcSpotEntity->CreateSprite(pSpot->m_eSpotType, pSpot->m_nSpotIndex);
            }
        }
    }
    RestartBoardTimer();
    StartTraceTutorial();
    m_nColorIndex = static_cast<int>(lrand48() % CSpotEntity::COLOR_COUNT);
}

void CTrackBoardLayer::StartTraceTutorial()
{
    if (m_pcCommonUserData->GetTotalPlayGlobal() > kTutorialGames ||
        m_pcTrackUserData->m_nQuestionCount > kTutorialBoards) {
        return;
    }
    bool bFound = false;
    eng::Vec2 ptFirst;
    eng::Vec2 ptLast;
    for (int y = 0; y < CTrackUserData::GRID_ROWS; ++y) {
        for (int x = 0; x < CTrackUserData::GRID_COLUMNS; ++x) {
            const SSpotTouchEntity* pSpot = m_pcTrackUserData->GetSpot(x, y);
            if (pSpot->m_nLinkNumber <= 0) {
                continue;
            }
            if (!bFound) {
                ptFirst = pSpot->m_pcSpotEntity->position();
                bFound = true;
            } else {
                ptLast = pSpot->m_pcSpotEntity->position();
            }
        }
    }
    if (!bFound) {
        return;
    }
    m_pcHandTrace->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::MoveTo::create(0.0f, ptFirst),
        eng::FadeTo::create(0.33f, 255),
        eng::EaseSineInOut::create(eng::MoveTo::create(1.0f, ptLast)),
        eng::FadeTo::create(0.33f, 0),
    })));
}

// Touches.

bool CTrackBoardLayer::IsTouchPlayable() const
{
    return m_bPlaying && m_pcTrackUserData->m_eGameMode == K_GAME_MODE_MINIGAME && !m_bGameOver;
}

eng::Touch* CTrackBoardLayer::TracingTouch() const
{
    if (m_nTouchIds[0] == kEmptyTouchSlot) {
        return nullptr;
    }
    auto it = m_mapTouches.find(m_nTouchIds[0]);
    return it == m_mapTouches.end() ? nullptr : it->second;
}

void CTrackBoardLayer::OnTouchesBegan(const std::vector<eng::Touch*>& vecTouches, eng::Event* pEvent)
{
    (void)pEvent;
    for (eng::Touch* pTouch : vecTouches) {
        if (m_mapTouches.size() > MAX_TOUCHES - 1) {
            continue;
        }
        m_nTouchIds[m_mapTouches.size()] = pTouch->id();
        pTouch->retain();
        auto [it, bInserted] = m_mapTouches.emplace(pTouch->id(), pTouch);
        if (!bInserted) {
            it->second->release();
            it->second = pTouch;
        }
    }
    if (IsTouchPlayable()) {
        Mode01_TouchesBegan();
    }
}

void CTrackBoardLayer::OnTouchesMoved(const std::vector<eng::Touch*>& vecTouches, eng::Event* pEvent)
{
    (void)vecTouches;
    (void)pEvent;
    if (!m_mapTouches.empty() && IsTouchPlayable()) {
        Mode01_TouchesMoved();
    }
}

void CTrackBoardLayer::OnTouchesEnded(const std::vector<eng::Touch*>& vecTouches, eng::Event* pEvent)
{
    (void)pEvent;
    if (m_mapTouches.empty()) {
        return;
    }
    eng::Touch* pTracing = TracingTouch();
    if (pTracing) {
        pTracing->retain();
    }
    for (eng::Touch* pTouch : vecTouches) {
        ForgetTouch(pTouch->id());
    }
    if (IsTouchPlayable() && pTracing) {
        Mode01_TouchesEnded(pTracing);
    }
    if (pTracing) {
        pTracing->release();
    }
}

void CTrackBoardLayer::ForgetTouch(int nId)
{
    auto it = m_mapTouches.find(nId);
    if (it != m_mapTouches.end()) {
        it->second->release();
        m_mapTouches.erase(it);
    }
    int* pSlot = std::find(std::begin(m_nTouchIds), std::end(m_nTouchIds), nId);
    if (pSlot != std::end(m_nTouchIds)) {
        std::copy(pSlot + 1, std::end(m_nTouchIds), pSlot);
        m_nTouchIds[MAX_TOUCHES - 1] = kEmptyTouchSlot;
    }
}

// Fingers lifted while the layer was paused never reached it; without this they would count as
// held for the rest of the run and block every trace.
void CTrackBoardLayer::ForgetLiftedTouches()
{
    std::vector<int> vecLifted;
    for (const auto& [nId, pTouch] : m_mapTouches) {
        if (eventDispatcher().touchById(nId) != pTouch) {
            vecLifted.push_back(nId);
        }
    }
    const bool bTraceLifted = TracingTouch() && eventDispatcher().touchById(m_nTouchIds[0]) != TracingTouch();
    for (int nId : vecLifted) {
        ForgetTouch(nId);
    }
    // The finger that drew the trace is gone: so is its line and the frames it lit.
    if (bTraceLifted) {
        m_pcLineMesh->setVisible(false);
        m_vecTrace.clear();
        HideUnclaimedFrames();
    }
}

void CTrackBoardLayer::Mode01_TouchesBegan()
{
    eng::Touch* pTouch = TracingTouch();
    if (m_mapTouches.size() >= 2 || m_bInputLocked || !pTouch) {
        return;
    }
    const eng::Vec2 location = pTouch->location();
    CTrackUserData& model = *m_pcTrackUserData;
    for (int y = 0; y < CTrackUserData::GRID_ROWS; ++y) {
        for (int x = 0; x < CTrackUserData::GRID_COLUMNS; ++x) {
            const SSpotTouchEntity* pSpot = model.GetSpot(x, y);
            CSpotEntity* pEntity = pSpot->m_pcSpotEntity;
            if (!pEntity->isVisible() || pSpot->m_bClaimed || !pEntity->IsBaseTouched(location)) {
                continue;
            }
            pEntity->ShowBase(true, m_nColorIndex);
            m_vecTrace.clear();
            m_ptStartCell = {x, y};
            m_ptLineStart = pEntity->position();
            m_ptLineEnd = m_pcBoardNode->convertToNodeSpace(location);
            m_pcLineMesh->GenerateLine({m_ptLineStart.x, m_ptLineStart.y}, {m_ptLineEnd.x, m_ptLineEnd.y});
            m_pcLineMesh->setVisible(true);
            Transition()->AudioSFXPlay("sfx_ui.wav", false);
            return;
        }
    }
}

void CTrackBoardLayer::HideUnclaimedFrames()
{
    for (const auto& vecRow : m_pcTrackUserData->m_vecSpotTouchEntities) {
        for (const SSpotTouchEntity* pSpot : vecRow) {
            if (!pSpot->m_bClaimed) {
                pSpot->m_pcSpotEntity->ShowBase(false, 0);
            }
        }
    }
}

// Tests the line's sample points against the hit squares of the open cells: the centre squares for
// every sample but the last, which uses the base square. The boxes are taken once per move.
void CTrackBoardLayer::CollectHitList(std::vector<SIntPoint>& vecHits)
{
    vecHits.clear();
    m_vecHitCells.clear();
    const CTrackUserData& model = *m_pcTrackUserData;
    for (int y = 0; y < model.m_nGridRows; ++y) {
        for (int x = 0; x < model.m_nGridColumns; ++x) {
            const SSpotTouchEntity* pSpot = model.GetSpot(x, y);
            const CSpotEntity* pEntity = pSpot->m_pcSpotEntity;
            if (!pSpot->m_bClaimed && pEntity->isVisible()) {
                m_vecHitCells.push_back({{x, y}, pEntity->GetCenterWorldBox(), pEntity->GetBaseWorldBox()});
            }
        }
    }
    const std::vector<SFloatPoint>& vecSamples = m_pcLineMesh->GetCenterPoints();
    for (size_t k = 0; k < vecSamples.size(); ++k) {
        const eng::Vec2 sample{static_cast<float>(static_cast<int>(vecSamples[k].x)),
                               static_cast<float>(static_cast<int>(vecSamples[k].y))};
        const eng::Vec2 world = m_pcBoardNode->convertToWorldSpace(sample);
        const bool bLast = k + 1 == vecSamples.size();
        for (const SHitCell& cell : m_vecHitCells) {
            const bool bHit = (bLast ? cell.rectBase : cell.rectCenter).containsPoint(world);
            if (bHit && std::find(vecHits.begin(), vecHits.end(), cell.ptCell) == vecHits.end()) {
                vecHits.push_back(cell.ptCell);
            }
        }
    }
}

bool CTrackBoardLayer::IsValidLine(const std::vector<SIntPoint>& vecCells)
{
    if (vecCells.size() < 2) {
        return false;
    }
    const int dx = vecCells[1].x - vecCells[0].x;
    const int dy = vecCells[1].y - vecCells[0].y;
    if (vecCells.size() == 2) {
        return std::abs(dx) <= 1 && std::abs(dy) <= 1;
    }
    for (size_t i = 1; i < vecCells.size(); ++i) {
        if (vecCells[i].x - vecCells[i - 1].x != dx || vecCells[i].y - vecCells[i - 1].y != dy) {
            return false;
        }
    }
    return true;
}

void CTrackBoardLayer::Mode01_TouchesMoved()
{
    eng::Touch* pTouch = TracingTouch();
    if (m_bInputLocked || !m_pcLineMesh->isVisible() || !pTouch) {
        return;
    }
    HideUnclaimedFrames();
    m_ptLineEnd = m_pcBoardNode->convertToNodeSpace(pTouch->location());
    m_pcLineMesh->GenerateLine({m_ptLineStart.x, m_ptLineStart.y}, {m_ptLineEnd.x, m_ptLineEnd.y});
    CollectHitList(m_vecHits);
    m_pcTrackUserData->GetSpot(m_ptStartCell.x, m_ptStartCell.y)->m_pcSpotEntity->ShowBase(true, m_nColorIndex);
    if (!IsValidLine(m_vecHits)) {
        m_vecTrace.clear();
        return;
    }
    if (m_vecHits.size() > m_vecTrace.size()) {
        Transition()->AudioSFXPlay("sfx_ui.wav", false);
    }
    m_vecTrace = m_vecHits;
    for (const SIntPoint& cell : m_vecTrace) {
        m_pcTrackUserData->GetSpot(cell.x, cell.y)->m_pcSpotEntity->ShowBase(true, m_nColorIndex);
    }
}

void CTrackBoardLayer::Mode01_TouchesEnded(eng::Touch* pTouch)
{
    if (m_bInputLocked) {
        return;
    }
    m_ptLineEnd = m_pcBoardNode->convertToNodeSpace(pTouch->location());
    const bool bTracing = m_pcLineMesh->isVisible();
    m_pcLineMesh->setVisible(false);
    if (bTracing) {
        CTrackUserData& model = *m_pcTrackUserData;
        const std::vector<int> vecSolved = model.Mode01_MatchTrace(m_vecTrace);
        for (int nLink : vecSolved) {
            SLinkEntity* pLink = model.m_vecLinkEntities[nLink];
            pLink->m_bSolved = true;
            pLink->m_pcLinkEntity->ClaimDisplay();
            Transition()->AudioSFXPlay("sfx_ding4.mp3", false);
            for (const SIntPoint& cell : m_vecTrace) {
                SSpotTouchEntity* pSpot = model.GetSpot(cell.x, cell.y);
                pSpot->m_bClaimed = 1;
                pSpot->m_nLinkNumber = 0;
            }
            // A trace through a decoy leaves the link's own cells untouched: they are found too.
            model.ForgetLinkCells(nLink);
            m_nColorIndex = (m_nColorIndex + 1) % CSpotEntity::COLOR_COUNT;
        }
        const bool bAllSolved = std::all_of(model.m_vecLinkEntities.begin(),
                                            model.m_vecLinkEntities.begin() + model.m_nLinkCount,
                                            [](const SLinkEntity* pLink) { return pLink->m_bSolved; });
        if (!vecSolved.empty() && bAllSolved) {
            Mode01_BoardSolved();
        }
    }
    m_vecTrace.clear();
    HideUnclaimedFrames();
}

void CTrackBoardLayer::Mode01_BoardSolved()
{
    m_pcTrackUserData->RaiseScore();
    if (m_pcHUD) {
        m_pcHUD->PokeScoreDisplay(m_pcTrackUserData->GetScore());
    }
    Transition()->AudioSFXPlay("sfx_ding3.mp3", false);
    eng::Sprite* pCorrect = eng::Sprite::createWithFrameName("ui_anim_correct.png");
    pCorrect->setPosition(m_ptQuestionCenter);
    addChild(pCorrect, 2);
    CCustomAction::PerformEnteringBouncyFastMoreAndRemove(pCorrect, 0.0f, 1.0f, 0.2f);

    m_bInputLocked = true;
    m_bBoardSwitching = true;
    eng::Action* pSwitch = eng::Sequence::create({
        eng::DelayTime::create(BOARD_SWITCH_TIME),
        eng::CallFunc::create([this]() {
            m_pcTrackUserData->Mode01_PokeCorrect();
            m_bInputLocked = false;
            m_bBoardSwitching = false;
        }),
    });
    pSwitch->setTag(kSwitchActionTag);
    runAction(pSwitch);
    StopTimeBars();
    StopTickSound();
}

// Timer, freeze and game over.

void CTrackBoardLayer::StopTickSound()
{
    if (m_nTickSoundId != 0) {
        Transition()->AudioSFXStop(m_nTickSoundId);
    }
}

void CTrackBoardLayer::StopTimeBars()
{
    m_pcTimeBar->stopActionByTag(TIME_BAR_ACTION_TAG);
    m_pcTimeBarWarning->stopActionByTag(TIME_BAR_ACTION_TAG);
}

void CTrackBoardLayer::ResetPlayData()
{
    srand48(GetCurrentDateTime());
    m_pcTrackUserData->ResetPlayData();
    stopActionByTag(kSwitchActionTag);
    m_bInputLocked = false;
    m_bBoardSwitching = false;
    StopTimeBars();
    StopTickSound();
    m_bPlaying = false;
    m_bTimeUp = false;
    m_fTimeLeft = BOARD_TIME;
    m_nTickSoundId = 0;
    m_bTimeWarningShown = false;

    m_pcFreezeSprite->setVisible(false);
    m_pcFreezeBar->setPercentage(0.0f);
    m_pcFreezeBar->setVisible(false);
    m_pcTimeBar->setPercentage(100.0f);
    m_pcTimeBarWarning->setPercentage(100.0f);
    for (eng::Node* pNode : {static_cast<eng::Node*>(m_pcTimeBarWarning), static_cast<eng::Node*>(m_pcTimerIconWarning),
                             m_pcFreezeHint, static_cast<eng::Node*>(m_pcHandFreeze),
                             static_cast<eng::Node*>(m_pcHandTrace)}) {
        pNode->setOpacity(0);
    }
    m_pcHandTrace->stopAllActions();
    m_bGameOver = false;
}

// A new board: the freeze of the last one ends and a fresh 12 s run down on both bars.
void CTrackBoardLayer::RestartBoardTimer()
{
    m_pcFreezeSprite->setVisible(false);
    m_pcFreezeBar->setVisible(false);
    m_bFreezeActive = false;
    m_fTimeLeft = BOARD_TIME;
    StopTickSound();
    m_nTickSoundId = 0;
    m_bTimeWarningShown = false;
    for (eng::ProgressBar* pBar : {m_pcTimeBar, m_pcTimeBarWarning}) {
        pBar->stopActionByTag(TIME_BAR_ACTION_TAG);
        pBar->setPercentage(100.0f);
        eng::Action* pCountDown = eng::ProgressTo::create(BOARD_TIME, 0.0f);
        pCountDown->setTag(TIME_BAR_ACTION_TAG);
        pBar->runAction(pCountDown);
    }
    for (eng::Node* pNode : {static_cast<eng::Node*>(m_pcTimeBarWarning), static_cast<eng::Node*>(m_pcTimerIconWarning),
                             m_pcFreezeHint, static_cast<eng::Node*>(m_pcHandFreeze),
                             static_cast<eng::Node*>(m_pcHandTrace)}) {
        pNode->setOpacity(0);
    }
    m_pcHandTrace->stopAllActions();
}

void CTrackBoardLayer::update(float dt)
{
    if (m_bPlaying && m_pcTrackUserData->m_eGameMode == K_GAME_MODE_MINIGAME) {
        Mode01_Update(dt);
    }
}

void CTrackBoardLayer::Mode01_Update(float dt)
{
    if (m_bTimeUp || m_bBoardSwitching || m_bFreezeActive) {
        return;
    }
    m_fTimeLeft -= dt;
    if (m_fTimeLeft <= 0.0f) {
        m_bTimeUp = true;
    }
    if (!m_bTimeWarningShown && m_fTimeLeft <= WARNING_TIME) {
        ShowTimeWarning();
    }
    if (!m_bTimeUp) {
        return;
    }
    m_pcFreezeButton->setVisible(false);
    m_pcFreezeHint->setOpacity(0);
    m_pcHandFreeze->setOpacity(0);
    if (CTrackScene* pScene = CTrackScene::GetRunning()) {
        pScene->PokeScreenFlash();
    }
    TriggerGameOver();
}

void CTrackBoardLayer::ShowTimeWarning()
{
    m_bTimeWarningShown = true;
    m_nTickSoundId = Transition()->AudioSFXPlay("sfx_ticktock3.mp3", true);
    m_pcTimerIconWarning->runAction(eng::FadeTo::create(kWarningFade, 255));
    m_pcTimeBarWarning->runAction(eng::FadeTo::create(kWarningFade, 255));
    if (!m_bFreezeAvailable) {
        return;
    }
    m_pcFreezeHint->setOpacity(255);
    if (m_pcCommonUserData->GetTotalPlayGlobal() <= kTutorialGames) {
        const float fSlide = D(kHandSlide);
        m_pcHandFreeze->setPosition(m_pcHandFreeze->position() - eng::Vec2(0.0f, fSlide));
        m_pcHandFreeze->runAction(eng::MoveBy::create(kWarningFade, {0.0f, fSlide}));
        m_pcHandFreeze->setOpacity(255);
    }
}

void CTrackBoardLayer::Mode01_FreezeTime(eng::Node* pSender)
{
    (void)pSender;
    if (!m_bFreezeAvailable || !m_bPlaying || m_bGameOver || m_bBoardSwitching || isPaused()) {
        return;
    }
    m_bFreezeAvailable = false;
    m_bFreezeActive = true;
    m_pcFreezeButton->setVisible(false);
    StopTickSound();
    StopTimeBars();
    m_pcFreezeSprite->setVisible(true);
    m_pcFreezeBar->setVisible(true);
    m_pcFreezeBar->setPercentage(0.0f);
    m_pcFreezeBar->runAction(eng::ProgressTo::create(0.24f, 100.0f));
    m_pcFreezeHint->setOpacity(0);
    m_pcHandFreeze->setOpacity(0);
    Transition()->AudioSFXPlay("sfx_freeze.mp3", false);
}

void CTrackBoardLayer::TriggerGameOver()
{
    if (m_bGameOver) {
        return;
    }
    m_bGameOver = true;
    const int eMode = m_pcTrackUserData->m_eGameMode;
    const int nScore = m_pcTrackUserData->GetScore();
    CCommonUserData& common = *m_pcCommonUserData;
    const int nBest = common.GetBestScore(static_cast<K_GAME_MODE>(eMode));
    common.m_nLastScore = nScore;
    common.m_nPrevBestScore = nBest;
    common.m_bNewBestScore = nScore > nBest;
    if (common.m_bNewBestScore) {
        common.SetBestScore(static_cast<K_GAME_MODE>(eMode), nScore);
        common.SaveData();
        common.ParseSaveScore();
        if (common.IsGameCenterSignedIn() && eMode >= 0 &&
            eMode < static_cast<int>(GAMECENTER_LEADERBOARD_ID.size())) {
            GameCenterX::sharedGameCenterX()->submitScore(GAMECENTER_LEADERBOARD_ID[eMode].c_str(), nScore);
        }
    }
    char szScore[16];
    std::snprintf(szScore, sizeof(szScore), "%d", nScore);
    const char* pszMode = eMode >= 0 && eMode < static_cast<int>(GAME_MODE_TEXT.size()) ? GAME_MODE_TEXT[eMode] : "";
    AnalyticsX::sharedAnalyticsX()->reportEvent("playing", pszMode, szScore, "");
    StopTickSound();
    Transition()->AudioBGMPlay(K_BGM_SILENT);

    float fDelay = 0.0f;
    if (eMode == K_GAME_MODE_MINIGAME) {
        Mode01_DisplayLastAnswer();
        fDelay = GAME_OVER_DELAY;
    }
    if (CTrackScene* pScene = CTrackScene::GetRunning()) {
        pScene->TriggerGameOver(fDelay);
    }
}

void CTrackBoardLayer::Mode01_DisplayLastAnswer()
{
    HideUnclaimedFrames();
    m_pcLineMesh->setVisible(false);
    for (const auto& vecRow : m_pcTrackUserData->m_vecSpotTouchEntities) {
        for (const SSpotTouchEntity* pSpot : vecRow) {
            if (pSpot->m_nLinkNumber > 0) {
                pSpot->m_pcSpotEntity->Blink(pSpot->m_nLinkNumber - 1);
            }
        }
    }
}

// Pause.

void CTrackBoardLayer::BroadcastPause()
{
    pause();
    for (eng::Node* pChild : children()) {
        pChild->pause();
    }
    m_pcQuestionNode->setVisible(false);
    m_pcBoardNode->setVisible(false);
    for (eng::Node* pChild : m_pcQuestionNode->children()) {
        pChild->pause();
    }
    for (const SLinkEntity* pLink : m_pcTrackUserData->m_vecLinkEntities) {
        pLink->m_pcLinkEntity->BroadcastPause();
    }
    for (const auto& vecRow : m_pcTrackUserData->m_vecSpotTouchEntities) {
        for (const SSpotTouchEntity* pSpot : vecRow) {
            pSpot->m_pcSpotEntity->BroadcastPause();
        }
    }
}

void CTrackBoardLayer::BroadcastResume()
{
    ForgetLiftedTouches();
    resume();
    for (eng::Node* pChild : children()) {
        pChild->resume();
    }
    m_pcQuestionNode->setVisible(true);
    m_pcBoardNode->setVisible(true);
    for (eng::Node* pChild : m_pcQuestionNode->children()) {
        pChild->resume();
    }
    for (const SLinkEntity* pLink : m_pcTrackUserData->m_vecLinkEntities) {
        pLink->m_pcLinkEntity->BroadcastResume();
    }
    for (const auto& vecRow : m_pcTrackUserData->m_vecSpotTouchEntities) {
        for (const SSpotTouchEntity* pSpot : vecRow) {
            pSpot->m_pcSpotEntity->BroadcastResume();
        }
    }
}
