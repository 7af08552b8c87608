/*
 * Reads links, cells and screen positions from the puzzle model and the scene graph for code that
 * plays the game by pointer. A number from FindUnsolvedLinks can go to FindLinkRun, whose cells
 * can go to CellScreenPosition. The first two work on the model passed in, while
 * CellScreenPosition takes the global one, so both must describe the same board.
 */
#include "BoardProbe.h"

#include <algorithm>

#include "app/AppDataAccessHelper.h"
#include "engine/scene/Node.h"
#include "game/TrackBoardLayer.h"
#include "game/TrackUserData.h"

std::vector<int> CBoardProbe::FindUnsolvedLinks(const CTrackUserData& model)
{
    std::vector<int> vecLinks;
    // Links are stored from index 0 but numbered from 1, so index 0 is reported as 1. The second
    // bound keeps the index inside the vector should m_nLinkCount be larger.
    for (int i = 0; i < model.m_nLinkCount && i < static_cast<int>(model.m_vecLinkEntities.size()); ++i)
        if (!model.GetLink(i)->m_bSolved)
            vecLinks.push_back(i + 1);
    return vecLinks;
}

std::vector<SIntPoint> CBoardProbe::FindLinkRun(const CTrackUserData& model, int nLink)
{
    std::vector<SIntPoint> vecCells;
    for (int y = 0; y < model.m_nGridRows; ++y)
        for (int x = 0; x < model.m_nGridColumns; ++x)
            if (model.GetSpot(x, y)->m_nLinkNumber == nLink)
                vecCells.push_back({x, y});
    // The search for the ends starts from the first two cells, so shorter results leave here.
    if (vecCells.size() < 2)
        return vecCells;
    // The two cells farthest apart are the ends; the others lie between them in a straight row.
    auto distance = [](SIntPoint a, SIntPoint b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); };
    SIntPoint ptStart = vecCells[0];
    SIntPoint ptEnd = vecCells[1];
    // Squared distances are enough for comparing. Cells (2,1), (3,1), (4,1) start with the pair at
    // distance 1; (2,1) to (4,1) gives 4 and wins, and sorting from (2,1) puts them in drag order.
    for (SIntPoint a : vecCells)
        for (SIntPoint b : vecCells)
            if (distance(a, b) > distance(ptStart, ptEnd)) {
                ptStart = a;
                ptEnd = b;
            }
    std::sort(vecCells.begin(), vecCells.end(),
              [&](SIntPoint a, SIntPoint b) { return distance(ptStart, a) < distance(ptStart, b); });
    return vecCells;
}

bool CBoardProbe::CellScreenPosition(SIntPoint cell, eng::Vec2& out)
{
    const CTrackUserData* pcModel = CAppDataAccessHelper::m_pcTrackUserData;
    if (pcModel == nullptr || pcModel->m_pcTrackBoardLayer == nullptr)
        return false;
    CTrackBoardLayer* pcBoard = pcModel->m_pcTrackBoardLayer;
    out = pcBoard->convertToWorldSpace(pcBoard->GetCellPosition(cell.x, cell.y));
    return true;
}

bool CBoardProbe::NodeScreenCentre(const eng::Node* pcNode, eng::Vec2& out)
{
    if (pcNode == nullptr || !pcNode->isRunning())
        return false;
    // A hidden ancestor hides the node while its own flag may still say visible, so the whole
    // chain is walked.
    for (const eng::Node* pcAt = pcNode; pcAt != nullptr; pcAt = pcAt->parent())
        if (!pcAt->isVisible())
            return false;
    const eng::Size size = pcNode->contentSize();
    out = pcNode->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f));
    return true;
}
