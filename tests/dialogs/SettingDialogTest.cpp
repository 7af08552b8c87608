/*
 * Opens the settings dialog from the title and checks that the sound choice shown, the stored
 * value and the audio engine agree. Open taps the title's button and steps a frame; CloseAndWait
 * leaves with the Back key and must finish before the dialog is opened again. SavedSettingSFX
 * reads the save through a fresh data object, so it sees what was written and not what m_cCommon
 * holds in memory. The remaining tests cover the closing sound, touches beside the panel and the
 * size of one button.
 */
#include "DialogFixture.h"
#include "engine/base/Context.h"

#include <optional>

#include "dialogs/PopUpDialogSetting.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {

class SettingDialogTest : public DialogFixture {
protected:
    // Opens the dialog the way the player does, with the title's settings button.
    CPopUpDialogSetting* Open()
    {
        Tap(m_pHUD->GetTitleButton(CTrackHUDMainMenu::TITLE_BUTTON_SETTING));
        auto* pDialog = dynamic_cast<CPopUpDialogSetting*>(Dialog());
        EXPECT_NE(pDialog, nullptr);
        Step();
        return pDialog;
    }
    void CloseAndWait()
    {
        Release(eng::KeyCode::Back);
        Step(2);
        // A fatal assertion returns only from this helper, so the calling test carries on after a
        // failure here.
        ASSERT_EQ(Dialog(), nullptr);
    }
    // "SettingSFX" as a fresh start would read it from the save file.
    int SavedSettingSFX() const
    {
        CCommonUserData cRestarted;
        cRestarted.LoadData();
        return cRestarted.GetSettingSFX();
    }
    // The button for the current choice is the disabled one, so it can't be chosen twice; the dark
    // colour must reach its frame as well as its own flag. The other button must be the exact
    // opposite.
    static void ExpectActiveChoice(const CPopUpDialogSetting* pDialog, bool bOn)
    {
        CMenuItemSpriteBounce* pActive = bOn ? pDialog->GetOnButton() : pDialog->GetOffButton();
        CMenuItemSpriteBounce* pOther = bOn ? pDialog->GetOffButton() : pDialog->GetOnButton();
        EXPECT_FALSE(pActive->isEnabled());
        EXPECT_TRUE(pActive->IsDarkened());
        EXPECT_EQ(pActive->GetInfoFrame()->color(), DARKEN_COLOR);
        EXPECT_TRUE(pOther->isEnabled());
        EXPECT_FALSE(pOther->IsDarkened());
        EXPECT_EQ(pOther->GetInfoFrame()->color(), NORMAL_COLOR);
    }
};

TEST_F(SettingDialogTest, OnlyAStoredOneOpensWithSoundOn)
{
    // The setting is compared with 1 rather than tested for non-zero, so 2 and -1 open as off. The
    // empty optional stands for a save without the key, which also opens as off.
    const struct {
        std::optional<int> nStored;
        bool bOn;
    } aCases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {std::nullopt, false}};
    for (const auto& sCase : aCases) {
        if (sCase.nStored)
            m_cCommon.SetSettingSFX(*sCase.nStored);
        else
            m_cCommon.m_mapData.erase("SettingSFX");
        // The value has to be in place before this call, as the check that follows expects the new
        // dialog to show it.
        CPopUpDialogSetting* pDialog = Open();
        ASSERT_NE(pDialog, nullptr);
        SCOPED_TRACE(sCase.nStored ? std::to_string(*sCase.nStored) : "missing");
        EXPECT_EQ(pDialog->localZOrder(), DIALOG_TAG);
        ExpectActiveChoice(pDialog, sCase.bOn);
        CloseAndWait();
    }
}

