#include "game/TrackUserData.h"

#include "engine/base/Log.h"
#include "game/model/DailyChallenge.h"
#include "game/LinkEntity.h"
#include "game/SpotData.h"
#include "game/SpotEntity.h"
#include "game/TrackBoardLayer.h"
#include "game/model/Random48.h"

void CTrackUserData::ResetPlayData()
{
    // Clears the score only; the question and difficulty counters belong to Mode01_PrepareToPlay.
    m_nScore.Set(0);
}

void CTrackUserData::Mode01_CreateSpots()
{
    CreateRecords();
    if (m_pcTrackBoardLayer) {
        m_pcTrackBoardLayer->Mode01_CreateNodes();
    }
}

void CTrackUserData::Mode01_ResetSpots()
{
    ResetRecords();
    for (auto& vecRow : m_vecSpotTouchEntities) {
        for (SSpotTouchEntity* pSpot : vecRow) {
            if (pSpot->m_pcSpotEntity) {
                pSpot->m_pcSpotEntity->setVisible(false);
                pSpot->m_pcSpotEntity->RemoveSprite();
                pSpot->m_pcSpotEntity->ShowBase(false, 0);
            }
        }
    }
    for (SLinkEntity* pLink : m_vecLinkEntities) {
        if (pLink->m_pcLinkEntity) {
            pLink->m_pcLinkEntity->setVisible(false);
            pLink->m_pcLinkEntity->ClearDisplay();
        }
    }
}

void CTrackUserData::Mode01_PokeQuestion()
{
    Mode01_ResetSpots();
    const SDifficultyRow row = CountQuestion();
    // Each board of a daily game starts from its own seed, so whatever else draws random numbers
    // between boards, every player meets the same boards on the same day.
    if (m_nDailyDay != CDailyChallenge::NO_DAY) {
        srand48(CDailyChallenge::BoardSeed(m_nDailyDay, m_nQuestionCount));
    }
    const CSpotData& spots = *CSpotData::getInstance();
    if (!spots.IsPlayable() || m_vecSpotTouchEntities.empty()) {
        eng::log(m_vecSpotTouchEntities.empty() ? "No board generated: the grid has not been created"
                                                : "No board generated: the spot catalogue cannot fill a board");
        m_nLinkCount = 0;
        m_nGridColumns = 0;
        m_nGridRows = 0;
    } else {
        const int nEntryCounts[ESPOT_TYPE_COUNT] = {spots.GetEntryCount(ESPOT_TYPE_REGULAR),
                                                    spots.GetEntryCount(ESPOT_TYPE_IRREGULAR)};
        m_cReplay.BoardMade(CRandom48::State());
        GenerateBoard(row, nEntryCounts);
    }
    if (m_pcTrackBoardLayer) {
        m_pcTrackBoardLayer->Mode01_RefreshNodes();
    }
}

void CTrackUserData::Mode01_PokeCorrect()
{
    CountCorrect();
    Mode01_PokeQuestion();
}
