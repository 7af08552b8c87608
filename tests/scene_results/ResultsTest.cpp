#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <vector>

#include "desktop/services/DesktopServices.h"
#include "../scene_hud/TitleSceneFixture.h"
#include "../text/ColumnLanguages.h"
#include "support/GameUiSetup.h"
#include "character/CharacterData.h"
#include "character/CharacterEntity.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Context.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "game/model/DailyChallenge.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSlice.h"
#include "game/TrackBoardLayer.h"
#include "text/Language.h"
#include "ui/CaptionFit.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {

// The game scene on its title with the shipped pet, ready to show the results of a round.
class ResultsTest : public TitleSceneFixture {
protected:
    void SetUp() override
    {
        InstallGameUi(640, 960);
        CCharacterData::getInstance()->init();
        TitleSceneFixture::SetUp();
    }
    void TearDown() override
    {
        TitleSceneFixture::TearDown();
        eng::context().armatures().removeAll();
    }
    // The board's report of a finished round, then the results as the scene asks for them.
    void ShowResults(int nScore, int nPrevBest, bool bNewBest)
    {
        m_cCommon.m_nLastScore = nScore;
        m_cCommon.m_nPrevBestScore = nPrevBest;
        m_cCommon.m_bNewBestScore = bNewBest;
        m_pHUD->DisplayGameOver();
    }
    std::string PicturePath() const { return m_cAppData.m_strCachePath + CTrackHUDMainMenu::SCORE_PICTURE; }
    int VisibleButtons() const
    {
        int nShown = 0;
        for (int i = 0; i < CTrackHUDMainMenu::GAME_OVER_BUTTON_COUNT; ++i)
            nShown += m_pHUD->GetGameOverButton(static_cast<CTrackHUDMainMenu::EGameOverButton>(i))->isVisible();
        return nShown;
    }
};

// Walks the count one step at a time; each entry is (shown score, shown best) after a step.
std::vector<std::pair<int, int>> Count(CTrackHUDMainMenu* pHUD)
{
    std::vector<std::pair<int, int>> vecSteps;
    // Starts the count directly, without the wait of about a second that comes before it in the
    // timed sequence.
    pHUD->ACB_DisplayGameOverScoreUpdate();
    // The cap of 100 ends the loop if the count never finishes; the longest case here, 1000, needs
    // 31 steps.
    while (pHUD->IsGameOverCounting() && vecSteps.size() < 100) {
        // Handing over exactly one step time makes each call advance the count by one step.
        pHUD->UpdateGameOverLayer(CTrackHUDMainMenu::GAME_OVER_STEP_TIME);
        vecSteps.emplace_back(pHUD->GetGameOverShownScore(), pHUD->GetGameOverShownBest());
        EXPECT_EQ(pHUD->GetGameOverScoreValue()->string(), std::to_string(vecSteps.back().first));
        EXPECT_EQ(pHUD->GetGameOverBestValue()->string(), std::to_string(vecSteps.back().second));
    }
    return vecSteps;
}

TEST_F(ResultsTest, TheCountCoversAFifthOfTheWayEachStepAndTheBestFollowsOncePassed)
{
    ShowResults(100, 50, true);
    EXPECT_EQ(m_pHUD->GetGameOverScoreValue()->string(), "0");
    EXPECT_EQ(m_pHUD->GetGameOverBestValue()->string(), "50");
    // Each step adds a fifth of what is left, rounded down, but at least 1: 100 / 5 = 20, then 80
    // / 5 = 16 gives 36, then 64 / 5 = 12 gives 48. From 96 on a fifth of the rest is 0, so the
    // count goes up by one.
    const std::vector<int> vecScores = {20, 36, 48, 58, 66, 72, 77, 81, 84, 87, 89,
                                        91, 92, 93, 94, 95, 96, 97, 98, 99, 100};
    const auto vecSteps = Count(m_pHUD);
    ASSERT_EQ(vecSteps.size(), vecScores.size());
    for (size_t i = 0; i < vecSteps.size(); ++i) {
        EXPECT_EQ(vecSteps[i].first, vecScores[i]) << "step " << i;
        // The best stays at 50 while the score shows 20, 36 and 48, and moves along with it from
        // 58 on.
        EXPECT_EQ(vecSteps[i].second, std::max(50, vecScores[i])) << "step " << i;
    }

    const struct {
        int nScore;
        int nPrevBest;
        size_t nSteps;
        int nBest;
    } aCases[] = {
        {0, 7, 1, 7},          // ends on its first step
        {1000, 0, 31, 1000},
        {3, 9, 3, 9},          // below the old best the best stays
    };
    for (const auto& sCase : aCases) {
        SCOPED_TRACE(sCase.nScore);
        // The new-best flag is false in all these cases, yet 1000 against 0 still lifts the shown
        // best: the count goes by the numbers and not by the flag.
        ShowResults(sCase.nScore, sCase.nPrevBest, false);
        const auto vecCase = Count(m_pHUD);
        ASSERT_EQ(vecCase.size(), sCase.nSteps);
        EXPECT_EQ(vecCase.back(), std::make_pair(sCase.nScore, sCase.nBest));
    }
}

