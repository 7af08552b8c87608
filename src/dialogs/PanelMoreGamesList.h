#pragma once

#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TableViewDataSource.h"
#include "engine/scene/TableViewDelegate.h"

class CCommonUserData;
namespace eng {
class TableView;
}

// One game of the more-games list.
struct SMoreGamesListUnit {
    int m_nIndex = 0;
    std::string m_strAppId;
    std::string m_strPackageId;
    std::string m_strUrlScheme;
    std::string m_strIconAddress;
    std::string m_strName;
    bool m_bInstalled = false;
};

// The scrolling list of the more-games dialog: one row per game of the cached catalogue with its
// icon, its name and "Open" or "Get"; a spinner while no catalogue is cached and one is on its way;
// "No other games yet" when there is nothing to list, with "Try again" after a failed download.
class CPanelMoreGamesList : public eng::Layer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int CONTAINER_TAG = 777;

    static CPanelMoreGamesList* create();

    void BuildContent(float fDt);
    void DisplayRefreshing(float fDt);
    // The catalogue arrived: the list is rebuilt at the next tick.
    void FetchingDone();
    // The download failed: the notice with "Try again" replaces the spinner at the next tick.
    void FetchingFailed();
    void BuildListUnits();
    void MCB_Select(eng::Node* pSender);

    size_t numberOfCells(eng::TableView* pcTable) override;
    eng::Size cellSizeForIndex(eng::TableView* pcTable, size_t nIndex) override;
    eng::TableViewCell* cellAtIndex(eng::TableView* pcTable, size_t nIndex) override;

    const std::vector<SMoreGamesListUnit>& GetRows() const { return m_vecRows; }
    eng::TableView* GetTable() const { return m_pcTable; }
    bool IsWaiting() const { return m_pcWaitingBg != nullptr; }
    // The "No other games yet" notice, or null.
    eng::Node* GetNotice() const { return m_pcNotice; }

private:
    CPanelMoreGamesList() = default;
    bool init() override;
    void FillRow(eng::Node* pcRow, const SMoreGamesListUnit& cUnit);
    void RemoveContent();
    void DisplayNotice(bool bTryAgain);

    CCommonUserData* m_pcCommonUserData = nullptr;
    eng::Node* m_pcWaitingBg = nullptr;
    eng::Node* m_pcNotice = nullptr;
    eng::Node* m_pcMenu = nullptr;
    eng::TableView* m_pcTable = nullptr;
    eng::Size m_sizeCell;
    eng::Size m_sizeView;
    eng::Size m_sizeRowContent;
    eng::Vec2 m_posRowCentre;
    std::vector<SMoreGamesListUnit> m_vecRows;
};
