// Question generator: board shapes per difficulty step, the invariants of every generated board
// over many seeds, reproducibility from a seed, the order of the random draws and how few draws a
// board takes.

#include "ModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {

// nStep and nQuestion are the input to Generate, and the rest is what the board must show.
// Question 8 at step 2, for example, must give level 2 and a 3 x 4 area with two links of two or
// three spots and no decoys.
struct SRowCase {
    int nStep;
    int nQuestion;
    int nLevel;
    int nLinks;
    int nMinSpots;
    int nMaxSpots;
    int nColumns;
    int nRows;
    bool bDecoys;
};

// The difficulty table written out for every step and every question count modulo 3.
const SRowCase kRows[] = {
    {0, 1, 1, 1, 2, 2, 2, 2, false}, {0, 2, 1, 1, 2, 2, 2, 3, false}, {0, 3, 1, 1, 2, 2, 3, 2, false},
    {1, 4, 1, 1, 2, 2, 2, 2, false}, {1, 5, 1, 1, 2, 2, 2, 3, false}, {1, 6, 1, 1, 2, 2, 3, 2, false},
    {2, 7, 2, 2, 2, 3, 3, 3, false}, {2, 8, 2, 2, 2, 3, 3, 4, false}, {2, 9, 2, 2, 2, 3, 4, 3, false},
    {3, 10, 3, 2, 2, 4, 4, 4, true}, {3, 11, 3, 2, 2, 4, 4, 4, true},
    {4, 13, 4, 3, 2, 4, 5, 4, false}, {5, 16, 5, 3, 2, 4, 5, 4, true},
    {6, 19, 6, 4, 2, 4, 6, 4, true},  {7, 22, 7, 4, 3, 4, 6, 4, true}, {12, 40, 7, 4, 3, 4, 6, 4, true},
};

// Packs a picture into one number for use in sets and maps: type 1, index 7 becomes 1007. Keys
// stay distinct as long as an index is below 1000; an empty cell, type 255 and index 0, gives
// 255000 and matches no picture.
int Key(int eType, int nIndex)
{
    return eType * 1000 + nIndex;
}

int CellKey(const SSpotTouchEntity& spot)
{
    return Key(spot.m_eSpotType, spot.m_nSpotIndex);
}