// Frame by frame at 60 frames a second, from the call of DisplayGameOver between two frames. An
// action started during a frame counts time from the next one, and 0.166667 s is a hair over ten
// frames: the badge shows 11 frames and the buttons 25 or 68 frames after the count ends.
TEST_F(ResultsTest, PanelBadgeAndButtonsComeInOnTime)
{
    for (const bool bNewBest : {false, true}) {
        SCOPED_TRACE(bNewBest);
        // The second pass runs on the HUD the first one left with its panel and buttons showing,
        // so DisplayGameOver must hide them again or the frames noted below would come out as 1.
        ShowResults(3, 1, bNewBest);
        // Each holds the first frame at which its event was seen; -1 means not yet.
        int nPanel = -1, nCountStart = -1, nCountEnd = -1, nBadge = -1, nButtons = -1;
        for (int nFrame = 1; nFrame <= 240 && nButtons < 0; ++nFrame) {
            Step();
            EXPECT_FALSE(m_pHUD->GetPauseButton()->isEnabled());
            if (nPanel < 0 && m_pHUD->GetGameOverPanel()->isVisible()) nPanel = nFrame;
            if (nCountStart < 0 && m_pHUD->IsGameOverCounting()) nCountStart = nFrame;
            // The end is looked for only after the start, since the HUD is not counting before it
            // either.
            if (nCountStart >= 0 && nCountEnd < 0 && !m_pHUD->IsGameOverCounting()) nCountEnd = nFrame;
            if (nBadge < 0 && m_pHUD->GetGameOverNewBest()->isVisible()) nBadge = nFrame;
            if (nButtons < 0 && VisibleButtons() > 0) {
                nButtons = nFrame;
                // The buttons appear together in one frame, not one after another.
                EXPECT_EQ(VisibleButtons(), CTrackHUDMainMenu::GAME_OVER_BUTTON_COUNT);
            }
        }
        EXPECT_EQ(nPanel, 21);       // 0.33 s
        EXPECT_EQ(nCountStart, 60);  // 0.33 + 0.66 s
        // A score of 3 counts 1, 2, 3, and 1/30 s is two frames, which makes six.
        EXPECT_EQ(nCountEnd, nCountStart + 3 * 2) << "three steps of 1/30 s";
        // Without a new best the badge must not have shown by the time the buttons come in.
        EXPECT_EQ(nBadge, bNewBest ? nCountEnd + 11 : -1);
        // 1.116667 s is 67 frames and 0.4 s is 24; the frame in which the action starts adds one
        // to each.
        EXPECT_EQ(nButtons, nCountEnd + (bNewBest ? 68 : 25)) << "1.116667 s or 0.4 s after the count";
        EXPECT_EQ(m_pHUD->GetGameOverDimLayer()->opacity(), DARKEN_LAYER_ALPHA);
        EXPECT_EQ(m_pHUD->GetGameOverPanel()->opacity(), 255);
    }
}

