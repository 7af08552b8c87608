/*
 * Checks how marked cells of a game grid are read back as ordered runs, and how text arguments
 * become autoplay settings. The fixture fills a model with empty cells and link slots, Mark writes
 * link numbers into it, and the static finders of CBoardProbe then search that model, so marking
 * has to come first. The settings test needs no model and runs without the fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "desktop/AutoplayBot.h"
#include "desktop/BoardProbe.h"
#include "game/TrackUserData.h"

namespace {

// A model whose 4 x 6 grid carries the given link numbers (row 0 first) on a board of the given size.
class LinkRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The storage gets the full grid size, while the column and row counts set at the end say
        // how much of it is the board. A test can therefore shrink the board and still mark cells
        // beyond it.
        m_model.m_vecSpotTouchEntities.assign(CTrackUserData::GRID_ROWS, {});
        for (auto& vecRow : m_model.m_vecSpotTouchEntities)
            for (int x = 0; x < CTrackUserData::GRID_COLUMNS; ++x)
                vecRow.push_back(new SSpotTouchEntity());
        for (int i = 0; i < CTrackUserData::LINK_SLOTS; ++i)
            m_model.m_vecLinkEntities.push_back(new SLinkEntity());
        m_model.m_nGridColumns = 6;
        m_model.m_nGridRows = 4;
    }

    // Each point is a column and a row, counted from 0. Marking a cell again replaces its number,
    // so a cell belongs to one link at most.
    void Mark(int nLink, std::initializer_list<SIntPoint> cells)
    {
        for (SIntPoint cell : cells)
            m_model.GetSpot(cell.x, cell.y)->m_nLinkNumber = nLink;
    }

    CTrackUserData m_model;
};

TEST_F(LinkRunTest, RunsComeOutFromOneEndToTheOther)
{
    Mark(1, {{3, 0}, {1, 0}, {2, 0}});  // a row, scanned out of order
    Mark(2, {{5, 3}, {4, 2}, {3, 1}});  // a diagonal
    Mark(3, {{0, 3}, {0, 2}});          // a column of two

    const std::vector<SIntPoint> vecRun1 = CBoardProbe::FindLinkRun(m_model, 1);
    ASSERT_EQ(vecRun1.size(), 3u);
    EXPECT_EQ(vecRun1[1], (SIntPoint{2, 0}));
    // A run may start at either end, so only the distance is checked: the ends at columns 1 and 3
    // lie 2 apart either way round. The middle cell is the same in both directions.
    EXPECT_EQ(std::abs(vecRun1.front().x - vecRun1.back().x), 2);

    const std::vector<SIntPoint> vecRun2 = CBoardProbe::FindLinkRun(m_model, 2);
    ASSERT_EQ(vecRun2.size(), 3u);
    EXPECT_EQ(vecRun2[1], (SIntPoint{4, 2}));

    EXPECT_EQ(CBoardProbe::FindLinkRun(m_model, 3).size(), 2u);
    EXPECT_TRUE(CBoardProbe::FindLinkRun(m_model, 4).empty());
}

TEST_F(LinkRunTest, CellsOutsideTheBoardAndSolvedLinksAreIgnored)
{
    // Only columns 0 and 1 of rows 0 and 1 count from here on. The diagonal of link 1 fits, while
    // the cells of link 2 at columns 4 and 5 lie outside although their numbers are still stored.
    m_model.m_nGridColumns = 2;
    m_model.m_nGridRows = 2;
    Mark(1, {{0, 0}, {1, 1}});
    Mark(2, {{4, 3}, {5, 3}});  // left over from a larger board
    m_model.m_nLinkCount = 2;
    m_model.GetLink(1)->m_bSolved = true;

    EXPECT_EQ(CBoardProbe::FindLinkRun(m_model, 1).size(), 2u);
    EXPECT_TRUE(CBoardProbe::FindLinkRun(m_model, 2).empty());
    EXPECT_EQ(CBoardProbe::FindUnsolvedLinks(m_model), std::vector<int>{1});
}

TEST(AutoplaySettings, ReadsItsArgumentsAndRefusesBadValues)
{
    SAutoplaySettings settings;
    std::string strError;
    // The unknown --other has to be passed over without an error.
    ASSERT_TRUE(CAutoplayBot::ParseSettings({"--other", "--autoplay-error", "0.25", "--autoplay-games", "200",
                                             "--autoplay-pace", "3"},
                                            settings, strError));
    EXPECT_DOUBLE_EQ(settings.m_fErrorRate, 0.25);
    EXPECT_EQ(settings.m_nGames, 200);
    EXPECT_DOUBLE_EQ(settings.m_fPace, 3.0);

    // A missing value, an error rate above 1, no games at all, a fraction of a game, a word for a
    // number and a pace of zero.
    const std::vector<std::vector<std::string>> vecBad = {
        {"--autoplay-error"}, {"--autoplay-error", "1.5"}, {"--autoplay-games", "0"},
        {"--autoplay-games", "2.5"}, {"--autoplay-pace", "fast"}, {"--autoplay-pace", "0"}};
    for (const auto& vecArgs : vecBad) {
        SAutoplaySettings bad;
        EXPECT_FALSE(CAutoplayBot::ParseSettings(vecArgs, bad, strError)) << vecArgs[0];
        EXPECT_FALSE(strError.empty());
    }
}

}  // namespace
