// The body of the leaderboard dialog: a stepping spinner while the online leaderboard is fetched,
// then a scrolling table of the fetched entries with ranks, medals for the top three and the
// player's own row highlighted. Only the rows in view have cells; cells scrolled out are reused.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "dialogs/LeaderboardListUnit.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TableView.h"

class CCommonUserData;

namespace eng {
class Menu;
}

class CPanelLeaderboardList : public eng::Layer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static CPanelLeaderboardList* create();

    void BuildContent(float fDelta);
    void DisplayRefreshing(float fDelta);
    // The fetch is over: the rows are built from the entries at the next tick.
    void FetchingDone();
    void BuildListUnits();

    size_t numberOfCells(eng::TableView* pTable) override;
    eng::Size cellSizeForIndex(eng::TableView* pTable, size_t nIndex) override;
    eng::TableViewCell* cellAtIndex(eng::TableView* pTable, size_t nIndex) override;

    bool IsFetching() const { return m_bFetching; }
    const std::vector<SLeaderboardListUnit>& GetRows() const { return m_vecRows; }
    eng::TableView* GetTable() const { return m_pcTable; }
    eng::Node* GetWaitingBackground() const { return m_pcWaitingBackground; }

    static constexpr int CELL_CONTENT_TAG = 777;
    // Name width a row can show, in design points (from the name's left edge to the row's end).
    static constexpr float NAME_WIDTH = 387.0f - 128.0f - 12.0f;

    // A fetched name as the row shows it: control characters and broken bytes dropped, cut (with
    // an ellipsis) to what fits fMaxWidth in the list's name font.
    static std::string CleanPlayerName(const std::string& strName, float fMaxWidth);

    void onExit() override;

protected:
    CPanelLeaderboardList() = default;
    bool Init();

private:
    void FillCell(eng::Node* pcContainer, const SLeaderboardListUnit& unit) const;

    CCommonUserData* m_pcCommonUserData = nullptr;
    eng::Node* m_pcWaitingBackground = nullptr;
    eng::Menu* m_pcMenu = nullptr;
    eng::TableView* m_pcTable = nullptr;
    eng::Size m_sizeCell;
    eng::Size m_sizeView;
    eng::Size m_sizeRowContent;
    eng::Vec2 m_ptHighlightCentre;
    bool m_bFetching = true;
    std::vector<SLeaderboardListUnit> m_vecRows;
};