TEST_F(ResultsTest, ThePetWearsOneOfTheLooksAndLoopsAHappyMotion)
{
    ASSERT_NE(m_pHUD->GetGameOverPet(), nullptr);
    // Before any results: looks 10 in the sparkly motion, looped.
    EXPECT_EQ(m_pHUD->GetGameOverPet()->GetLooks(), 10);
    EXPECT_EQ(m_pHUD->GetGameOverPet()->GetCurrentMotion(), 32);
    EXPECT_TRUE(m_pHUD->GetGameOverPet()->IsCurrentLoop());
    for (int i = 0; i < 12; ++i) {
        ShowResults(0, 0, false);
        const CCharacterEntity* pPet = m_pHUD->GetGameOverPet();
        EXPECT_GE(pPet->GetLooks(), 0);
        EXPECT_LT(pPet->GetLooks(), 17);
        const int* pEnd = CTrackHUDMainMenu::GAME_OVER_MOTIONS + CTrackHUDMainMenu::GAME_OVER_MOTION_COUNT;
        EXPECT_NE(std::find(CTrackHUDMainMenu::GAME_OVER_MOTIONS, pEnd, pPet->GetCurrentMotion()), pEnd);
        EXPECT_TRUE(pPet->IsCurrentLoop());
    }
}

void CollectNodes(eng::Node* pNode, std::vector<eng::Node*>& vecOut)
{
    // A node is added before its children, and those in their stored order. The expected list of
    // texts in the test below depends on this order.
    vecOut.push_back(pNode);
    for (eng::Node* pChild : pNode->children()) CollectNodes(pChild, vecOut);
}

TEST_F(ResultsTest, TheSharedCopyCarriesScoresBadgeAndPetButNoButtons)
{
    ShowResults(5, 2, false);
    // The first argument is the best score and the second the round's score. They differ from the
    // stored best of 2, so the copy must show what it is handed.
    eng::Node* pDummy = m_pHUD->CreateGameOverScorePanelDummy(7, 5);
    EXPECT_EQ(pDummy->parent(), nullptr);
    EXPECT_FLOAT_EQ(pDummy->contentSize().width, 654);
    EXPECT_FLOAT_EQ(pDummy->contentSize().height, 704);
    std::vector<eng::Node*> vecNodes;
    CollectNodes(pDummy, vecNodes);
    std::vector<std::string> vecTexts;
    const CCharacterEntity* pPet = nullptr;
    for (eng::Node* pNode : vecNodes) {
        EXPECT_EQ(dynamic_cast<eng::Menu*>(pNode), nullptr) << "no buttons on the copy";
        if (auto* pLabel = dynamic_cast<eng::Label*>(pNode)) {
            // The badge is a label too, so it must be visible on the copy although this round was
            // shown without a new best.
            EXPECT_TRUE(pLabel->isVisible()) << pLabel->string();
            vecTexts.push_back(pLabel->string());
        }
        if (auto* pEntity = dynamic_cast<CCharacterEntity*>(pNode)) pPet = pEntity;
    }
    EXPECT_EQ(vecTexts, (std::vector<std::string>{"Results", "Score", "5", "Best Score", "7", "*NEW*"}));
    ASSERT_NE(pPet, nullptr);
    // The copy has a pet of its own, which must match the one on the panel in look and motion.
    EXPECT_EQ(pPet->GetLooks(), m_pHUD->GetGameOverPet()->GetLooks());
    EXPECT_EQ(pPet->GetCurrentMotion(), m_pHUD->GetGameOverPet()->GetCurrentMotion());
}

// Width and height of a PNG and whether it has an alpha channel (colour type 6 or 4).
struct SPngHeader {
    uint32_t nWidth = 0, nHeight = 0;
    bool bAlpha = true;
};
SPngHeader ReadPngHeader(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    // Zeroed, so a missing file reads as 0 by 0 and fails the size checks instead of giving random
    // numbers.
    unsigned char aBytes[26] = {};
    file.read(reinterpret_cast<char*>(aBytes), sizeof aBytes);
    SPngHeader header;
    // After the 8-byte signature and the 8 bytes of chunk length and type come width and height,
    // highest byte first: 00 00 02 8E is 2 * 256 + 142 = 654.
    header.nWidth = (aBytes[16] << 24) | (aBytes[17] << 16) | (aBytes[18] << 8) | aBytes[19];
    header.nHeight = (aBytes[20] << 24) | (aBytes[21] << 16) | (aBytes[22] << 8) | aBytes[23];
    // Byte 25 is the colour type. Its bit of value 4 marks alpha: set in 4 and 6, clear in 2,
    // which is plain RGB.
    header.bAlpha = (aBytes[25] & 4) != 0;
    return header;
}

