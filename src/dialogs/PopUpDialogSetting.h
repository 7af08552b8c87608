#pragma once

#include "dialogs/PopUpDialog.h"

namespace eng {
class Label;
class NineSlice;
class Node;
struct TextStyle;
}  // namespace eng

class CMenuItemSpriteBounce;

// The settings panel opened from the title screen: switches the sound effects on or off (the
// "SettingSFX" setting, saved at once), opens the privacy-policy page and shows the credits.
// The button of the active choice is darkened and cannot be pressed.
class CPopUpDialogSetting : public CPopUpDialog {
public:
    static CPopUpDialogSetting* create();

    void MCB_SfxOn(eng::Node* pSender);
    void MCB_SfxOff(eng::Node* pSender);
    void MCB_Policy(eng::Node* pSender);
    void MCB_Close(eng::Node* pSender);
    void OnKeyBack() override;

    eng::Label* GetTitle() const { return m_pcTitle; }
    CMenuItemSpriteBounce* GetCloseButton() const { return m_pcCloseButton; }
    CMenuItemSpriteBounce* GetOnButton() const { return m_pcOnButton; }
    CMenuItemSpriteBounce* GetOffButton() const { return m_pcOffButton; }
    eng::NineSlice* GetPanel() const { return m_pcPanel; }

private:
    CPopUpDialogSetting() = default;
    bool init() override;
    void AddLabels();
    void AddButtons();
    eng::Label* AddRowLabel(const char* pszText, const eng::TextStyle& font, float fRow);
    // Stores and saves the sound setting at once, sets the effects volume to 0.6 x the setting.
    void SaveSfx(int nSetting);
    // Darkens and disables the button of the active choice, enables the other one.
    void ShowSfxChoice(bool bOn);

    eng::Label* m_pcTitle = nullptr;
    CMenuItemSpriteBounce* m_pcCloseButton = nullptr;
    CMenuItemSpriteBounce* m_pcOnButton = nullptr;
    CMenuItemSpriteBounce* m_pcOffButton = nullptr;
    eng::NineSlice* m_pcPanel = nullptr;
};
