#include "game/TrackBoardLayer.h"

#include "app/AppDataAccessHelper.h"
#include "app/AppDefine.h"
#include "base/LayoutMetrics.h"
#include "app/TransitionHelper.h"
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
#include "game/TrackBoardListener.h"
#include "storage/CommonUserData.h"
#include "storage/GameModes.h"
#include "ui/CustomAction.h"
#include "ui/MenuItemSpriteBounce.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr float kCellPitch = 100.0f;
constexpr float kTimerRowY = 456.0f;
constexpr float kHandY = 436.0f;
constexpr float kIconOffsetX = -254.0f;
// Compared with the model's question count, inclusive: the hand still shows on question 3 and no
// longer on 4.
constexpr int kTutorialBoards = 3;

// Makes a bar that fills sideways from its left end: the midpoint is at x 0 and the change rate is
// 1 across and 0 upwards, so the height stays full.
eng::ProgressBar* CreateBar(const char* pszFrame)
{
    eng::ProgressBar* pBar = eng::ProgressBar::create(eng::Sprite::createWithFrameName(pszFrame));
    pBar->setType(eng::ProgressBar::Type::Bar);
    pBar->setMidpoint({0.0f, 0.0f});
    pBar->setBarChangeRate({1.0f, 0.0f});
    return pBar;
}

}  // namespace

CTransitionHelper* CTrackBoardLayer::Transition()
{
    return CTransitionHelper::getInstance();
}

CTrackBoardLayer* CTrackBoardLayer::createTrackBoardLayer(const eng::Rect& rect, bool bFlag,
                                                          CTrackBoardListener* pcListener)
{
    auto* pLayer = new CTrackBoardLayer();
    if (!pLayer->initTrackBoardLayer(rect, bFlag, pcListener)) {
        delete pLayer;
        return nullptr;
    }
    pLayer->autorelease();
    return pLayer;
}

CTrackBoardLayer::~CTrackBoardLayer()
{
    // The map holds a reference to each touch, which is given back here.
    for (auto& entry : m_mapTouches) {
        entry.second->release();
    }
    // The displays die with this layer's tree: the model must not keep pointing at them.
    if (m_pcTrackUserData && m_pcTrackUserData->m_pcTrackBoardLayer == this) {
        // Only the layer the model currently names may do this; one that failed to start or was
        // replaced must not wipe another layer's displays.
        m_pcTrackUserData->m_pcTrackBoardLayer = nullptr;
        for (auto& vecRow : m_pcTrackUserData->m_vecSpotTouchEntities) {
            for (SSpotTouchEntity* pSpot : vecRow) {
                // A null display is also what makes Mode01_CreateNodes build a new one for the
                // next layer.
                pSpot->m_pcSpotEntity = nullptr;
            }
        }
        for (SLinkEntity* pLink : m_pcTrackUserData->m_vecLinkEntities) {
            pLink->m_pcLinkEntity = nullptr;
        }
    }
}

bool CTrackBoardLayer::initTrackBoardLayer(const eng::Rect& rect, bool bFlag, CTrackBoardListener* pcListener)
{
    (void)bFlag;
    if (!eng::Layer::init()) {
        return false;
    }
    m_pcCommonUserData = CAppDataAccessHelper::m_pcCommonUserData;
    m_pcScoreTableClient = CAppDataAccessHelper::m_pcScoreTableClient;
    m_pcTrackUserData = CAppDataAccessHelper::m_pcTrackUserData;
    if (!m_pcCommonUserData || !m_pcTrackUserData) {
        eng::log("Board layer needs the save data and the track data");
        return false;
    }
    m_pcTrackUserData->m_pcTrackBoardLayer = this;
    m_pcListener = pcListener;
    std::fill(std::begin(m_nTouchIds), std::end(m_nTouchIds), EMPTY_TOUCH_SLOT);
    // A moving finger must not allocate: the trace's lists hold a whole grid from the start.
    constexpr size_t nCells = CTrackUserData::GRID_ROWS * CTrackUserData::GRID_COLUMNS;
    m_vecTrace.reserve(nCells);
    m_vecHits.reserve(nCells);
    m_hitTest.Reserve(nCells);
    m_vecSamples.reserve(CCustomMesh::LINE_SAMPLES);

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
    // The lower colour has a set height and the upper one takes the rest, so a taller screen only
    // stretches the upper part.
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
    // Stays hidden until ShowBoard(true) reveals it together with the question and the grid.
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
    // Added and removed within one call, so the character is never drawn.
    addChild(pcEntity);
    pcEntity->removeFromParent();
}

