#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "app/AppDefine.h"
#include "base/LayoutMetrics.h"
#include "engine/base/Context.h"
#include "app/KeyData.h"
#include "app/TransitionHelper.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/core/TextInput.h"
#include "engine/scene/Label.h"
#include "engine/scene/TextField.h"
#include "engine/runtime/Stage.h"
#include "ui/CustomKeyboardTTF.h"

namespace {

// A field on the boot screen layer of a running root scene (the layer the field shifts).
class KeyboardFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::context().files().setResourceRoot(WP_ASSET_DIR);
        CKeyData cTextureKey;
        APPLY_CONTENT_SCALE_FACTOR = false;
        ApplyLayoutMetrics(640, 960);
        m_pHelper = CTransitionHelper::getInstance();
        m_pHelper->Establish();
        eng::context().stage().runWithScene(m_pHelper->GetRootScene());
        m_pHelper->GoToScene(K_SCENE_BOOT);
        Step(1);
        m_pScreen = m_pHelper->GetCurrentSceneChild();
        m_pScreen->unscheduleUpdate();  // stay on this layer
    }
    void TearDown() override
    {
        eng::context().stage().end();
        eng::context().frames().removeAllFrames();
        eng::context().textures().removeAllTextures();
    }
    void Step(int nFrames)
    {
        for (int i = 0; i < nFrames; ++i) eng::context().stage().step(1.0f / 60.0f);
    }
    CCustomKeyboardTTF* Field(float y)
    {
        CCustomKeyboardTTF* pField = CCustomKeyboardTTF::createKeyboardTTF(
            "<name>", eng::Size(382, 51), eng::TextHAlignment::Center, "font_kronika.ttf", 32);
        pField->setPosition(320, y);
        pField->AddCommitCallback([this](const std::string& strText) { m_vecCommits.push_back(strText); });
        m_pScreen->addChild(pField);
        return pField;
    }
    void Touch(eng::TouchPhase ePhase, const eng::Vec2& at)
    {
        eng::context().eventDispatcher().handleTouches(ePhase, {{0, at}});
    }
    void Tap(const eng::Vec2& at)
    {
        Touch(eng::TouchPhase::Began, at);
        Touch(eng::TouchPhase::Ended, at);
    }
    static void Type(const std::string& strText) { eng::context().textInput().insertText(strText); }

    CTransitionHelper* m_pHelper = nullptr;
    eng::Node* m_pScreen = nullptr;
    std::vector<std::string> m_vecCommits;
};

// Closing commits and opening does not: after the third tap the list still holds one entry, and
// the tap at y 300 adds the second although nothing new was typed.
TEST_F(KeyboardFieldTest, TapTogglesTheKeyboardAndCommitsOnClose)
{
    CCustomKeyboardTTF* pField = Field(800);
    pField->setString("Ann");
    const eng::Vec2 centre(320, 800);
    Tap(centre);
    EXPECT_TRUE(pField->IsEditing());
    EXPECT_TRUE(pField->IsBlinking());
    EXPECT_EQ(eng::context().textInput().client(), pField->GetTextField());
    Type("e");
    Tap(centre);
    EXPECT_FALSE(pField->IsEditing());
    // A blink cut off midway could leave the text faded, so full opacity is checked after closing.
    EXPECT_EQ(pField->GetTextField()->opacity(), 255);
    EXPECT_EQ(m_vecCommits, std::vector<std::string>{"Anne"});
    Tap(centre);
    EXPECT_TRUE(pField->IsEditing()) << "a second tap reopens it";

    // A tap elsewhere closes it too, and is not claimed.
    Tap(eng::Vec2(320, 300));
    EXPECT_FALSE(pField->IsEditing());
    EXPECT_EQ(m_vecCommits.size(), 2u);
}

TEST_F(KeyboardFieldTest, TouchSlidingOffTheFieldDoesNotToggle)
{
    CCustomKeyboardTTF* pField = Field(800);
    Touch(eng::TouchPhase::Began, eng::Vec2(320, 800));
    // The finger ends up 300 units below the centre of a field 51 high, so starting on the field
    // is not enough to toggle it.
    Touch(eng::TouchPhase::Moved, eng::Vec2(320, 500));
    Touch(eng::TouchPhase::Ended, eng::Vec2(320, 500));
    EXPECT_FALSE(pField->IsEditing());
    EXPECT_TRUE(m_vecCommits.empty());
}

// The limit is 16 characters and the counter shows the room left. With 15 present, "bcd"
// contributes only its "b" and the counter reads 0; one deletion brings it to 1. Enter ends the
// editing and does not become part of the committed text.
TEST_F(KeyboardFieldTest, InsertionStopsAtTheMaximumAndEnterStillCommits)
{
    CCustomKeyboardTTF* pField = Field(800);
    eng::Label* pCounter = eng::Label::createWithSystemFont("", "", 20);
    pField->m_pcCounterLabel = pCounter;
    pField->setString(std::string(15, 'a'));
    pField->AttachKeyboard();
    Type("bcd");
    EXPECT_EQ(pField->getString(), std::string(15, 'a') + "b") << "an insertion is cut to the room left";
    EXPECT_EQ(pCounter->string(), "0");
    Type("x");
    EXPECT_EQ(pField->getString().size(), 16u);
    eng::context().textInput().deleteBackward();
    EXPECT_EQ(pCounter->string(), "1");
    EXPECT_EQ(pField->getString().size(), 15u);
    Type("\n");
    EXPECT_FALSE(pField->IsEditing());
    EXPECT_EQ(m_vecCommits, std::vector<std::string>{std::string(15, 'a')});
}