// Every property a generated board must have; returns a description of the first broken one.
std::string CheckBoard(const CTrackUserData& model, const SRowCase& row)
{
    std::ostringstream err;
    // The shape is checked first because the loops below take their bounds from the row, not from
    // the model.
    if (model.m_nDifficultyLevel != row.nLevel || model.m_nLinkCount != row.nLinks ||
        model.m_nGridColumns != row.nColumns || model.m_nGridRows != row.nRows) {
        err << "shape: level " << model.m_nDifficultyLevel << " links " << model.m_nLinkCount << " size "
            << model.m_nGridColumns << "x" << model.m_nGridRows;
        return err.str();
    }
    // Walks the whole stored grid, not just the active area, so a picture left over from a larger
    // board shows up as an error.
    for (int y = 0; y < CTrackUserData::GRID_ROWS; ++y) {
        for (int x = 0; x < CTrackUserData::GRID_COLUMNS; ++x) {
            const SSpotTouchEntity& spot = *model.GetSpot(x, y);
            const bool bActive = x < row.nColumns && y < row.nRows;
            const bool bHasPicture = spot.m_eSpotType != 255;
            if (bActive != bHasPicture) {
                err << "cell " << x << "," << y << (bActive ? " empty" : " outside the area has a picture");
                return err.str();
            }
            // Index 42 is the first one outside the default fixture catalogue. Link number 0 means
            // the cell belongs to no link; otherwise it is the link index plus one.
            if (bHasPicture && (spot.m_eSpotType > 1 || spot.m_nSpotIndex < 0 || spot.m_nSpotIndex >= 42 ||
                                spot.m_bClaimed || spot.m_nLinkNumber < 0 || spot.m_nLinkNumber > row.nLinks)) {
                err << "cell " << x << "," << y << " holds a bad record";
                return err.str();
            }
        }
    }

    std::map<int, int> mapLinkOfKey;  // picture key -> link that shows it
    std::set<int> setEndKeys;
    for (int j = 0; j < row.nLinks; ++j) {
        const SLinkEntity& link = *model.GetLink(j);
        const int n = link.m_nSpotCount;
        if (n < row.nMinSpots || n > row.nMaxSpots || link.m_bSolved) {
            err << "link " << j << " has " << n << " spots";
            return err.str();
        }
        // Unused slots must be back at 255 and 0. The tests generate many boards on one model, so
        // a four-spot link could otherwise leave pictures behind in a later two-spot one.
        for (int k = n; k < 4; ++k) {
            if (link.m_eSpotTypes[k] != 255 || link.m_nSpotIndices[k] != 0) {
                err << "link " << j << " slot " << k << " not cleared";
                return err.str();
            }
        }
        for (int k = 0; k < n; ++k) {
            const int nKey = Key(link.m_eSpotTypes[k], link.m_nSpotIndices[k]);
            auto it = mapLinkOfKey.find(nKey);
            // A picture repeated inside the same link is accepted, since a new picture is only
            // compared with those of links already placed. Two different links may not share one.
            if (it != mapLinkOfKey.end() && it->second != j) {
                err << "links " << it->second << " and " << j << " share a picture";
                return err.str();
            }
            mapLinkOfKey[nKey] = j;
        }
        // Only the first and last picture of a link may be repeated by a decoy; in a link of two
        // spots that is both of them.
        setEndKeys.insert(Key(link.m_eSpotTypes[0], link.m_nSpotIndices[0]));
        setEndKeys.insert(Key(link.m_eSpotTypes[n - 1], link.m_nSpotIndices[n - 1]));

        // The cells of link j are exactly one straight run carrying its pictures in order.
        std::vector<SIntPoint> vecCells;
        for (int y = 0; y < row.nRows; ++y) {
            for (int x = 0; x < row.nColumns; ++x) {
                if (model.GetSpot(x, y)->m_nLinkNumber == j + 1) {
                    vecCells.push_back({x, y});
                }
            }
        }
        // The count and the run search work together. With exactly n cells numbered j + 1, a
        // matching run of n such cells must be all of them, so no stray cell can carry the number.
        if (static_cast<int>(vecCells.size()) != n) {
            err << "link " << j << " covers " << vecCells.size() << " cells, not " << n;
            return err.str();
        }
        bool bRun = false;
        // Each cell of the link is tried as the start in all eight directions, because a run may
        // point any way. A link laid from (2,2) to (0,0) is found from (2,2) with dx = -1 and dy =
        // -1.
        for (const SIntPoint& start : vecCells) {
            for (int dx = -1; dx <= 1 && !bRun; ++dx) {
                for (int dy = -1; dy <= 1 && !bRun; ++dy) {
                    if (dx == 0 && dy == 0) {
                        continue;
                    }
                    bool bMatch = true;
                    for (int k = 0; k < n && bMatch; ++k) {
                        const int x = start.x + k * dx;
                        const int y = start.y + k * dy;
                        // The bounds come first so that GetSpot is not called for a cell outside
                        // the area.
                        bMatch = x >= 0 && y >= 0 && x < row.nColumns && y < row.nRows &&
                                 model.GetSpot(x, y)->m_nLinkNumber == j + 1 &&
                                 CellKey(*model.GetSpot(x, y)) == Key(link.m_eSpotTypes[k], link.m_nSpotIndices[k]);
                    }
                    bRun = bMatch;
                }
            }
        }
        if (!bRun) {
            err << "link " << j << " is no straight run of its pictures";
            return err.str();
        }
    }

    // Cells outside every link: fillers with pictures of their own, or decoys repeating a link end.
    int nDecoys = 0;
    std::set<int> setFillerKeys;
    for (int y = 0; y < row.nRows; ++y) {
        for (int x = 0; x < row.nColumns; ++x) {
            const SSpotTouchEntity& spot = *model.GetSpot(x, y);
            if (spot.m_nLinkNumber != 0) {
                continue;
            }
            const int nKey = CellKey(spot);
            // A cell without a link number whose picture belongs to a link counts as a decoy; any
            // other is a filler, and its picture may appear only once among the fillers.
            if (mapLinkOfKey.count(nKey)) {
                ++nDecoys;
                if (!setEndKeys.count(nKey)) {
                    err << "decoy " << x << "," << y << " repeats no link end";
                    return err.str();
                }
            } else if (!setFillerKeys.insert(nKey).second) {
                err << "filler " << x << "," << y << " repeats a picture";
                return err.str();
            }
        }
    }
    // At most three decoys are placed however many were drawn, and none on rows without them.
    if (nDecoys > (row.bDecoys ? 3 : 0)) {
        err << nDecoys << " decoys";
        return err.str();
    }
    return {};
}