TEST_F(ResultsTest, ThePictureReplacesTheOldOneAndAFailedWriteKeepsIt)
{
    {
        // Plain text under the picture's name, so a valid PNG header afterwards proves the file
        // was replaced.
        std::ofstream old(PicturePath());
        old << "old picture";
    }
    ShowResults(4, 9, false);
    m_pHUD->TakeGameOverScorePanelScreenShot();
    // Reading the file is only meaningful after this wait, which also tells whether the write
    // succeeded.
    ASSERT_TRUE(m_pHUD->WaitForScreenShot());
    const SPngHeader header = ReadPngHeader(PicturePath());
    EXPECT_EQ(header.nWidth, 654u);
    EXPECT_EQ(header.nHeight, 704u);
    EXPECT_FALSE(header.bAlpha);
    const auto nSize = std::filesystem::file_size(PicturePath());

    // The temporary name taken by a folder: nothing can be written.
    std::filesystem::create_directories(PicturePath() + ".tmp" + std::to_string(::getpid()));
    m_pHUD->TakeGameOverScorePanelScreenShot();
    EXPECT_FALSE(m_pHUD->WaitForScreenShot());
    // The failed attempt must leave the earlier picture whole, both in size and in header.
    EXPECT_EQ(std::filesystem::file_size(PicturePath()), nSize);
    EXPECT_EQ(ReadPngHeader(PicturePath()).nWidth, 654u);
}

// The host attaches whatever picture is on disk when the share goes out: the share waits for this
// round's. The writer's temporary file is a pipe here, so the write lasts until the test reads it.
TEST_F(ResultsTest, AShareGoesOutOnlyOnceThisRoundsPictureIsWritten)
{
    const std::string strPictures = m_cAppData.m_strCachePath + "pictures";
    setenv("XDG_PICTURES_DIR", strPictures.c_str(), 1);
    InstallDesktopViralX();
    std::vector<std::string> vecLog;
    eng::setLogSink([&vecLog](const std::string& strLine) { vecLog.push_back(strLine); });
    auto Shares = [&vecLog] {
        return std::count_if(vecLog.begin(), vecLog.end(),
                             [](const std::string& s) { return s.rfind("Share: saved", 0) == 0; });
    };
    ShowResults(4, 9, false);
    const std::string strTemporary = PicturePath() + ".tmp" + std::to_string(::getpid());
    ASSERT_EQ(::mkfifo(strTemporary.c_str(), 0600), 0);
    m_pHUD->TakeGameOverScorePanelScreenShot();
    m_pHUD->MCB_GameOverShareScore(nullptr);
    Step(30);
    EXPECT_EQ(Shares(), 0) << "not while the picture is being written";
    {
        std::ifstream pipe(strTemporary, std::ios::binary);
        const std::string strBytes{std::istreambuf_iterator<char>(pipe), std::istreambuf_iterator<char>()};
        EXPECT_EQ(strBytes.compare(0, 4, "\x89PNG"), 0);
    }
    m_pHUD->WaitForScreenShot();
    Step(2);
    EXPECT_EQ(Shares(), 1);
    eng::setLogSink(nullptr);
    unsetenv("XDG_PICTURES_DIR");
}