TEST_F(KeyboardFieldTest, ControlAndInvisibleCharactersAreNeverTyped)
{
    CCustomKeyboardTTF* pField = Field(800);
    pField->AttachKeyboard();
    Type("A\x01" "B\tC\x7f\xc2\x85\xe5\x90\x8d");  // C0, tab, DEL, C1, then a CJK character
    EXPECT_EQ(pField->getString(), "ABC\xe5\x90\x8d");
    Type("\x1b");
    EXPECT_EQ(pField->getString(), "ABC\xe5\x90\x8d");
    // Bidi override and isolate, zero-width space and joiner, byte-order mark, line separator.
    Type("\u202E"
         "D\u2066\u200B\u200D\uFEFF\u2028"
         "E");
    EXPECT_EQ(pField->getString(),
              "ABC\xe5\x90\x8d"
              "DE");
    EXPECT_TRUE(pField->IsEditing());
}

// Where newlines are refused, the text before the break is kept, editing ends there and the rest
// is dropped: "e\nf" adds only "e".
TEST_F(KeyboardFieldTest, NewlineIsTextWhereAllowedAndEndsTheEditingElsewhere)
{
    CCustomKeyboardTTF* pField = Field(800);
    pField->m_bNewlineAllowed = true;
    pField->AttachKeyboard();
    Type("ab\ncd");
    EXPECT_EQ(pField->getString(), "ab\ncd");
    EXPECT_TRUE(pField->IsEditing());
    pField->m_bNewlineAllowed = false;
    Type("e\nf");
    EXPECT_EQ(pField->getString(), "ab\ncde");
    EXPECT_FALSE(pField->IsEditing());
}

// Sixteen wide letters are made to fit by lowering the shown font size, while the box stays 382 -
// 24 = 358 wide. The reduction does not stick: the short name returns to 32.
TEST_F(KeyboardFieldTest, AWideNameStaysOnOneLineInsideTheField)
{
    CCustomKeyboardTTF* pField = Field(800);
    eng::TextField* pText = pField->GetTextField();
    pField->setString("Ann");
    EXPECT_FLOAT_EQ(pText->shownFontSize(), 32.0f);
    pField->setString(std::string(16, 'W'));
    EXPECT_LT(pText->shownFontSize(), 32.0f);
    EXPECT_EQ(pText->contentSize(), eng::Size(382 - 24, 51)) << "one line, the field's own box";
    pField->setString("Ann");
    EXPECT_FLOAT_EQ(pText->shownFontSize(), 32.0f);
}

TEST_F(KeyboardFieldTest, ACaretBlinksAfterTheTextWhileEditing)
{
    CCustomKeyboardTTF* pField = Field(800);
    eng::Node* pCaret = pField->GetTextField()->caret();
    ASSERT_NE(pCaret, nullptr);
    EXPECT_FALSE(pCaret->isVisible());
    pField->AttachKeyboard();
    EXPECT_TRUE(pCaret->isVisible());
    const float fEmptyX = pCaret->position().x;
    Type("Bo");
    EXPECT_GT(pCaret->position().x, fEmptyX) << "it follows the text";
    // Counts the frames with a visible caret over two seconds. A result from 31 to 89 out of 120
    // rules out a caret that is constantly shown or hidden, without fixing the blink period.
    int nShown = 0;
    for (int i = 0; i < 120; ++i) {
        Step(1);
        nShown += pCaret->isVisible();
    }
    EXPECT_GT(nShown, 30);
    EXPECT_LT(nShown, 90) << "it blinks";
    pField->DetachKeyboard();
    EXPECT_FALSE(pCaret->isVisible());
}

// While editing, the field's bottom edge should reach 44 % of the screen height, here 0.44 x 960 =
// 422.4. The low field's shift is exactly the distance missing; the high one already clears the
// line and reports -1, the value for no shift.
TEST_F(KeyboardFieldTest, LowFieldShiftsTheScreenWhileEditing)
{
    CCustomKeyboardTTF* pHigh = Field(800);
    pHigh->AttachKeyboard();
    EXPECT_EQ(pHigh->GetScreenShift(), -1.0f);
    pHigh->DetachKeyboard();

    CCustomKeyboardTTF* pLow = Field(100);
    const float fBottom = pLow->GetTextField()->worldBoundingBox().minY();
    pLow->AttachKeyboard();
    EXPECT_FLOAT_EQ(pLow->GetScreenShift(), 0.44f * 960 - fBottom);
    // Sixteen frames, about 0.27 s, must be enough for the layer to finish its slide, and the same
    // holds for the way back.
    Step(16);
    EXPECT_NEAR(m_pScreen->position().y, 0.44f * 960 - fBottom, 1e-3);
    pLow->DetachKeyboard();
    Step(16);
    EXPECT_NEAR(m_pScreen->position().y, 0, 1e-3);
    EXPECT_EQ(pLow->GetScreenShift(), -1.0f);
}

// An edit ended from outside commits as a tap does: each close adds one entry even though the text
// is empty.
TEST_F(KeyboardFieldTest, SystemHidingTheKeyboardOrBackEndsTheEditing)
{
    CCustomKeyboardTTF* pField = Field(800);
    pField->AttachKeyboard();
    eng::context().textInput().systemDidHideKeyboard();
    EXPECT_FALSE(pField->IsEditing());
    EXPECT_EQ(m_vecCommits.size(), 1u);

    pField->AttachKeyboard();
    eng::context().eventDispatcher().dispatchKey(eng::KeyCode::Back, false);
    EXPECT_FALSE(pField->IsEditing());
    EXPECT_EQ(m_vecCommits.size(), 2u);
}

}  // namespace