// lrand48's state after srand48(seed), and how many draws lead from it to the current state.
uint64_t SeedState(long nSeed)
{
    // srand48 puts the low 32 bits of the seed above a fixed 16-bit tail, so seed 1 gives 0x1330E.
    return (static_cast<uint64_t>(static_cast<uint32_t>(nSeed)) << 16) | 0x330Eu;
}

// Reads the 48-bit state of lrand48 without moving it. seed48 is the call that hands out the old
// state, but it also sets a new one, so a probe goes in first and the old state is put back after.
uint64_t CurrentState()
{
    unsigned short nProbe[3] = {0, 0, 0};
    unsigned short* pOld = seed48(nProbe);
    // Copied out at once, because pOld points into a buffer owned by the library that the next
    // seed48 call overwrites.
    unsigned short nState[3] = {pOld[0], pOld[1], pOld[2]};
    seed48(nState);
    return static_cast<uint64_t>(nState[0]) | static_cast<uint64_t>(nState[1]) << 16 |
           static_cast<uint64_t>(nState[2]) << 32;
}

// Steps the generator's own recurrence from uFrom until it meets uTo. The test comes before the
// step, so equal states give 0, and -1 means uTo was not met within nLimit draws.
long DrawsBetween(uint64_t uFrom, uint64_t uTo, long nLimit)
{
    uint64_t uState = uFrom;
    for (long n = 0; n <= nLimit; ++n) {
        if (uState == uTo) {
            return n;
        }
        // The product may overflow 64 bits, which does no harm: unsigned arithmetic wraps modulo
        // 2^64, and the mask keeps only the low 48 bits.
        uState = (uState * 0x5DEECE66Dull + 0xB) & 0xFFFFFFFFFFFFull;
    }
    return -1;
}

class GeneratorTest : public ::testing::Test {
protected:
    ModelFixture m_fixture;
    CTrackUserData& m_model = m_fixture.m_model;
};

TEST_F(GeneratorTest, EveryRowKeepsTheBoardInvariantsOverManySeeds)
{
    for (const SRowCase& row : kRows) {
        for (long nSeed = 1; nSeed <= 2500; ++nSeed) {
            // The same model is used for all 40,000 boards, so each one must also clear what the
            // one before left. Adding the step gives different steps different seeds: seed 1
            // becomes 7921 at step 2.
            m_fixture.Generate(row.nStep, row.nQuestion, nSeed * 7919 + row.nStep);
            const std::string strError = CheckBoard(m_model, row);
            ASSERT_EQ(strError, "") << "step " << row.nStep << " question " << row.nQuestion << " seed " << nSeed;
        }
    }
}

TEST_F(GeneratorTest, DecoysAppearOnTheRowsThatHaveThem)
{
    int nBoardsWithDecoys = 0;
    for (long nSeed = 1; nSeed <= 200; ++nSeed) {
        m_fixture.Generate(6, 19, nSeed);
        std::set<int> setLinkKeys;
        for (int j = 0; j < m_model.m_nLinkCount; ++j) {
            for (int k = 0; k < m_model.GetLink(j)->m_nSpotCount; ++k) {
                setLinkKeys.insert(Key(m_model.GetLink(j)->m_eSpotTypes[k], m_model.GetLink(j)->m_nSpotIndices[k]));
            }
        }
        bool bDecoy = false;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                // Fillers avoid the pictures of the links, so a link picture on a cell with link
                // number 0 can only be a decoy.
                bDecoy = bDecoy || (m_model.GetSpot(x, y)->m_nLinkNumber == 0 &&
                                    setLinkKeys.count(CellKey(*m_model.GetSpot(x, y))));
            }
        }
        nBoardsWithDecoys += bDecoy;
    }
    // Four links each offer two chances of one half: nearly every board has a decoy.
    EXPECT_GT(nBoardsWithDecoys, 180);
}