TEST_F(ResultsTest, CaptionsFitTheirFramesInEveryLanguageAndShrinkInPortuguese)
{
    using EButton = CTrackHUDMainMenu::EGameOverButton;
    const float fButtonFont = CCustomUI::getInstance()->m_fontButtonOrange.fontSize;
    for (ELANGUAGE eLanguage : s_aeColumnLanguages) {
        for (EButton eButton : {CTrackHUDMainMenu::GAME_OVER_BUTTON_SHARE, CTrackHUDMainMenu::GAME_OVER_BUTTON_RETRY,
                                CTrackHUDMainMenu::GAME_OVER_BUTTON_RATE}) {
            SCOPED_TRACE(testing::Message() << "language " << eLanguage << " button " << eButton);
            const auto face = CTrackHUDMainMenu::CreateGameOverButtonFace(eButton, eLanguage);
            // contentSize does not include the node's scale, so the width on screen is the product
            // of the two.
            EXPECT_LE(face.m_pcCaption->contentSize().width * face.m_pcCaption->scaleX(),
                      face.m_pcFrame->contentSize().width - CCaptionFit::BUTTON_MARGIN);
            const float fSize = face.m_pcCaption->ttfConfig().fontSize;
            if (eLanguage == ELANGUAGE_PORTUGUESE) {
                const float fScale = eButton == CTrackHUDMainMenu::GAME_OVER_BUTTON_RETRY ? 0.75f : 0.9f;
                // Portuguese starts from a reduced size, rounded down, and may shrink further to
                // fit, but by less than a fifth. With a button font of 40, retry would have to be
                // at most 30 and above 24.
                EXPECT_LE(fSize, std::floor(fButtonFont * fScale));
                EXPECT_GT(fSize, fButtonFont * fScale * 0.8f);
            } else if (eLanguage == ELANGUAGE_ENGLISH) {
                EXPECT_FLOAT_EQ(fSize, fButtonFont);
            }
        }
    }
    // Portuguese share and rate fit at their scale; the retry caption needs more than its scale.
    const auto share = CTrackHUDMainMenu::CreateGameOverButtonFace(CTrackHUDMainMenu::GAME_OVER_BUTTON_SHARE, ELANGUAGE_PORTUGUESE);
    // Equality here means that the share caption needed no shrinking beyond its 0.9.
    EXPECT_FLOAT_EQ(share.m_pcCaption->ttfConfig().fontSize, std::floor(fButtonFont * 0.9f));
    const auto retry = CTrackHUDMainMenu::CreateGameOverButtonFace(CTrackHUDMainMenu::GAME_OVER_BUTTON_RETRY, ELANGUAGE_RUSSIAN);
    EXPECT_LT(retry.m_pcCaption->ttfConfig().fontSize, fButtonFont) << "\"Повторить\" is wider than its frame";
}

TEST_F(ResultsTest, TheNewBestBadgeEndsLeftOfTheBestScoreInEveryLanguage)
{
    const float fBadgeFont = CCustomUI::getInstance()->m_fontAlertRed.fontSize;
    for (ELANGUAGE eLanguage : s_aeColumnLanguages) {
        const eng::Label* pcBadge = CTrackHUDMainMenu::CreateGameOverNewBestBadge(eLanguage);
        // The width is compared without a scale, so the badge has to fit by its font size alone.
        EXPECT_LE(pcBadge->contentSize().width, D(CTrackHUDMainMenu::GAME_OVER_BADGE_ROOM)) << "language " << eLanguage;
        if (eLanguage == ELANGUAGE_ENGLISH) {
            EXPECT_FLOAT_EQ(pcBadge->ttfConfig().fontSize, fBadgeFont);
        }
    }
    // Shows that the shrinking really happens; the width check alone would also pass if every text
    // were short enough.
    EXPECT_LT(CTrackHUDMainMenu::CreateGameOverNewBestBadge(ELANGUAGE_RUSSIAN)->ttfConfig().fontSize, fBadgeFont)
        << "\"*НОВЫЙ*\" is wider than its room";
}

