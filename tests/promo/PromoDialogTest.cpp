// The promo pop-up on the title: its image button and close button, what it swallows, how it goes.
#include <gtest/gtest.h>

#include "PromoFixture.h"
#include "dialogs/PopUpDialogPromo.h"
#include "engine/core/KeyCode.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/io/SettingsStore.h"
#include "game/TrackUserData.h"
#include "scene/TrackHUDMainMenu.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {

// Starts each test with the pop-up for the second game already open and its two buttons found. The
// pointers are plain references into the dialog's tree and hold only while that dialog is on
// screen.
class PromoDialogTest : public PromoFixture {
protected:
    void SetUp() override
    {
        // The order matters: the server and title come first, then a catalogue, a counted round
        // and the pivot, since ShowTitle needs them all to show a known game.
        PromoFixture::SetUp();
        DownloadCatalogue();
        m_cCommon.IncreaseTotalPlayGlobal();
        eng::context().settings().setInt(CCrossPromotion::KEY_PIVOT, 1);
        ASSERT_EQ(ShowTitle(), PROMO_PACKAGES[1]);
        m_pcDialog = Screen()->childByTag(CCrossPromotion::PROMO_DIALOG_TAG);
        for (eng::Node* pcChild : m_pcDialog->children())
            if (auto* pcMenu = dynamic_cast<eng::Menu*>(pcChild)) m_pcMenu = pcMenu;
        ASSERT_NE(m_pcMenu, nullptr);
        ASSERT_EQ(m_pcMenu->children().size(), 2u);
        // The picture is a plain menu item, the close button a bouncing one; found by kind, not place.
        for (eng::Node* pcItem : m_pcMenu->children()) {
            // The bouncing kind is tried first, so the close button cannot be taken for the
            // picture if its class derives from the plain one.
            if (auto* pcClose = dynamic_cast<CMenuItemSpriteBounce*>(pcItem))
                m_pcClose = pcClose;
            else if (auto* pcImage = dynamic_cast<eng::MenuItemSprite*>(pcItem))
                m_pcImage = pcImage;
        }
        ASSERT_TRUE(m_pcImage && m_pcClose);
    }
    bool DialogOpen() const { return Screen()->childByTag(CCrossPromotion::PROMO_DIALOG_TAG) != nullptr; }

    eng::Node* m_pcDialog = nullptr;
    eng::Menu* m_pcMenu = nullptr;
    eng::MenuItemSprite* m_pcImage = nullptr;
    CMenuItemSpriteBounce* m_pcClose = nullptr;
};

TEST_F(PromoDialogTest, TheImageIsCentredWithTheCloseButtonTwentySixPointsInFromItsCorner)
{
    EXPECT_EQ(m_pcDialog->localZOrder(), 7);
    const eng::Size frame = m_pcDialog->contentSize();
    EXPECT_EQ(m_pcImage->position(), eng::Vec2(frame.width * 0.5f, frame.height * 0.5f));
    // The fixture's 480 x 720 picture, at 640 x 960 with scale 1.
    const eng::Vec2 corner(frame.width * 0.5f + 240.0f, frame.height * 0.5f + 360.0f);
    // With a frame of 640 x 960 the corner is (320 + 240, 480 + 360) = (560, 840), which puts the
    // button at (534, 814).
    EXPECT_EQ(m_pcClose->position(), corner - eng::Vec2(26.0f, 26.0f));
}

TEST_F(PromoDialogTest, TappingTheImageKeepsTheDialogAndTouchesDoNotReachTheTitle)
{
    int nOpened = 0;
    // Wraps the dialog's own handler instead of replacing it: the count shows that the tap
    // arrived, and MCB_Open still runs and must leave the dialog open for the second tap.
    m_pcImage->setCallback([&](eng::Node* pcSender) {
        ++nOpened;
        static_cast<CPopUpDialogPromo*>(m_pcDialog)->MCB_Open(pcSender);
    });
    Tap(WorldCentre(m_pcImage));
    Tap(WorldCentre(m_pcImage));
    EXPECT_EQ(nOpened, 2);
    Step(10);
    EXPECT_TRUE(DialogOpen());

    // The share button lies outside the picture; sharing would write the title picture.
    auto* pcScene = dynamic_cast<CTrackScene*>(Screen());
    // This button belongs to the title underneath. The fixture has made the screen_shot folder, so
    // a picture that is not there means the tap was swallowed and not that writing failed.
    eng::Node* pcShare = pcScene->GetTrackHUDMainMenu()->GetTitleButton(CTrackHUDMainMenu::TITLE_BUTTON_SHARE);
    Tap(WorldCentre(pcShare));
    Step(60);
    EXPECT_FALSE(std::filesystem::exists(CachePath("screen_shot/panel_title.png")));
}

TEST_F(PromoDialogTest, TheCloseButtonAndTheBackKeyRemoveTheDialog)
{
    Tap(WorldCentre(m_pcClose));
    Step(3);
    EXPECT_FALSE(DialogOpen());

    // The first pop-up recorded its time, so a second needs the full eight hours. It is a new
    // dialog: the pointers found in SetUp belong to the removed one and must not be used from
    // here.
    m_nNow += 28800;
    ASSERT_NE(ShowTitle(), "");
    eng::context().eventDispatcher().dispatchKey(eng::KeyCode::Back, true);
    eng::context().eventDispatcher().dispatchKey(eng::KeyCode::Back, false);
    Step(3);
    EXPECT_FALSE(DialogOpen());
}

}  // namespace