TEST_F(SettingDialogTest, OffIsSavedAtOnceAndKeptWhenLeftWithTheBackKey)
{
    CPopUpDialogSetting* pDialog = Open();
    ASSERT_NE(pDialog, nullptr);
    Tap(pDialog->GetOnButton());  // disabled: the choice is already on
    EXPECT_EQ(m_cCommon.GetSettingSFX(), 1);

    Tap(pDialog->GetOffButton());
    EXPECT_EQ(m_cCommon.GetSettingSFX(), 0);
    EXPECT_EQ(SavedSettingSFX(), 0) << "saved before the dialog is left";
    EXPECT_FLOAT_EQ(eng::context().audio().effectsVolume(), 0.0f);
    // An id of 0 means that no effect was started; the same call gives a non-zero id once sound is
    // back on.
    EXPECT_EQ(m_pHelper->AudioSFXPlay("sfx_ui.wav", false), 0u) << "effects no longer play";
    ExpectActiveChoice(pDialog, false);
    CloseAndWait();
    // Checked again after closing, so leaving the dialog must not write an older value over the
    // choice.
    EXPECT_EQ(SavedSettingSFX(), 0);

    pDialog = Open();
    ASSERT_NE(pDialog, nullptr);
    ExpectActiveChoice(pDialog, false);
    Tap(pDialog->GetOnButton());
    EXPECT_EQ(SavedSettingSFX(), 1);
    EXPECT_FLOAT_EQ(eng::context().audio().effectsVolume(), 0.6f);
    EXPECT_NE(m_pHelper->AudioSFXPlay("sfx_ui.wav", false), 0u);
    ExpectActiveChoice(pDialog, true);
}

TEST_F(SettingDialogTest, BackKeyAndCloseButtonLeaveWithTheCloseSound)
{
    for (bool bKey : {true, false}) {
        CPopUpDialogSetting* pDialog = Open();
        ASSERT_NE(pDialog, nullptr);
        // Taken after Open, so a sound made by opening is not counted.
        const unsigned nBefore = ProbeEffectId();
        if (bKey)
            Release(eng::KeyCode::Back);
        else
            Tap(pDialog->GetCloseButton());
        // The second probe uses up an id itself. If the first returned 10, the closing sound gets
        // 11 and this probe 12; silence would give 11 and two sounds 13.
        EXPECT_EQ(ProbeEffectId(), nBefore + 2) << (bKey ? "key" : "button") << ": one effect between the probes";
        EXPECT_EQ(Dialog(), pDialog) << "it stays while the button finishes its touch";
        Step(2);
        EXPECT_EQ(Dialog(), nullptr);
    }
}

TEST_F(SettingDialogTest, TouchesBesideThePanelReachNothingUnderneath)
{
    ASSERT_NE(Open(), nullptr);
    Tap(m_pHUD->GetPlayButton());
    Tap(eng::Vec2(10, 10));
    // Half a second gives a touch that slipped through time to start a round before the checks.
    Step(30);
    EXPECT_EQ(m_cCommon.GetTotalPlayGlobal(), 0) << "no round started";
    EXPECT_TRUE(m_pHUD->IsTitleShown());
    EXPECT_NE(Dialog(), nullptr);
}

TEST_F(SettingDialogTest, PolicyFrameIsItsCaptionPlusTwentyFour)
{
    CPopUpDialogSetting* pDialog = Open();
    ASSERT_NE(pDialog, nullptr);
    CMenuItemSpriteBounce* pPolicy = nullptr;
    // The policy button is found by its caption among the siblings of the On button. Items without
    // a caption are skipped by the null check before the text is read.
    for (eng::Node* pNode : pDialog->GetOnButton()->parent()->children())
        if (auto* pItem = dynamic_cast<CMenuItemSpriteBounce*>(pNode); pItem && pItem->GetInfoText() &&
                                                                        pItem->GetInfoText()->string() == "Privacy Policy")
            pPolicy = pItem;
    ASSERT_NE(pPolicy, nullptr);
    // Only the width follows the caption, with 24 added in total; the height is fixed at 65.
    EXPECT_FLOAT_EQ(pPolicy->GetInfoFrame()->contentSize().width, pPolicy->GetInfoText()->contentSize().width + 24);
    EXPECT_FLOAT_EQ(pPolicy->GetInfoFrame()->contentSize().height, 65);
    EXPECT_EQ(pPolicy->position(), eng::Vec2(240, 124));
}

}  // namespace
