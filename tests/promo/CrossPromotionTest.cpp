// The promo pop-up rules on the title screen against the loopback catalogue: the first round, the
// eight-hour window, installed games, the pivot, language choices, failed and hostile downloads.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sys/time.h>

#include "PromoFixture.h"
#include "support/PngBombs.h"
#include "dialogs/PopUpDialogPromo.h"
#include "text/Language.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"

namespace {

using CrossPromotionTest = PromoFixture;

// These follow catalogue order, so a pivot of 0, 1 or 2 stands for BUBBLE, MOON or SNAIL.
const char* const BUBBLE = PROMO_PACKAGES[0];
const char* const MOON = PROMO_PACKAGES[1];
const char* const SNAIL = PROMO_PACKAGES[2];

TEST_F(CrossPromotionTest, NoPopUpBeforeTheFirstRoundThenTheGameAtThePivot)
{
    CCrossPromotion::InternalCrossPromoGet();
    ASSERT_TRUE(StepUntil([this] { return CatalogueCached(); }));
    EXPECT_EQ(eng::context().settings().intFor(CCrossPromotion::KEY_TIME), 0);
    // The starting pivot is not fixed here, so the expected game and the next pivot are worked out
    // from the value read. A pivot of 2, for example, must show the third game and then become 0.
    const int nPivot = Pivot();
    ASSERT_GE(nPivot, 0);
    ASSERT_LT(nPivot, 3);

    // The catalogue is cached by now, so the missing round alone holds the pop-up back: counting
    // one play makes the next call show it.
    EXPECT_EQ(ShowTitle(), "");
    m_cCommon.IncreaseTotalPlayGlobal();
    EXPECT_EQ(ShowTitle(), PROMO_PACKAGES[nPivot]);
    EXPECT_TRUE(std::filesystem::exists(CachePath(std::string("internal_promo/") + PROMO_PACKAGES[nPivot])));
    EXPECT_EQ(Pivot(), (nPivot + 1) % 3);
    EXPECT_EQ(eng::context().settings().intFor(CCrossPromotion::KEY_TIME), m_nNow);
}

TEST_F(CrossPromotionTest, OnePopUpPerEightHoursInCatalogueOrderAndAClockSetBackCounts)
{
    DownloadCatalogue();
    m_cCommon.IncreaseTotalPlayGlobal();
    // Pins the start of the order, since a download may leave the pivot at another game.
    eng::context().settings().setInt(CCrossPromotion::KEY_PIVOT, 0);
    EXPECT_EQ(ShowTitle(), BUBBLE);
    m_nNow += 600;
    EXPECT_EQ(ShowTitle(), "");
    // Eight hours are 8 * 3600 = 28800 seconds. One second less still shows nothing, and exactly
    // 28800 is enough. The refused tries must not move the recorded time, or the window would
    // start again with each of them.
    m_nNow = START_TIME + 28799;
    EXPECT_EQ(ShowTitle(), "");
    m_nNow = START_TIME + 28800;
    EXPECT_EQ(ShowTitle(), MOON);
    // MOON was shown at START_TIME + 28800, so the clock now stands at START_TIME - 1, a
    // difference of -28801. A test for a positive difference would keep pop-ups away until the
    // clock had caught up.
    m_nNow -= 28800 + 1;  // the clock went back more than eight hours
    EXPECT_EQ(ShowTitle(), SNAIL);
    m_nNow += 28800;
    EXPECT_EQ(ShowTitle(), BUBBLE) << "wraps round to the start";
    // An image already cached shows without asking the server again.
    int nBubbleFetches = 0;
    // Each comparison adds 0 or 1. BUBBLE was shown twice above, yet one request is expected.
    for (const std::string& strPath : Requests()) nBubbleFetches += strPath == "/files/promo_bubblebarn.png";
    EXPECT_EQ(nBubbleFetches, 1);
}

TEST_F(CrossPromotionTest, InstalledGamesAreSkippedAndAllInstalledStopsUntilTheNextCatalogue)
{
    DownloadCatalogue();
    m_cCommon.IncreaseTotalPlayGlobal();
    // With two of three games installed, each round has to step over them and land on MOON,
    // wherever the pivot was left by the round before.
    m_setInstalled = {BUBBLE, SNAIL};
    for (int i = 0; i < 3; ++i) {
        m_nNow += 28800;
        EXPECT_EQ(ShowTitle(), MOON);
    }
    m_setInstalled.insert(MOON);
    // Kept to show that a round which finds nothing to offer leaves the pivot where it was.
    const int nPivot = Pivot();
    m_nNow += 28800;
    EXPECT_EQ(ShowTitle(), "");
    EXPECT_TRUE(eng::context().settings().boolFor(CCrossPromotion::KEY_ALL_INSTALLED));
    EXPECT_EQ(Pivot(), nPivot);
    // Every game could be offered again and the time has passed, so the stored flag is what keeps
    // the pop-up away.
    m_setInstalled.clear();
    m_nNow += 28800;
    EXPECT_EQ(ShowTitle(), "") << "stays off until a catalogue arrives";
    DownloadCatalogue();
    EXPECT_FALSE(eng::context().settings().boolFor(CCrossPromotion::KEY_ALL_INSTALLED));
    EXPECT_NE(ShowTitle(), "") << "the download resets the time, so the next title may show one";
}

TEST_F(CrossPromotionTest, APivotPastAShrunkenCatalogueIsResetWithoutAPopUp)
{
    DownloadCatalogue();
    m_cCommon.IncreaseTotalPlayGlobal();
    // Three entries allow pivots 0 to 2. With 5 the round is used up: the pivot goes to 0 and the
    // time is recorded, so BUBBLE comes 28800 seconds later.
    eng::context().settings().setInt(CCrossPromotion::KEY_PIVOT, 5);
    EXPECT_EQ(ShowTitle(), "");
    EXPECT_EQ(Pivot(), 0);
    EXPECT_EQ(eng::context().settings().intFor(CCrossPromotion::KEY_TIME), m_nNow);
    m_nNow += 28800;
    EXPECT_EQ(ShowTitle(), BUBBLE);
}

TEST(CrossPromotionLanguage, ImagesAndNamesFollowTheLanguageNumber)
{
    // Each image field holds a different word, so the string returned tells which field was
    // chosen.
    const SPromoEntry cEntry{"p", "a", "s://", "default", "simplified", "traditional", "icon", {}};
    struct SCase {
        int nLanguage;
        const char* pszImage;
        const char* pszNameKey;
    };
    // Image and name are chosen separately: Japanese has its own name key but takes the default
    // image, while German and Thai fall back to the default for both.
    const SCase aCases[] = {
        {ELANGUAGE_ENGLISH, "default", "en"},      {ELANGUAGE_CHINESE_TRADITIONAL, "traditional", "tc"},
        {ELANGUAGE_CHINESE_SIMPLIFIED, "simplified", "sc"}, {ELANGUAGE_GERMAN, "default", "en"},
        {ELANGUAGE_JAPANESE, "default", "jp"},     {ELANGUAGE_THAI, "default", "en"},
    };
    for (const SCase& c : aCases) {
        SCOPED_TRACE(c.nLanguage);
        EXPECT_EQ(CCrossPromotion::PromoImageFor(cEntry, c.nLanguage), c.pszImage);
        EXPECT_STREQ(CCrossPromotion::NameKeyFor(c.nLanguage), c.pszNameKey);
    }
}

// Replies that must leave the cached catalogue and the bookkeeping as they were.
TEST_F(CrossPromotionTest, AFailedOrUnusableCatalogueDownloadChangesNothing)
{
    DownloadCatalogue();
    std::string strBefore;
    eng::context().files().readText(CachePath(CCrossPromotion::CATALOGUE_FILE), strBefore);
    // Values a successful download would disturb, as it resets the time; finding 2 and 1234
    // afterwards shows that the reply was dropped before any bookkeeping.
    eng::context().settings().setInt(CCrossPromotion::KEY_PIVOT, 2);
    eng::context().settings().setInt(CCrossPromotion::KEY_TIME, 1234);
    for (const char* pszPath : {"/status/404", "/status/500", "/bytes/1048577", "/bytes/64", "/redirect/9"}) {
        SCOPED_TRACE(pszPath);
        SetCatalogueAddress(pszPath);
        CCrossPromotion::MoreGamesGet();
        // The condition is never true, so this steps frames for the full 200 ms and gives the
        // reply time to arrive and do its damage, if it can.
        StepUntil([] { return false; }, 200);
        std::string strAfter;
        eng::context().files().readText(CachePath(CCrossPromotion::CATALOGUE_FILE), strAfter);
        EXPECT_EQ(strAfter, strBefore);
        EXPECT_EQ(Pivot(), 2);
        EXPECT_EQ(eng::context().settings().intFor(CCrossPromotion::KEY_TIME), 1234);
    }
    // Counted over all five replies: the 64 bytes get as far as the property list reader, the
    // other four are turned down without this message.
    EXPECT_EQ(LogCount("not a property list"), 1) << "the 64 bytes of x";
}

TEST_F(CrossPromotionTest, NothingIsFetchedWithoutACatalogueAddress)
{
    SetCatalogueAddress("");
    CCrossPromotion::InternalCrossPromoGet();
    CCrossPromotion::MoreGamesGet();
    StepUntil([] { return false; }, 100);
    // Requests() asks the server itself, and this holds because that query is not part of the list
    // it returns.
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(CatalogueCached());
}

// A catalogue whose entries try to name files outside the cache folders, and one good entry.
TEST_F(CrossPromotionTest, EntriesThatCannotNameAFileAreSkippedWithOneLogLineEach)
{
    const std::string strGood = "<dict><key>android</key><string>com.tavik.snailrace</string>"
                                "<key>appid</key><string>snailrace</string>"
                                "<key>image_p</key><string>@BASE@/files/promo_snailrace.png</string></dict>";
    std::string strEntries;
    // Eight package ids that must not become file names: path parts, separators, nothing at all, a
    // control character and a name of 129 characters.
    const std::string aBad[] = {"../../evil", "a/b", "a\\b", "", ".", "..", "tab\there", std::string(129, 'x')};
    for (const std::string& strName : aBad)
        strEntries += "<dict><key>android</key><string>" + strName + "</string><key>appid</key><string>ok</string>"
                      "<key>image_p</key><string>@BASE@/files/promo_bubblebarn.png</string></dict>";
    strEntries += "<dict><key>android</key><string>fine</string><key>appid</key><string>..</string></dict>";
    std::ofstream(m_root / "hostile.plist") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">"
                                               "<dict><key>promo</key><array>"
                                            << strEntries << strGood << "</array></dict></plist>";
    SetCatalogueAddress("/files/hostile.plist");
    DownloadCatalogue();
    // Drops the lines logged during the download, so the count below covers this one read of the
    // catalogue.
    m_vecLog.clear();
    bool bFound = false;
    const std::vector<SPromoEntry> vecEntries = CCrossPromotion::ReadCatalogue(bFound);
    ASSERT_EQ(vecEntries.size(), 1u);
    EXPECT_EQ(vecEntries[0].strPackageId, SNAIL);
    // Eight bad package ids and the one entry whose app id is \"..\" make nine.
    EXPECT_EQ(LogCount("skipped"), 9);
    EXPECT_EQ(vecEntries[0].strImage.rfind("http://127.0.0.1:", 0), 0u);

    m_cCommon.IncreaseTotalPlayGlobal();
    // The pivot counts usable entries, not those in the file: SNAIL is the tenth entry there but
    // has index 0 once the others are skipped.
    eng::context().settings().setInt(CCrossPromotion::KEY_PIVOT, 0);
    EXPECT_EQ(ShowTitle(), SNAIL);
    // Seen from cache/internal_promo, the name ../../evil would land here; the next line looks one
    // folder lower.
    EXPECT_FALSE(std::filesystem::exists(m_writable / "evil"));
    EXPECT_FALSE(std::filesystem::exists(m_writable / "cache" / "evil"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(CachePath("internal_promo")), {}), 2)
        << "the catalogue and the one good picture";
}

TEST_F(CrossPromotionTest, AnImageThatDoesNotDecodeOrIsTooLargeGivesNoPopUpAndNoFile)
{
    DownloadCatalogue();
    m_cCommon.IncreaseTotalPlayGlobal();
    // Starts with the true PNG signature, so a look at the first bytes is not enough to refuse it
    // and the decoder has to fail.
    std::ofstream(m_root / "broken.png") << "\x89PNG\r\n\x1a\nnot really";
    struct SCase {
        const char* pszPath;
        int nLogLines;
    };
    // Only the broken picture reaches the decoder and logs a line. The second is one byte over 4 *
    // 1024 * 1024 and the third is an error reply, so neither is decoded.
    for (const SCase& c : {SCase{"/files/broken.png", 1}, SCase{"/bytes/4194305", 0}, SCase{"/status/404", 0}}) {
        SCOPED_TRACE(c.pszPath);
        m_vecLog.clear();
        // Called directly with an address and a package, so neither the pivot nor the eight-hour
        // window plays a part.
        CCrossPromotion::InternalCrossPromoDisplay(m_pServer->url(c.pszPath).c_str(), MOON);
        StepUntil([] { return false; }, 200);
        EXPECT_EQ(PopUpShown(), "");
        EXPECT_FALSE(std::filesystem::exists(CachePath("internal_promo/com.tavik.moonmarket")));
        EXPECT_EQ(LogCount("does not decode"), c.nLogLines);
    }
}

// Pictures that cost far more to decode than to send, from the server or already in the cache
// from an earlier run: no pop-up, nothing kept, a cached one deleted; a good one still shows.
TEST_F(CrossPromotionTest, ImageBombsGiveNoPopUpAndACachedOneIsDeleted)
{
    DownloadCatalogue();
    const std::string strBomb = wp_test::PngOfZeros(4096, 4096);
    std::ofstream(m_root / "bomb.png", std::ios::binary) << strBomb;
    const std::string strPath = CachePath("internal_promo/com.tavik.moonmarket");

    CCrossPromotion::InternalCrossPromoDisplay(m_pServer->url("/files/bomb.png").c_str(), MOON);
    StepUntil([this] { return LogCount("does not decode") > 0; }, 2000);
    StepUntil([] { return false; }, 100);
    EXPECT_EQ(PopUpShown(), "");
    EXPECT_FALSE(std::filesystem::exists(strPath));
    EXPECT_EQ(LogCount("Downloaded image"), 1);

    std::ofstream(strPath, std::ios::binary) << strBomb;
    CCrossPromotion::InternalCrossPromoDisplay(m_pServer->url("/files/promo_moonmarket.png").c_str(), MOON);
    EXPECT_TRUE(StepUntil([&] { return !std::filesystem::exists(strPath); }, 2000)) << "the cached bomb is deleted";
    StepUntil([] { return false; }, 100);
    EXPECT_EQ(PopUpShown(), "");
    EXPECT_EQ(LogCount("Cached image"), 1);

    CCrossPromotion::InternalCrossPromoDisplay(m_pServer->url("/files/promo_moonmarket.png").c_str(), MOON);
    EXPECT_TRUE(StepUntil([this] { return PopUpShown() == MOON; }, 2000));
    EXPECT_TRUE(std::filesystem::exists(strPath));
}

// At start a cached catalogue is refreshed once it is older than three days (a second either side).
TEST_F(CrossPromotionTest, StartRefreshesACatalogueOlderThanThreeDays)
{
    DownloadCatalogue();
    const std::string strPath = CachePath(CCrossPromotion::CATALOGUE_FILE);
    int nRequests = static_cast<int>(Requests().size());
    for (const int nAge : {CCrossPromotion::CATALOGUE_MAX_AGE - 1, CCrossPromotion::CATALOGUE_MAX_AGE + 1}) {
        SCOPED_TRACE(nAge);
        struct timeval aTimes[2] = {};
        aTimes[0].tv_sec = aTimes[1].tv_sec = std::time(nullptr) - nAge;
        ASSERT_EQ(::utimes(strPath.c_str(), aTimes), 0);
        CCrossPromotion::InternalCrossPromoGet();
        StepUntil([] { return false; }, 200);
        const int nNow = static_cast<int>(Requests().size());
        EXPECT_EQ(nNow - nRequests, nAge > CCrossPromotion::CATALOGUE_MAX_AGE ? 1 : 0);
        nRequests = nNow;
    }
}

}  // namespace
