#include "game/model/TrackBoardModel.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A random number below n: one lrand48 draw taken modulo n.
int RandomBelow(int n)
{
    return static_cast<int>(lrand48() % n);
}

}  // namespace

CTrackBoardModel::CTrackBoardModel()
{
    m_vecDecoys.reserve(MAX_DECOYS);  // generating a board allocates nothing
}

CTrackBoardModel::~CTrackBoardModel()
{
    ReleaseEntities();
}

void CTrackBoardModel::CreateSpotTouchEntities(int nRows, int nColumns)
{
    for (int y = 0; y < nRows; ++y) {
        std::vector<SSpotTouchEntity*> vecRow;
        for (int x = 0; x < nColumns; ++x) {
            vecRow.push_back(new SSpotTouchEntity());
        }
        m_vecSpotTouchEntities.push_back(std::move(vecRow));
    }
}

SLinkEntity* CTrackBoardModel::CreateLinkEntity()
{
    m_vecLinkEntities.push_back(new SLinkEntity());
    return m_vecLinkEntities.back();
}

void CTrackBoardModel::CreateRecords()
{
    CreateSpotTouchEntities(GRID_ROWS, GRID_COLUMNS);
    for (int i = 0; i < LINK_SLOTS; ++i) {
        CreateLinkEntity();
    }
}

void CTrackBoardModel::ResetLink(SLinkEntity& link)
{
    link.m_nSpotCount = 0;
    std::fill(std::begin(link.m_eSpotTypes), std::end(link.m_eSpotTypes), ESPOT_TYPE_NONE);
    std::fill(std::begin(link.m_nSpotIndices), std::end(link.m_nSpotIndices), 0);
    link.m_bSolved = false;
}

void CTrackBoardModel::ResetRecords()
{
    for (auto& vecRow : m_vecSpotTouchEntities) {
        for (SSpotTouchEntity* pSpot : vecRow) {
            pSpot->m_eSpotType = ESPOT_TYPE_NONE;
            pSpot->m_nSpotIndex = 0;
            pSpot->m_nLinkNumber = 0;
            pSpot->m_bClaimed = 0;
        }
    }
    for (SLinkEntity* pLink : m_vecLinkEntities) {
        ResetLink(*pLink);
    }
}

void CTrackBoardModel::Mode01_PrepareToPlay()
{
    m_nQuestionCount = 0;
    m_nCorrectCount = 0;
    m_nDifficultyStep = 0;
    m_nDifficultyLevel = 0;
}

SDifficultyRow CTrackBoardModel::DifficultyRow(int nDifficultyStep, int nQuestionCount)
{
    SDifficultyRow row;
    switch (std::clamp(nDifficultyStep, 1, 7)) {
    case 1: {
        static const int kSizes[3][2] = {{3, 2}, {2, 2}, {2, 3}};  // C mod 3 = 0, 1, 2
        row = {1, 1, 2, 2, kSizes[nQuestionCount % 3][0], kSizes[nQuestionCount % 3][1], false};
        break;
    }
    case 2: {
        static const int kSizes[3][2] = {{4, 3}, {3, 3}, {3, 4}};
        row = {2, 2, 2, 3, kSizes[nQuestionCount % 3][0], kSizes[nQuestionCount % 3][1], false};
        break;
    }
    case 3:
        row = {3, 2, 2, 4, 4, 4, true};
        break;
    case 4:
        row = {4, 3, 2, 4, 5, 4, false};
        break;
    case 5:
        row = {5, 3, 2, 4, 5, 4, true};
        break;
    case 6:
        row = {6, 4, 2, 4, 6, 4, true};
        break;
    default:
        row = {7, 4, 3, 4, 6, 4, true};
        break;
    }
    return row;
}

SDifficultyRow CTrackBoardModel::CountQuestion()
{
    ++m_nQuestionCount;
    const SDifficultyRow row = DifficultyRow(m_nDifficultyStep, m_nQuestionCount);
    m_nDifficultyLevel = row.m_nLevel;
    m_nLinkCount = row.m_nLinkCount;
    m_nGridColumns = row.m_nColumns;
    m_nGridRows = row.m_nRows;
    return row;
}

void CTrackBoardModel::CountCorrect()
{
    ++m_nCorrectCount;
    m_nDifficultyStep = m_nCorrectCount / 3 + 1;
}

// A picture key ("%d-%d" of type and index) names one picture of the catalogue, so the board's key
// set is kept as one flag per catalogue picture.
bool CTrackBoardModel::IsKeyUsed(int eType, int nIndex) const
{
    return m_vecKeyUsed[eType * m_nEntryCounts[0] + nIndex] != 0;
}

