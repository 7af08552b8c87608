// The leaderboard dialog: a modal panel over a dark layer with a title, a close button, the
// leaderboard list and, at the panel's foot, the switch between today's table and the all-time
// one (all time when it opens). Each opening, and each switch, fetches anew. Main thread only.
#pragma once

#include "dialogs/PopUpDialog.h"

class CMenuItemSpriteBounce;
class CPanelLeaderboardList;

class CPopUpDialogLeaderboard : public CPopUpDialog {
public:
    static CPopUpDialogLeaderboard* create();

    void FetchingDone();
    void MCB_Close(eng::Node* pSender);
    // The switch: shows today's table, or the all-time one.
    void MCB_ShowToday(eng::Node* pSender);
    void MCB_ShowAllTime(eng::Node* pSender);
    void OnKeyBack() override;
    // On screen, the dialog hears of each fetched leaderboard.
    void onEnter() override;
    void onExit() override;

    CPanelLeaderboardList* GetList() const { return m_pcList; }
    bool IsShowingToday() const { return m_bToday; }
    enum ESwitch { SWITCH_TODAY, SWITCH_ALL_TIME, SWITCH_COUNT };
    CMenuItemSpriteBounce* GetSwitch(ESwitch eSwitch) const { return m_pcSwitches[eSwitch]; }

    // Tag and z-order under which the dialog sits on the current screen layer.
    static constexpr int DIALOG_TAG = 8;

protected:
    CPopUpDialogLeaderboard() = default;
    bool Init();

private:
    // Shows the table of today or of all time: a new list, which fetches it.
    void ShowTable(bool bToday);
    void AddSwitch(eng::Node* pcMenu, ESwitch eSwitch);
    void DisplaySwitches();

    eng::Node* m_pcPanel = nullptr;
    CPanelLeaderboardList* m_pcList = nullptr;
    CMenuItemSpriteBounce* m_pcSwitches[SWITCH_COUNT] = {};
    bool m_bToday = false;
};
