// The leaderboard dialog: a modal panel over a dark layer with a title, a close button and the
// leaderboard list. Each opening fetches the leaderboard anew. Main thread only.
#pragma once

#include "dialogs/PopUpDialog.h"

class CPanelLeaderboardList;

class CPopUpDialogLeaderboard : public CPopUpDialog {
public:
    static CPopUpDialogLeaderboard* create();

    void FetchingDone();
    void MCB_Close(eng::Node* pSender);
    void OnKeyBack() override;

    CPanelLeaderboardList* GetList() const { return m_pcList; }

    // Tag and z-order under which the dialog sits on the current screen layer.
    static constexpr int DIALOG_TAG = 8;

protected:
    CPopUpDialogLeaderboard() = default;
    bool Init();

private:
    CPanelLeaderboardList* m_pcList = nullptr;
};