void CTrackBoardModel::AddKey(int eType, int nIndex)
{
    m_vecKeyUsed[eType * m_nEntryCounts[0] + nIndex] = 1;
}

CTrackBoardModel::SPicture CTrackBoardModel::DrawNewPicture() const
{
    SPicture picture;
    do {
        picture.m_eType = RandomBelow(2);
        picture.m_nIndex = RandomBelow(m_nEntryCounts[picture.m_eType]);
    } while (IsKeyUsed(picture.m_eType, picture.m_nIndex));
    return picture;
}

void CTrackBoardModel::GenerateBoard(const SDifficultyRow& row, const int (&nEntryCounts)[ESPOT_TYPE_COUNT])
{
    std::copy(std::begin(nEntryCounts), std::end(nEntryCounts), std::begin(m_nEntryCounts));
    m_vecKeyUsed.assign(m_nEntryCounts[0] + m_nEntryCounts[1], 0);
    m_vecDecoys.clear();
    for (int j = 0; j < m_nLinkCount; ++j) {
        PlaceLink(*m_vecLinkEntities[j], j + 1, row);
    }
    PlaceDecoys();
    FillEmptyCells();
}
// Draws link records until one fits on a free straight run. Every row of the difficulty table
// leaves a free run of the minimum length for every link, so this ends; the draws are not capped
// because a seed has to reproduce its board.
void CTrackBoardModel::PlaceLink(SLinkEntity& link, int nLinkNumber, const SDifficultyRow& row)
{
    for (;;) {
        ResetLink(link);
        const int nSpots = row.m_nMinSpots + RandomBelow(row.m_nMaxSpots - row.m_nMinSpots + 1);
        for (int k = 0; k < nSpots && link.m_nSpotCount < SLinkEntity::MAX_SPOTS; ++k) {
            const SPicture picture = DrawNewPicture();
            link.m_eSpotTypes[link.m_nSpotCount] = picture.m_eType;
            link.m_nSpotIndices[link.m_nSpotCount] = picture.m_nIndex;
            ++link.m_nSpotCount;
        }
        const int x = RandomBelow(m_nGridColumns);
        const int y = RandomBelow(m_nGridRows);
        int dx = 0;
        int dy = 0;
        while (dx == 0 && dy == 0) {
            dx = RandomBelow(3) - 1;
            dy = RandomBelow(3) - 1;
        }
        const int nLastX = x + (nSpots - 1) * dx;
        const int nLastY = y + (nSpots - 1) * dy;
        if (nLastX < 0 || nLastX >= m_nGridColumns || nLastY < 0 || nLastY >= m_nGridRows) {
            continue;
        }
        bool bFree = true;
        for (int k = 0; k < nSpots && bFree; ++k) {
            bFree = m_vecSpotTouchEntities[y + k * dy][x + k * dx]->m_eSpotType == ESPOT_TYPE_NONE;
        }
        if (!bFree) {
            continue;
        }
        for (int k = 0; k < nSpots; ++k) {
            SSpotTouchEntity* pSpot = m_vecSpotTouchEntities[y + k * dy][x + k * dx];
            pSpot->m_eSpotType = link.m_eSpotTypes[k];
            pSpot->m_nSpotIndex = link.m_nSpotIndices[k];
            pSpot->m_nLinkNumber = nLinkNumber;
            AddKey(link.m_eSpotTypes[k], link.m_nSpotIndices[k]);
        }
        if (row.m_bDecoys) {
            const int nLast = link.m_nSpotCount - 1;
            if (RandomBelow(2) == 1 && m_vecDecoys.size() < MAX_DECOYS) {
                m_vecDecoys.push_back({link.m_eSpotTypes[0], link.m_nSpotIndices[0]});
            }
            if (RandomBelow(2) == 1 && m_vecDecoys.size() < MAX_DECOYS) {
                m_vecDecoys.push_back({link.m_eSpotTypes[nLast], link.m_nSpotIndices[nLast]});
            }
        }
        return;
    }
}

void CTrackBoardModel::PlaceDecoys()
{
    int k = std::min(static_cast<int>(m_vecDecoys.size()), MAX_PLACED_DECOYS);
    while (k > 0) {
        const int y = RandomBelow(m_nGridRows);
        const int x = RandomBelow(m_nGridColumns);
        SSpotTouchEntity* pSpot = m_vecSpotTouchEntities[y][x];
        if (pSpot->m_eSpotType == ESPOT_TYPE_NONE) {
            --k;
            pSpot->m_eSpotType = m_vecDecoys[k].m_eType;
            pSpot->m_nSpotIndex = m_vecDecoys[k].m_nIndex;
        }
    }
}

