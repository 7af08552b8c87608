#include <gtest/gtest.h>

#include <cmath>

#include "../scene_hud/TitleSceneFixture.h"
#include "dialogs/PanelLeaderboardList.h"
#include "dialogs/PopUpDialogLeaderboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TableView.h"
#include "engine/text/Utf8.h"
#include "game/model/DailyChallenge.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"

#include <functional>

namespace {

class LeaderboardTest : public TitleSceneFixture {
protected:
    CPopUpDialogLeaderboard* Dialog() const
    {
        return dynamic_cast<CPopUpDialogLeaderboard*>(m_pScene->childByTag(CPopUpDialogLeaderboard::DIALOG_TAG));
    }
    CPopUpDialogLeaderboard* Open()
    {
        m_pHUD->MCB_TitleScreenLeaderboard(nullptr);
        return Dialog();
    }
    // Delivers a ranking as the host does: Begin, one Data per row, Done.
    void Deliver(int nRows, const std::string& strPrefix = "id")
    {
        m_cScoreTable.parseFetchRankingSetBegin();
        for (int i = 0; i < nRows; ++i) {
            m_cScoreTable.parseFetchRankingSetData((strPrefix + std::to_string(i)).c_str(),
                                                   ("Player " + std::to_string(i)).c_str(), 100 - i);
        }
        m_cScoreTable.parseFetchRankingSetDone();
    }
    static std::vector<std::string> Texts(eng::Node* pcCell)
    {
        std::vector<std::string> vecTexts;
        for (eng::Node* pcChild : pcCell->childByTag(CPanelLeaderboardList::CELL_CONTENT_TAG)->children()) {
            if (auto* pcLabel = dynamic_cast<eng::Label*>(pcChild)) vecTexts.push_back(pcLabel->string());
        }
        return vecTexts;
    }
    template <class T>
    static int Count(eng::Node* pcCell)
    {
        int n = 0;
        for (eng::Node* pcChild : pcCell->childByTag(CPanelLeaderboardList::CELL_CONTENT_TAG)->children()) {
            n += dynamic_cast<T*>(pcChild) != nullptr;
        }
        return n;
    }

};

TEST_F(LeaderboardTest, TheButtonOpensTheDialogFetchingWithASpinner)
{
    // A leftover entry makes the later emptiness check meaningful: without it the list would be
    // empty even if opening cleared nothing.
    m_cCommon.m_vecLeaderboard.push_back({"old", "Old", 1});
    CPopUpDialogLeaderboard* pcDialog = Open();
    ASSERT_NE(pcDialog, nullptr);
    EXPECT_EQ(pcDialog->localZOrder(), 8);
    CPanelLeaderboardList* pcList = pcDialog->GetList();
    EXPECT_TRUE(pcList->IsFetching());
    EXPECT_NE(pcList->GetWaitingBackground(), nullptr);
    EXPECT_EQ(pcList->GetTable(), nullptr);
    EXPECT_TRUE(m_cCommon.m_vecLeaderboard.empty()) << "the fetch starts from an empty list";
    eng::Node* pcSpinner = pcList->GetWaitingBackground()->children().at(0);
    // Thirteen frames are about 0.217 s, so the spinner has stepped at 0, 0.1 and 0.2 s: 3 * 45 =
    // 135 degrees.
    Step(13);
    EXPECT_FLOAT_EQ(std::fmod(pcSpinner->rotation(), 360.0f), 135.0f) << "a 45-degree step at once and every 0.1 s";
}

TEST_F(LeaderboardTest, DoneBuildsRankedRowsWithMedalsAndTheOwnRowHighlightedAtTheNextTick)
{
    m_cScoreTable.parseGameScoreSetObjectId("id1");
    CPopUpDialogLeaderboard* pcDialog = Open();
    Deliver(4);
    CPanelLeaderboardList* pcList = pcDialog->GetList();
    EXPECT_NE(pcList->GetWaitingBackground(), nullptr) << "not rebuilt inside the host's notification";
    Step();
    ASSERT_NE(pcList->GetTable(), nullptr);
    EXPECT_EQ(pcList->GetWaitingBackground(), nullptr);
    eng::TableView* pcTable = pcList->GetTable();
    const std::vector<std::vector<std::string>> expected = {
        {"01", "Player 0", "100"}, {"02", "Player 1", "99"}, {"03", "Player 2", "98"}, {"04.", "Player 3", "97"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        eng::Node* pcCell = pcTable->cellAtIndex(i);
        ASSERT_NE(pcCell, nullptr) << i;
        EXPECT_EQ(Texts(pcCell), expected[i]) << i;
        EXPECT_EQ(Count<eng::Sprite>(pcCell), i < 3 ? 2 : 1) << "medal for the top three, and the separator";
        EXPECT_EQ(Count<eng::NineSlice>(pcCell), i == 1 ? 1 : 0) << "only the player's own row is highlighted";
    }
}

TEST_F(LeaderboardTest, WithNoSavedIdNoRowIsHighlightedEvenAnEmptyOne)
{
    CPopUpDialogLeaderboard* pcDialog = Open();
    m_cScoreTable.parseFetchRankingSetBegin();
    m_cScoreTable.parseFetchRankingSetData("", "Nobody", 5);
    m_cScoreTable.parseFetchRankingSetData("x", "Someone", 4);
    m_cScoreTable.parseFetchRankingSetDone();
    Step();
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Count<eng::NineSlice>(pcDialog->GetList()->GetTable()->cellAtIndex(i)), 0);
}

TEST_F(LeaderboardTest, SixRowsFillTheViewMoreScrollWithRecycledCells)
{
    CPopUpDialogLeaderboard* pcDialog = Open();
    Deliver(6);
    Step();
    eng::TableView* pcTable = pcDialog->GetList()->GetTable();
    // Content exactly as high as the view means that one row takes a sixth of it; the scroll
    // distance below relies on this.
    EXPECT_FLOAT_EQ(pcTable->contentHeight(), pcTable->viewSize().height);
    EXPECT_FLOAT_EQ(pcTable->minContentOffset(), pcTable->maxContentOffset());

    pcDialog->GetList()->FetchingDone();
    Deliver(100);
    Step();
    pcTable = pcDialog->GetList()->GetTable();
    EXPECT_EQ(pcDialog->GetList()->GetRows().size(), 100u);
    EXPECT_NE(pcTable->cellAtIndex(0), nullptr) << "starts at the top";
    EXPECT_EQ(pcTable->cellAtIndex(7), nullptr);
    // At six rows to a view, 4.5 views are 27 rows. Indexes 27 to 32 are then showing, so index 0
    // has lost its cell and index 29 has one, ranked 30.
    pcTable->setContentOffset(pcTable->minContentOffset() + pcTable->viewSize().height * 4.5f);
    EXPECT_EQ(pcTable->cellAtIndex(0), nullptr);
    EXPECT_EQ(Texts(pcTable->cellAtIndex(29)).at(0), "30.");
    size_t nAlive = 0;
    // A row without a cell gives null, so this counts the live cells. The limit of 8 leaves two
    // spare beyond the six that fit, far below the 100 rows.
    for (size_t i = 0; i < 100; ++i) nAlive += pcTable->cellAtIndex(i) != nullptr;
    EXPECT_LE(nAlive, 8u);
}

TEST_F(LeaderboardTest, ASecondFetchReplacesTheFirstAndAtMostAHundredRowsAreKept)
{
    Deliver(3, "a");
    m_cScoreTable.ParseFetchLeaderboard();
    Deliver(2, "b");
    ASSERT_EQ(m_cCommon.m_vecLeaderboard.size(), 2u);
    EXPECT_EQ(m_cCommon.m_vecLeaderboard[0].m_strObjectId, "b0");
    EXPECT_EQ(m_cCommon.m_vecLeaderboard[1].m_strObjectId, "b1");
    Deliver(150);
    EXPECT_EQ(m_cCommon.m_vecLeaderboard.size(), 100u);
    EXPECT_EQ(m_cCommon.m_vecLeaderboard.back().m_strObjectId, "id99");
}

TEST_F(LeaderboardTest, DoneWithoutADialogOnlyKeepsTheEntries)
{
    Deliver(3);
    Step();
    EXPECT_EQ(m_cCommon.m_vecLeaderboard.size(), 3u);
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(LeaderboardTest, CloseAndBackKeyRemoveTheDialogAfterTheButtonsTouch)
{
    Open()->MCB_Close(nullptr);
    EXPECT_NE(Dialog(), nullptr);
    Step(2);
    EXPECT_EQ(Dialog(), nullptr);
    Open()->OnKeyBack();
    Step(2);
    EXPECT_EQ(Dialog(), nullptr);
    Deliver(2);  // a late answer finds no dialog
    Step();
}

// A failed fetch is asked again after 1, 2, 4 ... s, at most a minute apart, until one succeeds;
// each new request shows as the emptied entry list.
TEST_F(LeaderboardTest, FailedFetchesRetryWithACappedDoublingWait)
{
    auto SecondsUntilRetry = [this] {
        m_cCommon.m_vecLeaderboard.assign(1, {"x", "X", 1});
        m_cScoreTable.parseFetchRankingSetFail();
        for (int nFrame = 1; nFrame <= 61 * 60; ++nFrame) {
            Step();
            if (m_cCommon.m_vecLeaderboard.empty()) return nFrame / 60.0f;
        }
        return -1.0f;
    };
    const std::vector<float> expected = {1, 2, 4, 8, 16, 32, 60, 60};
    for (float fSeconds : expected) EXPECT_NEAR(SecondsUntilRetry(), fSeconds, 0.02f);
    Deliver(1);
    EXPECT_NEAR(SecondsUntilRetry(), 1.0f, 0.02f) << "a success starts the wait over";

    m_cScoreTable.parseFetchRankingSetFail();
    m_cScoreTable.ParseFetchLeaderboard();
    m_cCommon.m_vecLeaderboard.assign(1, {"x", "X", 1});
    Step(3 * 60);
    EXPECT_EQ(m_cCommon.m_vecLeaderboard.size(), 1u) << "a new request replaces the waiting retry";
}

TEST_F(LeaderboardTest, NamesDropWhatANameMayNotHoldAndOnlyOverlongOnesAreCut)
{
    const float fWidth = CPanelLeaderboardList::NAME_WIDTH;
    struct SCase {
        std::string m_strIn;
        std::string m_strOut;
    };
    const std::vector<SCase> cases = {
        {"Ann", "Ann"},
        {"A\tn\x1b[31mn\x7f\xc2\x85", "An[31mn"},
        {"\xff\xfe"
         "Bo",
         "Bo"},
        // right-to-left override, isolate, zero-width space, byte-order mark, line separator
        {"\u202Eevil\u2066x\u2069\u200By\uFEFFz\u2028!", "evilxyz!"},
        {"", "<name>"},
        {"   \u3000 ", "<name>"},
        {"\u200B\u202E", "<name>"},
        {" Jo ", " Jo "},
    };
    for (const SCase& c : cases) EXPECT_EQ(CPanelLeaderboardList::CleanPlayerName(c.m_strIn, fWidth), c.m_strOut);

    // The longest names the game itself makes or allows stay whole; their row shrinks to fit.
    const std::string strWide(16, 'W');
    EXPECT_EQ(CPanelLeaderboardList::CleanPlayerName(strWide, fWidth), strWide);
    EXPECT_EQ(CPanelLeaderboardList::CleanPlayerName("Guest_084414C2F1", fWidth), "Guest_084414C2F1");
    m_cScoreTable.parseGameScoreSetObjectId("");
    CPopUpDialogLeaderboard* pcDialog = Open();
    m_cScoreTable.parseFetchRankingSetBegin();
    m_cScoreTable.parseFetchRankingSetData("a", strWide.c_str(), 5);
    m_cScoreTable.parseFetchRankingSetDone();
    Step();
    eng::Node* pcCell = pcDialog->GetList()->GetTable()->cellAtIndex(0);
    ASSERT_NE(pcCell, nullptr);
    EXPECT_EQ(Texts(pcCell).at(1), strWide);
    for (eng::Node* pcChild : pcCell->childByTag(CPanelLeaderboardList::CELL_CONTENT_TAG)->children()) {
        if (auto* pcLabel = dynamic_cast<eng::Label*>(pcChild)) {
            EXPECT_LE(pcLabel->contentSize().width, fWidth);
        }
    }

    // Longer names from a server are cut, however long they are.
    for (size_t nLength : {size_t(17), size_t(10000), size_t(1) << 20}) {
        const std::string strCut = CPanelLeaderboardList::CleanPlayerName(std::string(nLength, 'W'), fWidth);
        EXPECT_LT(eng::utf8Length(strCut), 17u);
        EXPECT_EQ(strCut.substr(strCut.size() - 3), "\xE2\x80\xA6");
        eng::Label* pcLabel = CCustomUI::CreateLabel(CCustomUI::getInstance()->m_fontListName, strCut);
        EXPECT_LE(pcLabel->contentSize().width, fWidth);
    }
    EXPECT_EQ(CPanelLeaderboardList::CleanPlayerName(std::string(17, 'i'), fWidth), std::string(17, 'i'))
        << "a long name that fits is not cut";
}

// A host that never answers: after the time-out the list says so and can ask again; a fetch that
// succeeds later still fills the list.
TEST_F(LeaderboardTest, AnAnsweredEmptyTableSaysSoWithoutAButton)
{
    CPopUpDialogLeaderboard* pcDialog = Open();
    Deliver(0);
    Step();
    CPanelLeaderboardList* pcList = pcDialog->GetList();
    EXPECT_EQ(pcList->GetWaitingBackground(), nullptr);
    EXPECT_EQ(pcList->GetTable(), nullptr);
    ASSERT_NE(pcList->GetNotice(), nullptr);
    std::vector<std::string> vecTexts;
    int nButtons = 0;
    std::function<void(eng::Node*)> Walk = [&](eng::Node* pcNode) {
        if (auto* pcLabel = dynamic_cast<eng::Label*>(pcNode))
            vecTexts.push_back(pcLabel->string());
        nButtons += dynamic_cast<CMenuItemSpriteBounce*>(pcNode) != nullptr;
        for (eng::Node* pcChild : pcNode->children())
            Walk(pcChild);
    };
    Walk(pcList->GetNotice());
    EXPECT_EQ(vecTexts, (std::vector<std::string>{"No scores yet \u2014\nbe the first!"}));
    EXPECT_EQ(nButtons, 0);
    Step(static_cast<int>(CPanelLeaderboardList::WAIT_TIMEOUT * 60.0f) + 5);
    vecTexts.clear();
    Walk(pcList->GetNotice());
    EXPECT_EQ(vecTexts, (std::vector<std::string>{"No scores yet \u2014\nbe the first!"}))
        << "no time-out notice follows an answer";
}

TEST_F(LeaderboardTest, AFetchWithoutAnAnswerEndsInANoticeWithTryAgain)
{
    CPopUpDialogLeaderboard* pcDialog = Open();
    CPanelLeaderboardList* pcList = pcDialog->GetList();
    const int nFrames = static_cast<int>(CPanelLeaderboardList::WAIT_TIMEOUT * 60.0f);
    Step(nFrames - 5);
    EXPECT_NE(pcList->GetWaitingBackground(), nullptr);
    EXPECT_EQ(pcList->GetNotice(), nullptr);
    Step(10);
    EXPECT_EQ(pcList->GetWaitingBackground(), nullptr);
    ASSERT_NE(pcList->GetNotice(), nullptr);
    std::vector<std::string> vecTexts;
    eng::Node* pcButton = nullptr;
    std::function<void(eng::Node*)> Walk = [&](eng::Node* pcNode) {
        if (auto* pcLabel = dynamic_cast<eng::Label*>(pcNode))
            vecTexts.push_back(pcLabel->string());
        if (auto* pcItem = dynamic_cast<CMenuItemSpriteBounce*>(pcNode))
            pcButton = pcItem;
        for (eng::Node* pcChild : pcNode->children())
            Walk(pcChild);
    };
    Walk(pcList->GetNotice());
    EXPECT_EQ(vecTexts,
              (std::vector<std::string>{"Can't reach the leaderboard \u2014 check your connection", "Try again"}));
    ASSERT_NE(pcButton, nullptr);

    m_cCommon.m_vecLeaderboard.assign(1, {"x", "X", 1});
    static_cast<CMenuItemSpriteBounce*>(pcButton)->activate();
    Step();
    EXPECT_NE(pcList->GetWaitingBackground(), nullptr);
    EXPECT_EQ(pcList->GetNotice(), nullptr);
    EXPECT_TRUE(m_cCommon.m_vecLeaderboard.empty()) << "asked again";

    Step(nFrames + 5);
    ASSERT_NE(pcList->GetNotice(), nullptr);
    Deliver(3);
    Step();
    EXPECT_EQ(pcList->GetNotice(), nullptr);
    ASSERT_NE(pcList->GetTable(), nullptr);
    EXPECT_EQ(pcList->GetRows().size(), 3u);
}

}  // namespace

namespace {

// Which table the dialog shows, which one its list fetched, and which row is the player's.
TEST_F(LeaderboardTest, TheSwitchShowsTodaysTableWithItsOwnRowAndBackAllTime)
{
    const int nToday = CDailyChallenge::ParseDay("2027-01-01");
    CDailyChallenge::PinToday(nToday);
    m_cScoreTable.parseGameScoreSetObjectId("id0");
    m_cCommon.Daily().Count(nToday, 3);
    m_cScoreTable.parseDailyScoreSetObjectId("id2");
    m_cScoreTable.SetLeaderboardDay(nToday);  // left over from the last opening: each opening starts all time

    CPopUpDialogLeaderboard* pcDialog = Open();
    EXPECT_FALSE(pcDialog->IsShowingToday());
    EXPECT_EQ(m_cScoreTable.GetLeaderboardDay(), CDailyChallenge::NO_DAY);
    for (bool bToday : {true, false}) {
        (bToday ? pcDialog->MCB_ShowToday(nullptr) : pcDialog->MCB_ShowAllTime(nullptr));
        EXPECT_EQ(pcDialog->IsShowingToday(), bToday);
        EXPECT_EQ(m_cScoreTable.GetLeaderboardDay(), bToday ? nToday : CDailyChallenge::NO_DAY);
        CPanelLeaderboardList* pcList = pcDialog->GetList();
        EXPECT_TRUE(pcList->IsFetching()) << "a switch fetches the other table anew";
        Deliver(3);
        Step();
        ASSERT_NE(pcList->GetTable(), nullptr);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(Count<eng::NineSlice>(pcList->GetTable()->cellAtIndex(i)), i == (bToday ? 2u : 0u)) << i;
    }
    CDailyChallenge::PinToday(CDailyChallenge::NO_DAY);
}

}  // namespace
