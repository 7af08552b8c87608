// The spot catalogue: reading spot.plist, look-ups, and refusing a catalogue that cannot fill a board.

#include "ModelFixture.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "game/model/ReplayVerifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SpotDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::setLogSink([this](const std::string& line) { m_vecLines.push_back(line); });
    }
    void TearDown() override { eng::setLogSink(nullptr); }
    std::vector<std::string> m_vecLines;
};

TEST_F(SpotDataTest, ReadsTheShippedCatalogue)
{
    eng::context().files().setResourceRoot(WP_ASSET_DIR);
    CSpotData* pData = CSpotData::getInstance();
    ASSERT_TRUE(pData->init());
    EXPECT_TRUE(pData->IsPlayable());
    EXPECT_GT(pData->GetEntryCount(ESPOT_TYPE_REGULAR), 0);
    EXPECT_GT(pData->GetEntryCount(ESPOT_TYPE_IRREGULAR), 0);
    // The replay verifier draws boards from the counts the build read from the same file.
    EXPECT_EQ(pData->GetEntryCount(ESPOT_TYPE_REGULAR), CReplayVerifier::ShippedEntryCounts()[ESPOT_TYPE_REGULAR]);
    EXPECT_EQ(pData->GetEntryCount(ESPOT_TYPE_IRREGULAR), CReplayVerifier::ShippedEntryCounts()[ESPOT_TYPE_IRREGULAR]);
    for (int eType = 0; eType < 2; ++eType) {
        for (int i = 0; i < pData->GetEntryCount(eType); ++i) {
            const std::string strFile = pData->GetTextureName(eType, i);
            EXPECT_FALSE(eng::context().files().fullPathFor(strFile).empty()) << strFile;
        }
    }
    EXPECT_TRUE(m_vecLines.empty());
}

TEST_F(SpotDataTest, LooksUpEntries)
{
    CSpotData* pData = CSpotData::getInstance();
    ASSERT_TRUE(pData->initWithDictionary(MakeCatalogue(20, 5)));
    EXPECT_EQ(pData->GetEntryCount(0), 20);
    EXPECT_EQ(pData->GetEntryCount(1), 5);
    // An unknown type is answered with a count of 0 or an empty name, not an error.
    EXPECT_EQ(pData->GetEntryCount(7), 0);
    EXPECT_EQ(pData->GetTextureName(1, 3), "irregular3.png");
    EXPECT_EQ(pData->GetTextureName(5, 0), "");
    eng::ValueList list;
    EXPECT_TRUE(pData->GetValueVector(0, list));
    EXPECT_EQ(list.size(), 20u);
    // A marker entry is put in first to show that a failed look-up leaves the caller's list as it
    // was.
    list = {eng::Value(1)};
    EXPECT_FALSE(pData->GetValueVector(4, list));
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(SpotDataTest, RefusesACatalogueThatCannotFillABoard)
{
    struct SCase {
        int nRegular;
        int nIrregular;
        const char* pszLine;
    };
    // A count of -1 makes MakeCatalogue leave the key out, while 0 gives an empty list; both are
    // refused with the same wording. A board needs 24 pictures because the largest has 6 x 4
    // cells, so 12 + 11 falls one short.
    const SCase kCases[] = {
        {-1, 30, "Spot catalogue refused: no \"regular\" pictures"},
        {30, 0, "Spot catalogue refused: no \"irregular\" pictures"},
        {12, 11, "Spot catalogue refused: 23 pictures, a board needs 24"},
    };
    for (const SCase& c : kCases) {
        m_vecLines.clear();
        CSpotData* pData = CSpotData::getInstance();
        EXPECT_FALSE(pData->initWithDictionary(MakeCatalogue(c.nRegular, c.nIrregular)));
        EXPECT_FALSE(pData->IsPlayable());
        // A refused catalogue keeps nothing, not even the 30 regular pictures of the second case.
        EXPECT_EQ(pData->GetEntryCount(0), 0);
        EXPECT_EQ(m_vecLines, std::vector<std::string>{c.pszLine});
    }
    // Exactly 24 pictures are accepted, and the earlier refusals do not stop a later load.
    EXPECT_TRUE(CSpotData::getInstance()->initWithDictionary(MakeCatalogue(12, 12)));
}

TEST_F(SpotDataTest, ARefusedCatalogueGeneratesNoBoard)
{
    ModelFixture fixture(3, 0);
    // Building the fixture already logged the refusal, so the lines are cleared to leave only what
    // Generate adds.
    m_vecLines.clear();
    fixture.Generate(7, 25, 1);
    EXPECT_EQ(m_vecLines, std::vector<std::string>{"No board generated: the spot catalogue cannot fill a board"});
    EXPECT_EQ(fixture.m_model.GetSpot(0, 0)->m_eSpotType, 255);
    EXPECT_EQ(fixture.m_model.m_nLinkCount, 0) << "an empty board";
    EXPECT_EQ(fixture.m_model.m_nGridColumns, 0);
}

// The smallest catalogue the check lets through still fills the largest board.
TEST_F(SpotDataTest, TheSmallestAcceptedCatalogueFillsEveryBoard)
{
    ModelFixture fixture(23, 1);
    for (long nSeed = 1; nSeed <= 200; ++nSeed) {
        fixture.Generate(6, 19, nSeed);
        // Cells are filled row by row, so (5,3) is the last one, and a picture there means the
        // fill reached the end.
        ASSERT_NE(fixture.m_model.GetSpot(5, 3)->m_eSpotType, 255);
    }
}

}  // namespace