TEST_F(GeneratorTest, ASeedReproducesItsBoard)
{
    auto snapshot = [this]() {
        std::vector<int> vec;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                const SSpotTouchEntity& spot = *m_model.GetSpot(x, y);
                vec.insert(vec.end(), {spot.m_eSpotType, spot.m_nSpotIndex, spot.m_nLinkNumber});
            }
        }
        return vec;
    };
    m_fixture.Generate(7, 25, 4242);
    const std::vector<int> vecFirst = snapshot();
    // A different board in between shows that the seed matters and that the repeat owes nothing to
    // what the model still held.
    m_fixture.Generate(7, 25, 4243);
    EXPECT_NE(snapshot(), vecFirst);
    m_fixture.Generate(7, 25, 4242);
    EXPECT_EQ(snapshot(), vecFirst);
}

// The whole generator written out once more, step by step in the order of its draws, as a reference
// for every row: start cell x before y, direction dx before dy, decoys y before x and the third
// decoy placed first.
struct SReferenceBoard {
    // Indexed by y first, then x.
    int nCells[4][6][3];  // type, index, link number
};

SReferenceBoard ReferenceBoard(const SRowCase& row, long nSeed)
{
    srand48(nSeed);
    // Each call takes exactly one draw, even below(1), whose result is always 0. A row with equal
    // minimum and maximum still spends that draw on the link length.
    auto below = [](int n) { return static_cast<int>(lrand48() % n); };
    SReferenceBoard board;
    for (auto& cellRow : board.nCells) {
        for (auto& cell : cellRow) {
            cell[0] = 255;
            cell[1] = 0;
            cell[2] = 0;
        }
    }
    // Holds the pictures of placed links and, later, of fillers. An attempt that fails to fit adds
    // nothing, so its pictures can be drawn again.
    std::set<int> setKeys;
    auto drawPicture = [&](int& eType, int& nIndex) {
        do {
            eType = below(2);
            nIndex = below(42);
        } while (setKeys.count(Key(eType, nIndex)));
    };
    std::vector<std::array<int, 2>> vecDecoys;
    for (int j = 0; j < row.nLinks; ++j) {
        // A run that leaves the area or meets a taken cell starts over from the length, with new
        // pictures as well. Retrying only the position would use other draws and give another
        // board.
        for (;;) {
            const int n = row.nMinSpots + below(row.nMaxSpots - row.nMinSpots + 1);
            std::vector<std::array<int, 2>> vecPictures(n);
            for (auto& picture : vecPictures) {
                drawPicture(picture[0], picture[1]);
            }
            const int x = below(row.nColumns);
            const int y = below(row.nRows);
            int dx = 0, dy = 0;
            do {
                dx = below(3) - 1;
                dy = below(3) - 1;
            } while (dx == 0 && dy == 0);
            // Checking the last cell is enough, since the start lies inside and the run is
            // straight. With six columns, n = 4, x = 3 and dx = 1 end at column 6, so the attempt
            // is dropped.
            const int nLastX = x + (n - 1) * dx;
            const int nLastY = y + (n - 1) * dy;
            if (nLastX < 0 || nLastX >= row.nColumns || nLastY < 0 || nLastY >= row.nRows) {
                continue;
            }
            bool bFree = true;
            for (int k = 0; k < n; ++k) {
                bFree = bFree && board.nCells[y + k * dy][x + k * dx][0] == 255;
            }
            if (!bFree) {
                continue;
            }
            for (int k = 0; k < n; ++k) {
                int* pCell = board.nCells[y + k * dy][x + k * dx];
                pCell[0] = vecPictures[k][0];
                pCell[1] = vecPictures[k][1];
                pCell[2] = j + 1;
                setKeys.insert(Key(vecPictures[k][0], vecPictures[k][1]));
            }
            // The two draws are made for each placed link, first picture before last, whatever
            // they come to. Rows without decoys make neither, which shifts every later draw.
            if (row.bDecoys) {
                if (below(2) == 1) {
                    vecDecoys.push_back(vecPictures.front());
                }
                if (below(2) == 1) {
                    vecDecoys.push_back(vecPictures.back());
                }
            }
            break;
        }
    }
    // k drops only when a cell was free, and it drops before it is used as an index. With five
    // decoys drawn, k starts at 3 and places entries 2, 1 and 0; entries 3 and 4 are left out.
    // Rows with decoys keep at least eight cells free of links, so the search has somewhere to
    // end.
    for (int k = std::min<int>(vecDecoys.size(), 3); k > 0;) {
        const int y = below(row.nRows);
        const int x = below(row.nColumns);
        if (board.nCells[y][x][0] == 255) {
            --k;
            board.nCells[y][x][0] = vecDecoys[k][0];
            board.nCells[y][x][1] = vecDecoys[k][1];
        }
    }
    // Fillers go in row by row, and each joins setKeys, so no filler repeats another filler or a
    // link picture.
    for (int y = 0; y < row.nRows; ++y) {
        for (int x = 0; x < row.nColumns; ++x) {
            int* pCell = board.nCells[y][x];
            if (pCell[0] == 255) {
                drawPicture(pCell[0], pCell[1]);
                setKeys.insert(Key(pCell[0], pCell[1]));
            }
        }
    }
    return board;
}

