/*
 * Checks that captions are made to fit their room by a smaller font rather than by node scale, and
 * that the fit survives a button press. The fixture sets up a stage with the game's interface,
 * whose shared text styles supply the fonts. One test runs a table of captions and rooms straight
 * through the fitting call; the other fits a caption to a frame, attaches both to a button and
 * steps the stage through press and release.
 */
#include <gtest/gtest.h>

#include "engine/render/FrameCache.h"
#include "engine/base/Context.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "support/GameUiSetup.h"
#include "ui/CaptionFit.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"
#include "../ui/StageFixture.h"

namespace {

class CaptionFitTest : public StageFixture {
protected:
    void SetUp() override
    {
        StageFixture::SetUp();
        APPLY_CONTENT_SCALE_FACTOR = false;
        InstallGameUi(640, 960);
    }
    // Frames are dropped before the textures they refer to, and both only after the stage is gone,
    // so the next test loads its own.
    void TearDown() override
    {
        StageFixture::TearDown();
        eng::context().frames().removeAllFrames();
        eng::context().textures().removeAllTextures();
    }
};

TEST_F(CaptionFitTest, WideCaptionsShrinkToTheRoomAndNarrowOnesStay)
{
    CCustomUI* pUI = CCustomUI::getInstance();
    const struct {
        // UTF-8 bytes. A hex escape swallows every hex digit after it, so the "e" behind \xB5 is
        // itself written as \x65.
        const char* szText;
        const eng::TextStyle& font;
        float fRoom;
        bool bShrinks;
    } aCases[] = {
        {"Off", pUI->m_fontButtonOrange, 126, false},
        {"Desligado", pUI->m_fontButtonOrange, 126, true},
        {"Configura\xC3\xA7\xC3\xB5\x65s", pUI->m_fontDialogTitle, 300, true},
        {"Desligado", pUI->m_fontButtonOrange, 4, true},  // less room than the outline alone
    };
    for (const auto& sCase : aCases) {
        SCOPED_TRACE(sCase.szText);
        eng::Label* pLabel = CCustomUI::CreateLabel(sCase.font, sCase.szText);
        EXPECT_EQ(CCaptionFit::FitToWidth(pLabel, sCase.fRoom), sCase.bShrinks);
        // Fitting must leave the node scale at 1, whether or not the caption shrinks.
        EXPECT_FLOAT_EQ(pLabel->scaleX(), 1.0f);
        if (!sCase.bShrinks) {
            EXPECT_FLOAT_EQ(pLabel->ttfConfig().fontSize, sCase.font.fontSize);
        } else if (sCase.fRoom > 2 * sCase.font.outlineWidth) {
            EXPECT_LE(pLabel->contentSize().width, sCase.fRoom);
            // Guards against shrinking too far: with a room of 126 the width has to end between
            // 107.1 and 126.
            EXPECT_GT(pLabel->contentSize().width, sCase.fRoom * 0.85f) << "as large as fits";
        } else {
            // With a room of 4 the outline alone takes up the space and no size can fit, so only
            // the lower bound of 1 on the font size is checked.
            EXPECT_GE(pLabel->ttfConfig().fontSize, 1.0f);
        }
    }
}

TEST_F(CaptionFitTest, AFittedButtonCaptionStillFitsAfterAPress)
{
    CCustomUI* pUI = CCustomUI::getInstance();
    eng::NineSlice* pFrame = eng::NineSlice::createWithFrameName("ui_3parts_orange.png", pUI->m_rectInsetsButton);
    pFrame->setPreferredSize(eng::Size(138, 65));
    eng::Label* pCaption = CCustomUI::CreateLabel(pUI->m_fontButtonOrange, "Desligado");
    // If the unfitted caption were already narrow enough, the rest would pass without testing
    // anything.
    ASSERT_GT(pCaption->contentSize().width, 138 - CCaptionFit::BUTTON_MARGIN) << "the case that needs fitting";
    EXPECT_TRUE(CCaptionFit::FitToFrame(pCaption, pFrame));

    CMenuItemSpriteBounce* pButton = CMenuItemSpriteBounce::create(nullptr, nullptr, 0.75f, 1.0f);
    pButton->AttachInfo(pCaption, pFrame);
    m_pScene->addChild(pButton);
    pButton->selected();
    // Gives the button's reaction to the press time to run before the release, and the same again
    // afterwards.
    Step(1.0f);
    pButton->unselected();
    Step(1.0f);
    // Multiplies by the scale because the press may leave one on the caption, which widens it on
    // screen without changing its content size.
    EXPECT_LE(pCaption->contentSize().width * pCaption->scaleX(), 138 - CCaptionFit::BUTTON_MARGIN);
}

}  // namespace