void CTrackBoardModel::FillEmptyCells()
{
    for (int y = 0; y < m_nGridRows; ++y) {
        for (int x = 0; x < m_nGridColumns; ++x) {
            SSpotTouchEntity* pSpot = m_vecSpotTouchEntities[y][x];
            if (pSpot->m_eSpotType != ESPOT_TYPE_NONE) {
                continue;
            }
            const SPicture picture = DrawNewPicture();
            pSpot->m_eSpotType = picture.m_eType;
            pSpot->m_nSpotIndex = picture.m_nIndex;
            AddKey(picture.m_eType, picture.m_nIndex);
        }
    }
}

bool CTrackBoardModel::DoesTraceSolveLink(const std::vector<SIntPoint>& vecTrace, int nLink) const
{
    const SLinkEntity& link = *m_vecLinkEntities[nLink];
    const int n = link.m_nSpotCount;
    if (link.m_bSolved || n == 0 || static_cast<int>(vecTrace.size()) != n) {
        return false;
    }
    bool bForward = true;
    bool bBackward = true;
    for (int k = 0; k < n; ++k) {
        const SSpotTouchEntity* pSpot = GetSpot(vecTrace[k].x, vecTrace[k].y);
        bForward = bForward && pSpot->m_eSpotType == link.m_eSpotTypes[k] &&
            pSpot->m_nSpotIndex == link.m_nSpotIndices[k];
        bBackward = bBackward && pSpot->m_eSpotType == link.m_eSpotTypes[n - 1 - k] &&
            pSpot->m_nSpotIndex == link.m_nSpotIndices[n - 1 - k];
    }
    return bForward || bBackward;
}

std::vector<int> CTrackBoardModel::Mode01_MatchTrace(const std::vector<SIntPoint>& vecTrace) const
{
    std::vector<int> vecSolved;
    for (int j = 0; j < m_nLinkCount; ++j) {
        if (DoesTraceSolveLink(vecTrace, j)) {
            vecSolved.push_back(j);
        }
    }
    return vecSolved;
}

void CTrackBoardModel::ForgetLinkCells(int nLink)
{
    for (auto& vecRow : m_vecSpotTouchEntities) {
        for (SSpotTouchEntity* pSpot : vecRow) {
            if (pSpot->m_nLinkNumber == nLink + 1)
                pSpot->m_nLinkNumber = 0;
        }
    }
}

std::vector<int> CTrackBoardModel::ClaimTrace(const std::vector<SIntPoint>& vecTrace)
{
    const std::vector<int> vecSolved = Mode01_MatchTrace(vecTrace);
    for (int nLink : vecSolved) {
        m_vecLinkEntities[nLink]->m_bSolved = true;
        for (const SIntPoint& cell : vecTrace) {
            SSpotTouchEntity* pSpot = GetSpot(cell.x, cell.y);
            pSpot->m_bClaimed = 1;
            pSpot->m_nLinkNumber = 0;
        }
        // A trace through a decoy leaves the link's own cells untouched: they are found too.
        ForgetLinkCells(nLink);
    }
    return vecSolved;
}

bool CTrackBoardModel::IsBoardSolved() const
{
    return m_nLinkCount > 0 &&
        std::all_of(m_vecLinkEntities.begin(), m_vecLinkEntities.begin() + m_nLinkCount,
                    [](const SLinkEntity* pLink) { return pLink->m_bSolved; });
}

bool CTrackBoardModel::AreNeighbours(const SIntPoint& a, const SIntPoint& b)
{
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

bool CTrackBoardModel::IsValidLine(const std::vector<SIntPoint>& vecCells)
{
    if (vecCells.size() < 2) {
        return false;
    }
    if (vecCells.size() == 2) {
        return AreNeighbours(vecCells[0], vecCells[1]);
    }
    const int dx = vecCells[1].x - vecCells[0].x;
    const int dy = vecCells[1].y - vecCells[0].y;
    for (size_t i = 1; i < vecCells.size(); ++i) {
        if (vecCells[i].x - vecCells[i - 1].x != dx || vecCells[i].y - vecCells[i - 1].y != dy) {
            return false;
        }
    }
    return true;
}

void CTrackBoardModel::ReleaseEntities()
{
    for (auto& vecRow : m_vecSpotTouchEntities) {
        for (SSpotTouchEntity* pSpot : vecRow) {
            delete pSpot;
        }
    }
    m_vecSpotTouchEntities.clear();
    for (SLinkEntity* pLink : m_vecLinkEntities) {
        delete pLink;
    }
    m_vecLinkEntities.clear();
    m_nGridColumns = 0;
    m_nGridRows = 0;
    m_nLinkCount = 0;
}