TEST_F(GeneratorTest, EveryRowFollowsTheDrawOrder)
{
    for (const SRowCase& row : kRows) {
        for (long nSeed = 1; nSeed <= 300; ++nSeed) {
            const SReferenceBoard expected = ReferenceBoard(row, nSeed);
            // Taken before Generate, which seeds the sequence again and would overwrite it.
            const uint64_t uExpectedState = CurrentState();
            m_fixture.Generate(row.nStep, row.nQuestion, nSeed);
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 6; ++x) {
                    const SSpotTouchEntity& spot = *m_model.GetSpot(x, y);
                    ASSERT_EQ((std::array<int, 3>{spot.m_eSpotType, spot.m_nSpotIndex, spot.m_nLinkNumber}),
                              (std::array<int, 3>{expected.nCells[y][x][0], expected.nCells[y][x][1],
                                                  expected.nCells[y][x][2]}))
                        << "step " << row.nStep << " seed " << nSeed << " cell " << x << "," << y;
                }
            }
            // Equal states mean both sides took the same number of draws. An extra draw after the
            // last cell would leave the board the same and be noticed only here.
            ASSERT_EQ(CurrentState(), uExpectedState) << "step " << row.nStep << " seed " << nSeed;
        }
    }
}

// The retries are not capped (a seed must give its board), so show that they end fast: count the
// draws of every board by walking lrand48's sequence from the seed to the state generation left.
TEST_F(GeneratorTest, GenerationEndsWithinTenThousandDraws)
{
    // Ten times the bound checked below, so a board that goes over it is normally still counted
    // and its real figure reported.
    constexpr long kLimit = 100000;
    for (const SRowCase& row : kRows) {
        long nMost = 0;
        for (long nSeed = 1; nSeed <= 1000; ++nSeed) {
            m_fixture.Generate(row.nStep, row.nQuestion, nSeed);
            const long nDraws = DrawsBetween(SeedState(nSeed), CurrentState(), kLimit);
            ASSERT_GE(nDraws, 0) << "step " << row.nStep << " seed " << nSeed << " took over " << kLimit << " draws";
            nMost = std::max(nMost, nDraws);
        }
        // 20,000 seeds need at most 6,601 draws on the last row and 1,651 on the one before.
        EXPECT_LT(nMost, 10000) << "step " << row.nStep;
    }
}

