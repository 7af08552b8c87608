// Spot and link displays: sizes and tags of the parts, picture scaling, selection frames, hit
// squares, the blink with its sounds, darkening and pause.

#include "support/GameUiSetup.h"
#include "base/AppConfig.h"
#include "app/AppDataAccessHelper.h"
#include "app/AppDefine.h"
#include "app/KeyData.h"
#include "app/TransitionHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Stage.h"
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/core/Display.h"
#include "game/LinkEntity.h"
#include "game/SpotData.h"
#include "game/SpotEntity.h"
#include "game/TrackUserData.h"
#include "storage/CommonUserData.h"
#include "ui/CustomUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class EntitiesTest : public ::testing::Test {
protected:
    static void InstallGame()
    {
        s_strDir = (std::filesystem::temp_directory_path() / ("wp_entities_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(s_strDir);
        eng::context().files().setWritablePath(s_strDir);
        eng::context().display().setFrameSize({640.0f, 960.0f});
        InstallGameUi(640.0f, 960.0f);
        // Pictures of 148 x 100 (index 0) and 60 x 60 (index 1) of both types.
        eng::ValueDict dict;
        for (const char* pszType : ESPOT_NAME_ARR) {
            eng::ValueList list;
            list.push_back(eng::ValueDict{{"file", WritePicture(148, 100)}});
            list.push_back(eng::ValueDict{{"file", WritePicture(60, 60)}});
            for (int i = 2; i < 12; ++i) {
                list.push_back(eng::ValueDict{{"file", WritePicture(60, 60)}});
            }
            dict[pszType] = list;
        }
        ASSERT_TRUE(CSpotData::getInstance()->initWithDictionary(dict));
        CAppDataAccessHelper::m_pcCommonUserData->ResetData();
        CTransitionHelper::getInstance()->Establish();
    }

    static void RemoveGame() { std::filesystem::remove_all(s_strDir); }

    static std::string WritePicture(int nWidth, int nHeight)
    {
        // Counts on across all tests of the process and is not reset with the folder, so no path
        // comes back with a picture of another size.
        static int s_nPicture = 0;
        eng::Image image;
        image.width = nWidth;
        image.height = nHeight;
        // Four bytes per pixel, all of them 200: 148 x 100 takes 59,200 bytes.
        image.rgba.assign(static_cast<size_t>(nWidth) * nHeight * 4, 200);
        std::vector<uint8_t> png;
        std::string strError;
        image.encodePng(true, png, strError);
        const std::string strPath = s_strDir + "/picture" + std::to_string(s_nPicture++) + ".png";
        eng::context().files().writeBytes(strPath, png.data(), png.size());
        return strPath;
    }

    void SetUp() override
    {
        InstallGame();
        m_pScene = eng::Scene::create();
        eng::context().stage().runWithScene(m_pScene);
    }
    void TearDown() override
    {
        // The stage ends before the spot data, user data and transition helper it ran with are
        // removed.
        eng::context().stage().end();
        RemoveGame();
    }

    void Step(float fSeconds)
    {
        // Adding a half rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, where
        // plain truncation would run 19.
        for (int i = 0; i < static_cast<int>(fSeconds * 60.0f + 0.5f); ++i) {
            eng::context().stage().step(1.0f / 60);
        }
    }

    // Effect ids count up by one per effect played, so two probes tell how many played between them.
    static unsigned ProbeEffectId()
    {
        const unsigned id = eng::context().audio().playEffect("sfx_ui.wav");
        eng::context().audio().stopEffect(id);
        return id;
    }

    CSpotEntity* NewSpot()
    {
        CSpotEntity* pSpot = CSpotEntity::createEntity();
        // The parts and hit squares come from CreateBase; an entity without it answers no touch.
        // The hit tests count their offsets from the position set here.
        pSpot->CreateBase();
        pSpot->setPosition(200.0f, 300.0f);
        m_pScene->addChild(pSpot);
        return pSpot;
    }

    static SLinkEntity Link(int nSpots)
    {
        SLinkEntity link;
        link.m_nSpotCount = nSpots;
        for (int k = 0; k < nSpots; ++k) {
            // Types alternate 0, 1, 0, 1, and index 1 picks a 60 x 60 picture whichever type it
            // is.
            link.m_eSpotTypes[k] = k % 2;
            link.m_nSpotIndices[k] = 1;
        }
        return link;
    }

    static std::string s_strDir;
    eng::Scene* m_pScene = nullptr;
};

std::string EntitiesTest::s_strDir;

TEST_F(EntitiesTest, SpotBaseHasItsSixParts)
{
    CSpotEntity* pSpot = NewSpot();
    struct SPart {
        int nTag;
        int nZOrder;
        float fSize;
        bool bVisible;
    };
    // The two visible parts are the hit squares, 48 and 92 wide; the four hidden ones are 100 wide
    // and lie above them.
    const SPart kParts[] = {{87, -2, 48, true}, {88, -1, 92, true}, {89, 0, 100, false},
                            {90, 0, 100, false}, {91, 0, 100, false}, {92, 0, 100, false}};
    for (const SPart& part : kParts) {
        eng::Node* pChild = pSpot->childByTag(part.nTag);
        // Stops the test here, since the checks below dereference the child.
        ASSERT_NE(pChild, nullptr) << part.nTag;
        EXPECT_EQ(pChild->localZOrder(), part.nZOrder);
        EXPECT_EQ(pChild->contentSize(), (eng::Size{part.fSize, part.fSize}));
        EXPECT_EQ(pChild->isVisible(), part.bVisible);
    }
}

TEST_F(EntitiesTest, SpotPicturesShrinkIntoTheirBox)
{
    CSpotEntity* pSpot = NewSpot();
    pSpot->CreateSprite(0, 0);
    ASSERT_NE(pSpot->GetPicture(), nullptr);
    // Half scale brings 148 by 100 down to 74 by 50.
    EXPECT_FLOAT_EQ(pSpot->GetPicture()->scale(), 0.5f) << "148 by 100";
    pSpot->RemoveSprite();
    EXPECT_EQ(pSpot->GetPicture(), nullptr);
    pSpot->CreateSprite(1, 1);
    EXPECT_FLOAT_EQ(pSpot->GetPicture()->scale(), 1.0f) << "60 by 60 fits";
    EXPECT_EQ(pSpot->GetPicture()->parent(), pSpot);
    // Index 1 exists for the registered types, so it is type 5 that is refused, and the picture
    // made before stays attached.
    pSpot->CreateSprite(5, 1);
    EXPECT_EQ(pSpot->GetPicture()->parent(), pSpot) << "a missing type changes nothing";
}

TEST_F(EntitiesTest, SelectionFramesShowPerColour)
{
    CSpotEntity* pSpot = NewSpot();
    pSpot->ShowBase(true, 0);
    // A second colour adds its frame and leaves the first one lit, so 0 and 2 show together.
    pSpot->ShowBase(true, 2);
    EXPECT_TRUE(pSpot->IsFrameVisible(0));
    EXPECT_FALSE(pSpot->IsFrameVisible(1));
    EXPECT_TRUE(pSpot->IsFrameVisible(2));
    // Colour 7 is outside 0 to 3 and must not light the last frame instead.
    pSpot->ShowBase(true, 7);
    EXPECT_FALSE(pSpot->IsFrameVisible(3));
    // Hiding takes a colour too, yet it puts out all four frames, including that of colour 0.
    pSpot->ShowBase(false, 2);
    for (int c = 0; c < 4; ++c) {
        EXPECT_FALSE(pSpot->IsFrameVisible(c));
    }
}

TEST_F(EntitiesTest, HitSquaresAreCentredOnTheSpot)
{
    CSpotEntity* pSpot = NewSpot();
    EXPECT_TRUE(pSpot->IsCenterTouched({200.0f, 300.0f}));
    // 23 off on both axes is about 32.5 from the centre, so a circle of radius 24 would miss this
    // point while the square of half-width 24 holds it.
    EXPECT_TRUE(pSpot->IsCenterTouched({223.0f, 277.0f}));
    EXPECT_FALSE(pSpot->IsCenterTouched({226.0f, 300.0f}));
    EXPECT_TRUE(pSpot->IsBaseTouched({245.0f, 300.0f}));
    // The base square is 92 wide, so its edge lies 46 from the centre: 45 is inside and 47
    // outside.
    EXPECT_FALSE(pSpot->IsBaseTouched({247.0f, 300.0f}));
    EXPECT_FALSE(CSpotEntity::createEntity()->IsBaseTouched({0.0f, 0.0f})) << "no base yet";
}

TEST_F(EntitiesTest, BlinkFlashesFourTimesWithASoundEach)
{
    CSpotEntity* pSpot = NewSpot();
    const unsigned nBefore = ProbeEffectId();
    pSpot->Blink(3);
    // The checks fall at 0.9 s (dark), 1.1 s (lit), 1.43 s (dark) and 3.43 s (lit for good). A
    // change to the blink's timing has to keep these moments inside the same phases.
    Step(0.9f);
    EXPECT_FALSE(pSpot->IsFrameVisible(3));
    Step(0.2f);
    EXPECT_TRUE(pSpot->IsFrameVisible(3));
    Step(0.33f);
    EXPECT_FALSE(pSpot->IsFrameVisible(3));
    Step(2.0f);
    EXPECT_TRUE(pSpot->IsFrameVisible(3)) << "the frame stays on";
    // No action left running shows that the blink has ended, rather than being caught in a lit
    // phase.
    EXPECT_EQ(pSpot->numberOfRunningActions(), 0u);
    // The second probe uses up an id itself: four sounds put the probes five ids apart, and taking
    // off one leaves 4.
    EXPECT_EQ(ProbeEffectId() - nBefore - 1, 4u);
}

TEST_F(EntitiesTest, APausedSpotHoldsItsBlink)
{
    CSpotEntity* pSpot = NewSpot();
    pSpot->Blink(0);
    pSpot->BroadcastPause();
    // Three seconds are enough for the blink to light the frame, as the second half of the test
    // shows, so a dark frame here means that the pause held it.
    Step(3.0f);
    EXPECT_FALSE(pSpot->IsFrameVisible(0));
    pSpot->BroadcastResume();
    Step(3.0f);
    EXPECT_TRUE(pSpot->IsFrameVisible(0));
}

TEST_F(EntitiesTest, LinkDisplayHoldsItsPicturesSideBySide)
{
    struct SCase {
        int nSpots;
        float fWidth;
        std::vector<float> vecX;
    };
    // Each further picture adds 94 to the width and the pictures stand 94 apart. The row is not
    // always centred on zero: its middle is at -5 for two pictures, 0 for three and 5 for four.
    const SCase kCases[] = {
        {2, 198.0f, {-52.0f, 42.0f}},
        {3, 292.0f, {-94.0f, 0.0f, 94.0f}},
        {4, 386.0f, {-136.0f, -42.0f, 52.0f, 146.0f}},
    };
    for (const SCase& c : kCases) {
        CLinkEntity* pLink = CLinkEntity::createEntity();
        m_pScene->addChild(pLink);
        pLink->CreateDisplay(Link(c.nSpots));
        // Child 0 is the strip behind the row and the pictures follow from left to right, hence
        // one child more than pictures.
        ASSERT_EQ(pLink->childCount(), static_cast<size_t>(c.nSpots) + 1);
        EXPECT_EQ(pLink->children()[0]->contentSize(), (eng::Size{c.fWidth, 84.0f}));
        for (int i = 0; i < c.nSpots; ++i) {
            eng::Node* pPicture = pLink->children()[i + 1];
            EXPECT_FLOAT_EQ(pPicture->position().x, c.vecX[i]) << c.nSpots << " pictures, " << i;
            EXPECT_FLOAT_EQ(pPicture->position().y, 0.0f);
            EXPECT_FLOAT_EQ(pPicture->scale(), 64.0f / 60.0f) << "60 by 60 is enlarged to 64 by 64";
        }
        pLink->ClaimDisplay();
        for (eng::Node* pChild : pLink->children()) {
            EXPECT_EQ(pChild->color(), DARKEN_COLOR);
        }
        pLink->ClearDisplay();
        EXPECT_EQ(pLink->childCount(), 0u);
    }
}

// Cells and links keep their parts from board to board: what the next board shows must not carry
// anything of the last one.
TEST_F(EntitiesTest, DisplaysBuiltAgainShowOnlyTheNewBoard)
{
    const auto visibleChildren = [](const eng::Node* pNode) {
        // Counts visible children only, because parts may be kept hidden for reuse and childCount
        // would include them.
        return std::count_if(pNode->children().begin(), pNode->children().end(),
                             [](const eng::Node* pChild) { return pChild->isVisible(); });
    };
    CSpotEntity* pSpot = NewSpot();
    pSpot->CreateSprite(0, 0);
    pSpot->RemoveSprite();
    EXPECT_EQ(visibleChildren(pSpot), 2) << "the two hit squares, no picture";
    pSpot->CreateSprite(1, 1);
    EXPECT_EQ(visibleChildren(pSpot), 3);
    EXPECT_FLOAT_EQ(pSpot->GetPicture()->scale(), 1.0f) << "no shrink left over from 148 by 100";

    CLinkEntity* pLink = CLinkEntity::createEntity();
    m_pScene->addChild(pLink);
    SLinkEntity wide = Link(4);
    // Index 0 gives the 148 x 100 pictures, which need another scale than the 60 x 60 ones built
    // next, so a scale left over would show up below.
    std::fill(std::begin(wide.m_nSpotIndices), std::end(wide.m_nSpotIndices), 0);
    pLink->CreateDisplay(wide);
    pLink->ClaimDisplay();
    pLink->ClearDisplay();
    pLink->CreateDisplay(Link(2));
    // The strip and two pictures; the wide display before it had five children.
    ASSERT_EQ(pLink->childCount(), 3u);
    EXPECT_EQ(pLink->children()[0]->contentSize(), (eng::Size{198.0f, 84.0f}));
    for (size_t i = 0; i < 3; ++i) {
        const eng::Node* pChild = pLink->children()[i];
        EXPECT_EQ(pChild->color(), NORMAL_COLOR) << i << ": the last board's link was solved, this one is not";
        if (i > 0) {
            EXPECT_FLOAT_EQ(pChild->position().x, i == 1 ? -52.0f : 42.0f);
            EXPECT_FLOAT_EQ(pChild->scale(), 64.0f / 60.0f);
        }
    }
}

}  // namespace