TEST_F(ResultsTest, RetryStartsTheNextRoundAndCloseReturnsToTheTitle)
{
    m_pScene->TriggerToPlay(K_GAME_MODE_MINIGAME);
    Step(60 * 4);
    ShowResults(2, 0, true);
    // Time enough for the whole sequence: the count starts at frame 60, two steps take it to 64,
    // and with a new best the buttons follow 68 frames later, at 132.
    Step(60 * 3);
    ASSERT_EQ(VisibleButtons(), CTrackHUDMainMenu::GAME_OVER_BUTTON_COUNT);
    const int nPlays = m_cCommon.GetTotalPlayGlobal();
    m_pHUD->MCB_GameOverRetry(m_pHUD->GetGameOverButton(CTrackHUDMainMenu::GAME_OVER_BUTTON_RETRY));
    // Half a second covers the 12 or so frames until the round is prepared, but not the count-down
    // after it.
    Step(30);
    EXPECT_FALSE(m_pHUD->IsGameOverShown());
    EXPECT_TRUE(m_pHUD->IsPlayingShown());
    EXPECT_EQ(m_cCommon.GetTotalPlayGlobal(), nPlays + 1);
    // The results had disabled the button, so the retry must have enabled it again.
    EXPECT_TRUE(m_pHUD->GetPauseButton()->isEnabled());

    ShowResults(2, 2, false);
    Step(60 * 3);
    m_pHUD->MCB_GameOverExit(m_pHUD->GetGameOverButton(CTrackHUDMainMenu::GAME_OVER_BUTTON_CLOSE));
    Step(30);
    EXPECT_TRUE(m_pHUD->IsTitleShown());
    EXPECT_FALSE(m_pHUD->IsGameOverShown());
    EXPECT_TRUE(m_cTrack.m_bTitleScreen);
}

// Leaving during the count (the back key) stops the steps: nothing pops up on the title later.
TEST_F(ResultsTest, LeavingMidCountStopsTheRest)
{
    ShowResults(500, 0, true);
    // Five frames past the start of the count at frame 60. A score of 500 needs 28 steps of two
    // frames, so the count is far from done.
    Step(65);
    ASSERT_TRUE(m_pHUD->IsGameOverCounting());
    m_pScene->TriggerTitleScreen();
    // Left alone, the count would end at frame 116 and the buttons come in at 184. 65 + 180 = 245
    // is past both.
    Step(60 * 3);
    EXPECT_FALSE(m_pHUD->IsGameOverCounting());
    EXPECT_FALSE(m_pHUD->GetGameOverNewBest()->isVisible());
    EXPECT_EQ(VisibleButtons(), 0);
    // The picture belongs to the part of the sequence that was cut off, so no file may appear.
    EXPECT_FALSE(std::filesystem::exists(PicturePath()));
}

// Without armature data there is no pet; the panel shows all the same.
class ResultsWithoutPetTest : public TitleSceneFixture {
protected:
    // The armatures must be gone before the base SetUp builds the HUD, because that is when the
    // pet would be made.
    void SetUp() override
    {
        eng::context().armatures().removeAll();
        TitleSceneFixture::SetUp();
    }
};

TEST_F(ResultsWithoutPetTest, ThePanelShowsWithoutAPet)
{
    EXPECT_EQ(m_pHUD->GetGameOverPet(), nullptr);
    m_cCommon.m_nLastScore = 2;
    m_pHUD->DisplayGameOver();
    Step(60 * 3);
    EXPECT_TRUE(m_pHUD->GetGameOverPanel()->isVisible());
    EXPECT_EQ(m_pHUD->GetGameOverScoreValue()->string(), "2");
    EXPECT_TRUE(m_pHUD->GetGameOverButton(CTrackHUDMainMenu::GAME_OVER_BUTTON_RETRY)->isVisible());
    // The test never asks for a picture: the results sequence takes it by itself, and must manage
    // it without a pet.
    EXPECT_TRUE(m_pHUD->WaitForScreenShot());
}

}  // namespace

namespace {

// The result line links the day's page only when a score server is configured.
TEST(DailyPageUrlTest, TheDaysPageSitsAtTheServersRoot)
{
    const int nDay = CDailyChallenge::ParseDay("2027-01-01");
    const struct {
        const char* pszServer;
        const char* pszPage;
    } aCases[] = {
        {"", ""},
        {"http://127.0.0.1:1337/parse", "http://127.0.0.1:1337/daily/2027-01-01"},
        {"https://scores.example.org/parse/", "https://scores.example.org/daily/2027-01-01"},
        {"https://scores.example.org", "https://scores.example.org/daily/2027-01-01"},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(CTrackHUDMainMenu::DailyPageUrl(c.pszServer, nDay), c.pszPage) << c.pszServer;
}

}  // namespace