// Why the uncapped retries end: on every row of the table, whatever runs the earlier links of a
// board took, a free straight run of the minimum length is left for the next link.
TEST(GeneratorBoundTest, EveryPartialPlacementLeavesAFreeShortestRun)
{
    for (const SRowCase& row : kRows) {
        // The limits come from the game's own table here, not from the numbers written out in
        // kRows.
        const SDifficultyRow table = CTrackUserData::DifficultyRow(row.nStep, row.nQuestion);
        std::vector<uint32_t> vecRuns;      // cells of every run a link may take, as bit masks
        std::vector<uint32_t> vecShortest;  // runs of the minimum length
        for (int n = table.m_nMinSpots; n <= table.m_nMaxSpots; ++n) {
            for (int y = 0; y < table.m_nRows; ++y) {
                for (int x = 0; x < table.m_nColumns; ++x) {
                    // Four directions are enough, because the opposite ones cover the same cells
                    // and would give the same masks. As dx is not negative, only the right edge
                    // needs a check for columns, while dy needs both.
                    for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {1, -1}}) {
                        const int nLastX = x + (n - 1) * dx;
                        const int nLastY = y + (n - 1) * dy;
                        if (nLastX >= table.m_nColumns || nLastY < 0 || nLastY >= table.m_nRows) {
                            continue;
                        }
                        uint32_t uMask = 0;
                        for (int k = 0; k < n; ++k) {
                            // Bit y * 6 + x stands for a cell whatever the width of the area, so
                            // (2,1) is bit 8 and the largest board uses 24 of the 32 bits.
                            uMask |= 1u << ((y + k * dy) * 6 + x + k * dx);
                        }
                        vecRuns.push_back(uMask);
                        if (n == table.m_nMinSpots) {
                            vecShortest.push_back(uMask);
                        }
                    }
                }
            }
        }
        long nPlacements = 0;
        // Tries every set of non-overlapping runs the earlier links could take, and after each
        // asks whether a shortest run is still free. A std::function is used so that the lambda
        // can call itself by name.
        std::function<void(size_t, int, uint32_t)> place = [&](size_t nFirst, int nPlaced, uint32_t uUsed) {
            ++nPlacements;
            const bool bFree = std::any_of(vecShortest.begin(), vecShortest.end(),
                                           [uUsed](uint32_t uRun) { return (uRun & uUsed) == 0; });
            ASSERT_TRUE(bFree) << "step " << row.nStep << " question " << row.nQuestion << " after " << nPlaced
                               << " links";
            // Nothing has to fit after the last link, so with four links the search stops at sets
            // of three.
            if (nPlaced + 1 >= table.m_nLinkCount) {
                return;
            }
            for (size_t i = nFirst; i < vecRuns.size(); ++i) {
                if ((vecRuns[i] & uUsed) == 0) {
                    // Going on from i + 1 visits each set of runs once instead of once per order;
                    // the order does not matter, as the check looks only at the cells used.
                    place(i + 1, nPlaced + 1, uUsed | vecRuns[i]);
                }
            }
        };
        place(0, 0, 0);
        EXPECT_GT(nPlacements, 0);
    }
}

TEST_F(GeneratorTest, SolvedBoardsClimbTheDifficultyTable)
{
    struct SStep {
        int nColumns;
        int nRows;
        int nLevel;
    };
    // Board 1 to 21 of a game: the first three at step 0 or 1, then a new step every three boards.
    const SStep kExpected[] = {
        {2, 2, 1}, {2, 3, 1}, {3, 2, 1}, {3, 3, 2}, {3, 4, 2}, {4, 3, 2}, {4, 4, 3},
        {4, 4, 3}, {4, 4, 3}, {5, 4, 4}, {5, 4, 4}, {5, 4, 4}, {5, 4, 5}, {5, 4, 5},
        {5, 4, 5}, {6, 4, 6}, {6, 4, 6}, {6, 4, 6}, {6, 4, 7}, {6, 4, 7}, {6, 4, 7},
    };
    srand48(99);
    m_model.Mode01_PrepareToPlay();
    m_model.Mode01_PokeQuestion();
    // Mode01_PokeQuestion made board 1, and each Mode01_PokeCorrect moves on to the next. After 21
    // solved boards the model already holds board 22, hence 21 correct but 22 questions.
    for (size_t i = 0; i < std::size(kExpected); ++i) {
        EXPECT_EQ(m_model.m_nGridColumns, kExpected[i].nColumns) << "board " << i + 1;
        EXPECT_EQ(m_model.m_nGridRows, kExpected[i].nRows) << "board " << i + 1;
        EXPECT_EQ(m_model.m_nDifficultyLevel, kExpected[i].nLevel) << "board " << i + 1;
        m_model.Mode01_PokeCorrect();
    }
    EXPECT_EQ(m_model.m_nCorrectCount, 21);
    EXPECT_EQ(m_model.m_nQuestionCount, 22);
    // Board 22 is past the climb, where kRows gives four links of at least three spots.
    for (int j = 0; j < 4; ++j) {
        EXPECT_GE(m_model.GetLink(j)->m_nSpotCount, 3);
    }
}

TEST_F(GeneratorTest, ResetEmptiesTheWholeGrid)
{
    // This row fills all 24 cells and uses all four links, so the reset has something to clear
    // everywhere. The solved flag is set by hand because generation leaves it false.
    m_fixture.Generate(7, 25, 5);
    m_model.GetLink(0)->m_bSolved = true;
    m_model.Mode01_ResetSpots();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            const SSpotTouchEntity& spot = *m_model.GetSpot(x, y);
            EXPECT_EQ(spot.m_eSpotType, 255);
            EXPECT_EQ(spot.m_nLinkNumber, 0);
        }
    }
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(m_model.GetLink(j)->m_nSpotCount, 0);
        EXPECT_FALSE(m_model.GetLink(j)->m_bSolved);
    }
}

}  // namespace
