#pragma once

#include <functional>

#include "dialogs/PopUpDialog.h"

namespace eng {
class Label;
class Node;
}

class CMenuItemSpriteBounce;

// Asks the player whether to leave: opened by the back key on the title screen, over the
// darkened screen with the question "Leave the game?" where a phone's host shows its exit
// advertisement box, and two bouncing buttons, exit and back. Shows the exit box while it exists.
class CPopUpDialogExit : public CPopUpDialog {
public:
    // bFromBackKey only selects the analytics label ("back" or "menu").
    static CPopUpDialogExit* create(bool bFromBackKey);

    void MCB_Exit(eng::Node* pSender);
    void MCB_Back(eng::Node* pSender);
    void OnKeyBack() override;
    // What exit does when a round is on (the screen that opens the dialog says); the title's exit
    // always quits the game.
    void SetLeavePlayHandler(std::function<void()> fnLeavePlay) { m_fnLeavePlay = std::move(fnLeavePlay); }

    CMenuItemSpriteBounce* GetExitButton() const { return m_pcExitButton; }
    CMenuItemSpriteBounce* GetBackButton() const { return m_pcBackButton; }
    eng::Label* GetQuestion() const { return m_pcQuestion; }

private:
    CPopUpDialogExit() = default;
    ~CPopUpDialogExit() override;
    bool initDialog(bool bFromBackKey);
    CMenuItemSpriteBounce* CreateButton(const char* pszCaption, bool bOrange, float fX, float fY,
                                        void (CPopUpDialogExit::*pfnCallback)(eng::Node*));

    // Read-outs of the two children.
    CMenuItemSpriteBounce* m_pcExitButton = nullptr;
    CMenuItemSpriteBounce* m_pcBackButton = nullptr;
    eng::Label* m_pcQuestion = nullptr;
    std::function<void()> m_fnLeavePlay;
};
