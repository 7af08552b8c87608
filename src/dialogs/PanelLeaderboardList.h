// The body of the leaderboard dialog: a stepping spinner while the online leaderboard is fetched
// ("Can't reach the leaderboard" with "Try again" once that takes longer than WAIT_TIMEOUT), then a
// scrolling table of the fetched entries with ranks, medals for the top three and the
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
    // The "Can't reach the leaderboard" notice, or null.
    eng::Node* GetNotice() const { return m_pcNotice; }

    static constexpr int CELL_CONTENT_TAG = 777;
    // Seconds the spinner turns before the list says the leaderboard cannot be reached.
    static constexpr float WAIT_TIMEOUT = 10.0f;
    // Name width a row can show, in design points (from the name's left edge to the row's end).
    static constexpr float NAME_WIDTH = 387.0f - 128.0f - 12.0f;

    // The longest name the name field takes, and how much of a longer one a row ever shows.
    static constexpr size_t NAME_CHARACTERS_MAX = 16;
    static constexpr size_t SHOWN_CHARACTERS_MAX = 64;

    // A fetched name as the row shows it: characters a name may not hold dropped, the placeholder
    // for a blank name; a name longer than the field allows is cut (with an ellipsis) to what fits
    // fMaxWidth in the list's name font. Shorter names stay whole: their row shrinks the font.
    static std::string CleanPlayerName(const std::string& strName, float fMaxWidth);

    void onExit() override;

protected:
    CPanelLeaderboardList() = default;
    bool Init();

private:
    void FillCell(eng::Node* pcContainer, const SLeaderboardListUnit& unit) const;
    void RemoveContent();
    void DisplayUnreachable();
    // An answered ranking with no rows: says so in place of an empty table.
    void DisplayNoScores();

    CCommonUserData* m_pcCommonUserData = nullptr;
    eng::Node* m_pcWaitingBackground = nullptr;
    eng::Node* m_pcNotice = nullptr;
    eng::Menu* m_pcMenu = nullptr;
    eng::TableView* m_pcTable = nullptr;
    eng::Size m_sizeCell;
    eng::Size m_sizeView;
    eng::Size m_sizeRowContent;
    eng::Vec2 m_ptHighlightCentre;
    bool m_bFetching = true;
    std::vector<SLeaderboardListUnit> m_vecRows;
};