void CTrackBoardLayer::Mode01_Initialize()
{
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

// Called back by the model. Displays are made only for entries that have none, and they stay
// hidden until Mode01_RefreshNodes places them.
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
    // Z 2 keeps the trace line above the cells and the freeze controls, which are added at the
    // default order.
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
                // Must come before any CreateSprite on the cell, so that the picture is drawn over
                // the frames.
                pSpot->m_pcSpotEntity->CreateBase();
                pSpot->m_pcSpotEntity->setVisible(false);
                pCells->addChild(pSpot->m_pcSpotEntity);
            }
        }
    }
    BuildFreezeControls();
}

// Pieces added later draw over earlier ones at the same spot: the warning bar covers the normal
// bar, and the red icon and then the freeze picture cover the blue icon while they are visible.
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
    // One round takes 3.56 seconds. The instant move puts the shine back at the left end while it
    // is still transparent, so the jump is not seen.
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

// The button uses the same offsets as the icons in BuildTimerRow. Both parent nodes stay at the
// layer's origin, so equal coordinates land on the same place; change the two functions together.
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
    // With the menu at the origin, the button's position counts from the board node.
    pMenu->setPosition(0.0f, 0.0f);
    m_pcBoardNode->addChild(pMenu);

    m_pcFreezeHint = eng::Node::create();
    m_pcFreezeHint->setCascadeColorEnabled(true);
    // Cascading is switched on here and on the red icon below, so that one opacity set on the hint
    // fades the parts two levels down as well.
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
    // ScaleBy multiplies the current scale, so the two factors must cancel out: 1.1667 x 0.857118
    // is about 1. Otherwise the icon would grow or shrink with every beat.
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
    // The position names a point on the picture's top edge, 70% of the way across, so the hand
    // hangs below what it points at.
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
    // This makes the question and board nodes visible, so ShowBoard(false) has to come after it.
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
    // In other game modes the board is shown without a countdown or a new freeze.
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
    // Set before the poke, so that whatever the model does in answer already finds the layer in
    // play.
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
    m_cClock.StartRound();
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

// Centres the current board on m_ptGridCenter, whatever its size. With 4 columns, a pitch of 100
// and a centre x of 320, x0 is 320 - 200 + 50 = 170 and the cells lie at 170, 270, 370 and 470.
// Row 0 has the smallest y.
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
    if (m_pcListener) {
        m_pcListener->PokeDifficulty(model.m_nDifficultyLevel);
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
    if (m_pcCommonUserData->GetTotalPlayGlobal() > TUTORIAL_GAMES ||
        m_pcTrackUserData->m_nQuestionCount > kTutorialBoards) {
        return;
    }
    bool bFound = false;
    eng::Vec2 ptFirst;
    eng::Vec2 ptLast;
    // Scans row by row over the full grid. The first cell with a positive link number becomes the
    // start and the last one the end: with (1,0), (2,0) and (3,0) marked, the hand goes from (1,0)
    // to (3,0).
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
    // Each round takes 1.66 seconds and returns to the start while the hand is transparent. The
    // action repeats until something stops it.
    m_pcHandTrace->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::MoveTo::create(0.0f, ptFirst),
        eng::FadeTo::create(0.33f, 255),
        eng::EaseSineInOut::create(eng::MoveTo::create(1.0f, ptLast)),
        eng::FadeTo::create(0.33f, 0),
    })));
}

// Pause.

void CTrackBoardLayer::BroadcastPause()
{
    // Pausing does not spread to children, so each level is visited in turn. The links and cells
    // sit below grouping nodes and are reached through the model's lists instead; their displays
    // must exist by then, as the pointers are not tested.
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
    // Comes before resume(), so that the touch list is put in order before updates run again.
    ForgetLiftedTouches();
    resume();
    for (eng::Node* pChild : children()) {
        pChild->resume();
    }
    m_pcQuestionNode->setVisible(true);
    m_pcBoardNode->setVisible(true);
    // Mirrors BroadcastPause; a node added to one walk belongs in the other, or it would stay
    // frozen.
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
