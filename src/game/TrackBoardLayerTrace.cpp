// The finger on the board: touches kept by id, the trace a drag builds, judging it on lift and the
// switch to the next board.

#include "game/TrackBoardLayer.h"

#include "app/TransitionHelper.h"
#include "engine/actions/Actions.h"
#include "engine/core/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "game/CustomMesh.h"
#include "game/LinkEntity.h"
#include "game/SpotEntity.h"
#include "game/TrackUserData.h"
#include "game/TrackBoardListener.h"
#include "game/TrackRound.h"
#include "storage/GameModes.h"
#include "ui/CustomAction.h"

#include <algorithm>

bool CTrackBoardLayer::IsTouchPlayable() const
{
    // This stays true while the next board is awaited; m_bInputLocked is what stops traces then.
    return m_bPlaying && m_pcTrackUserData->m_eGameMode == K_GAME_MODE_MINIGAME && !m_bGameOver;
}

// Slot 0 holds the finger that draws; the others are only counted. The pointer is borrowed from
// the map, so a caller that goes on to forget touches must retain it first.
eng::Touch* CTrackBoardLayer::TracingTouch() const
{
    if (m_nTouchIds[0] == EMPTY_TOUCH_SLOT) {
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
        // The map size before the insertion is the next free slot, which works because ForgetTouch
        // closes gaps. Touches beyond MAX_TOUCHES are ignored.
        m_nTouchIds[m_mapTouches.size()] = pTouch->id();
        // The map owns one reference per entry. If the id is already present, the old touch gives
        // up its reference and the new one takes its place.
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
    // Taken and retained before the loop, because ForgetTouch drops the map's reference and
    // empties or shifts slot 0, while the judging below still needs the finger's last location.
    eng::Touch* pTracing = TracingTouch();
    if (pTracing) {
        pTracing->retain();
    }
    // Touches are forgotten even when no game is running; otherwise lifted fingers would fill the
    // slots and keep the next trace from starting.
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
        // Later ids move down one slot so that the used slots stay together. With 7 and 9 held,
        // forgetting 7 puts 9 into slot 0 and makes it the tracing finger. An unknown id changes
        // nothing.
        std::copy(pSlot + 1, std::end(m_nTouchIds), pSlot);
        m_nTouchIds[MAX_TOUCHES - 1] = EMPTY_TOUCH_SLOT;
    }
}

// Fingers lifted while the layer was paused never reached it; without this they would count as
// held for the rest of the run and block every trace.
void CTrackBoardLayer::ForgetLiftedTouches()
{
    // The ids are gathered first because ForgetTouch erases from the map, which would break the
    // loop over it.
    std::vector<int> vecLifted;
    for (const auto& [nId, pTouch] : m_mapTouches) {
        // Comparing pointers also catches an id that now belongs to a different touch.
        if (eventDispatcher().touchById(nId) != pTouch) {
            vecLifted.push_back(nId);
        }
    }
    // Must be settled before the touches are forgotten, since that can move another finger into
    // slot 0.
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
    // every cell of the grid: the hidden ones (beyond the current board) are left out as invisible
    CollectHitCells(CTrackUserData::GRID_ROWS, CTrackUserData::GRID_COLUMNS);
    SIntPoint ptCell;
    if (!m_hitTest.FindBaseCell(location, ptCell)) {
        return;
    }
    CSpotEntity* pEntity = m_pcTrackUserData->GetSpot(ptCell.x, ptCell.y)->m_pcSpotEntity;
    pEntity->ShowBase(true, m_nColorIndex);
    m_vecTrace.clear();
    m_ptStartCell = ptCell;
    m_ptLineStart = pEntity->position();
    m_ptLineEnd = m_pcBoardNode->convertToNodeSpace(location);
    m_pcLineMesh->GenerateLine({m_ptLineStart.x, m_ptLineStart.y}, {m_ptLineEnd.x, m_ptLineEnd.y});
    m_pcLineMesh->setVisible(true);
    m_pcTrackUserData->m_cReplay.TraceBegan(ptCell);
    Transition()->AudioSFXPlay("sfx_ui.wav", false);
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

// The open cells (visible, not claimed) of the first nRows x nColumns of the grid in row order,
// with the world boxes of their hit squares.
void CTrackBoardLayer::CollectHitCells(int nRows, int nColumns)
{
    m_hitTest.Clear();
    const CTrackUserData& model = *m_pcTrackUserData;
    for (int y = 0; y < nRows; ++y) {
        for (int x = 0; x < nColumns; ++x) {
            const SSpotTouchEntity* pSpot = model.GetSpot(x, y);
            const CSpotEntity* pEntity = pSpot->m_pcSpotEntity;
            if (!pSpot->m_bClaimed && pEntity->isVisible()) {
                m_hitTest.AddCell({x, y}, pEntity->GetCenterWorldBox(), pEntity->GetBaseWorldBox());
            }
        }
    }
}

// Tests the line's sample points, cut to whole board pixels, against the hit squares of the open
// cells of the current board. The boxes are taken once per move.
void CTrackBoardLayer::CollectHitList(std::vector<SIntPoint>& vecHits)
{
    CollectHitCells(m_pcTrackUserData->m_nGridRows, m_pcTrackUserData->m_nGridColumns);
    m_vecSamples.clear();
    for (const SFloatPoint& point : m_pcLineMesh->GetCenterPoints()) {
        // The cast cuts toward zero, so 103.7 becomes 103. It has to happen in board space, before
        // the conversion to world space, where the hit boxes are.
        const eng::Vec2 sample{static_cast<float>(static_cast<int>(point.x)), static_cast<float>(static_cast<int>(point.y))};
        m_vecSamples.push_back(m_pcBoardNode->convertToWorldSpace(sample));
    }
    m_hitTest.CollectHits(m_vecSamples, vecHits);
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
    if (!CTrackBoardModel::IsValidLine(m_vecHits)) {
        m_vecTrace.clear();
        return;
    }
    if (m_vecHits.size() > m_vecTrace.size()) {
        Transition()->AudioSFXPlay("sfx_ui.wav", false);
    }
    m_vecTrace = m_vecHits;
    m_pcTrackUserData->m_cReplay.TraceMoved(m_vecTrace);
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
        const CTrackRound::STraceResult result =
            CTrackRound(*m_pcTrackUserData, *m_pcCommonUserData, *m_pcScoreTableClient).TraceEnded(m_vecTrace);
        for (int nLink : result.vecClaimed) {
            m_pcTrackUserData->m_vecLinkEntities[nLink]->m_pcLinkEntity->ClaimDisplay();
            Transition()->AudioSFXPlay("sfx_ding4.mp3", false);
            m_nColorIndex = (m_nColorIndex + 1) % CSpotEntity::COLOR_COUNT;
        }
        if (result.bBoardSolved) {
            Mode01_BoardSolved();
        }
    }
    m_vecTrace.clear();
    HideUnclaimedFrames();
}

void CTrackBoardLayer::Mode01_BoardSolved()
{
    if (m_pcListener) {
        m_pcListener->PokeScoreDisplay(m_pcTrackUserData->GetScore());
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
    pSwitch->setTag(SWITCH_ACTION_TAG);
    runAction(pSwitch);
    StopTimeBars();
    StopTickSound();
}
