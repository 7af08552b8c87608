#pragma once

#include "app/GameLayer.h"

class CPanelMoreGamesList;
namespace eng {
class Node;
}

// The modal panel listing the maker's other games (the title's more-games button opens it).
class CPopUpDialogMoreGames : public CGameLayer {
public:
    static CPopUpDialogMoreGames* create();

    void FetchingDone();
    // The catalogue could not be fetched: the list says so and offers to try again.
    void FetchingFailed();
    void MCB_Close(eng::Node* pSender);
    void OnKeyBack() override;
    // While open it hears whether the catalogue request stored a catalogue.
    void onEnter() override;
    void onExit() override;

    CPanelMoreGamesList* GetList() const { return m_pcList; }

private:
    CPopUpDialogMoreGames() = default;
    bool init() override;

    CPanelMoreGamesList* m_pcList = nullptr;
};
