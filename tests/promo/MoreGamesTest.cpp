// The more-games dialog: the spinner until a catalogue is cached, rows with names and "Open" or
// "Get", icons that wait for their file or come from the cache, taps and drags on the rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "PromoFixture.h"
#include "support/PngBombs.h"
#include "dialogs/IconHolder.h"
#include "dialogs/PanelMoreGamesList.h"
#include "dialogs/PopUpDialogMoreGames.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/TableView.h"
#include "engine/scene/TableViewCell.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/io/Files.h"
#include "scene/TrackHUDMainMenu.h"
#include "text/MessageData.h"

namespace {

// Adds to the fixture a way to open the dialog and helpers that search its node tree. The helpers
// look nodes up afresh on each call, so the tests need not hold on to rows while the table fills.
class MoreGamesTest : public PromoFixture {
protected:
    // Goes through the handler of the title's button, so the title scene must be current, as the
    // fixture's SetUp asserts. If no dialog appears, the failure is recorded and nullptr returned.
    CPanelMoreGamesList* OpenDialog()
    {
        auto* pcScene = dynamic_cast<CTrackScene*>(Screen());
        pcScene->GetTrackHUDMainMenu()->MCB_TitleScreenMoreGames(nullptr);
        auto* pcDialog = dynamic_cast<CPopUpDialogMoreGames*>(Screen()->childByTag(CCrossPromotion::MORE_GAMES_DIALOG_TAG));
        EXPECT_NE(pcDialog, nullptr);
        Step();
        return pcDialog ? pcDialog->GetList() : nullptr;
    }
    // The row node of a cell on screen.
    static eng::Node* Row(CPanelMoreGamesList* pcList, size_t nIndex)
    {
        // The path is cell, tagged container, first child. An index without a cell gives nullptr,
        // and Find and Labels read the children of what they are given, so ask for rows that are
        // on screen.
        eng::TableViewCell* pcCell = pcList->GetTable()->cellAtIndex(nIndex);
        return pcCell ? pcCell->childByTag(CPanelMoreGamesList::CONTAINER_TAG)->children()[0] : nullptr;
    }
    // Depth first, starting with the node itself: the first match in child order wins, even when
    // several nodes have the type.
    template <typename T>
    static T* Find(eng::Node* pcNode)
    {
        if (auto* pcFound = dynamic_cast<T*>(pcNode)) return pcFound;
        for (eng::Node* pcChild : pcNode->children())
            if (T* pcFound = Find<T>(pcChild)) return pcFound;
        return nullptr;
    }
    // Collects in the same depth-first order as Find, parent before children, so the texts can be
    // compared as an ordered list.
    static std::vector<eng::Label*> Labels(eng::Node* pcNode)
    {
        std::vector<eng::Label*> vecLabels;
        if (auto* pcLabel = dynamic_cast<eng::Label*>(pcNode)) vecLabels.push_back(pcLabel);
        for (eng::Node* pcChild : pcNode->children())
            for (eng::Label* pcLabel : Labels(pcChild)) vecLabels.push_back(pcLabel);
        return vecLabels;
    }
    // Meant as a condition for StepUntil: it is false as long as one of the first nRows rows has
    // no icon sprite.
    bool AllIconsShown(CPanelMoreGamesList* pcList, size_t nRows)
    {
        for (size_t i = 0; i < nRows; ++i)
            if (!Find<CIconHolder>(Row(pcList, i))->GetIconSprite()) return false;
        return true;
    }
    // Asks the server over HTTP on each call, and counts a path only when it matches in full.
    int Fetches(const std::string& strPath) const
    {
        int n = 0;
        for (const std::string& s : Requests()) n += s == strPath;
        return n;
    }
    // A cached catalogue of n games of the fixture's names, all pointing at the same icon.
    void CacheCatalogue(int nGames)
    {
        // Writes the catalogue straight into the cache, so the dialog finds it there and no
        // download is needed. The name sits under icon, name, en; game 7, for instance, becomes
        // com.tavik.game7 with the name \"Game 7\".
        eng::ValueList vecPromo;
        for (int i = 0; i < nGames; ++i)
            vecPromo.push_back(eng::Value(eng::ValueDict{
                {"android", eng::Value("com.tavik.game" + std::to_string(i))},
                {"appid", eng::Value("game" + std::to_string(i))},
                {"icon", eng::Value(eng::ValueDict{{"name", eng::Value(eng::ValueDict{{"en", eng::Value("Game " + std::to_string(i))}})}})}}));
        ASSERT_TRUE(eng::context().files().writePlist(eng::ValueDict{{"promo", eng::Value(vecPromo)}},
                                                      CachePath(CCrossPromotion::CATALOGUE_FILE)));
    }
};

TEST_F(MoreGamesTest, WithoutACatalogueASpinnerUntilItArrivesThenRowsWithIconsAndButtons)
{
    // Set before the dialog opens, because the rows choose between \"Open\" and \"Get\" when they
    // are built.
    m_setInstalled = {PROMO_PACKAGES[1]};
    CPanelMoreGamesList* pcList = OpenDialog();
    ASSERT_TRUE(pcList->IsWaiting());
    EXPECT_EQ(pcList->GetTable(), nullptr);
    // The test itself asks for no catalogue, so opening the dialog has to start the download. The
    // list object stays the same and gains its table when the file arrives.
    ASSERT_TRUE(StepUntil([&] { return pcList->GetTable() != nullptr; }));
    EXPECT_FALSE(pcList->IsWaiting());
    ASSERT_EQ(pcList->GetRows().size(), 3u);

    const char* const aNames[] = {"Bubble Barn", "Moon Market", "Snail Race"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SMoreGamesListUnit& cUnit = pcList->GetRows()[i];
        EXPECT_EQ(cUnit.m_strPackageId, PROMO_PACKAGES[i]);
        EXPECT_EQ(cUnit.m_strName, aNames[i]);
        EXPECT_EQ(cUnit.m_strUrlScheme, cUnit.m_strAppId + "://");
        std::vector<std::string> vecTexts;
        for (eng::Label* pcLabel : Labels(Row(pcList, i))) vecTexts.push_back(pcLabel->string());
        const char* pszButton = CMessageData::Get(i == 1 ? MSG_ID_OPEN : MSG_ID_GET);
        EXPECT_EQ(vecTexts, (std::vector<std::string>{aNames[i], pszButton}));
        // No frame has been stepped since the table appeared, and HTTP completions arrive in
        // frames, so no icon can be there yet.
        EXPECT_TRUE(Find<CIconHolder>(Row(pcList, i))->IsWaiting());
    }
    ASSERT_TRUE(StepUntil([&] { return AllIconsShown(pcList, 3); }));
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(Find<CIconHolder>(Row(pcList, i))->IsWaiting());
    // Icons are cached under the app id, whereas pop-up pictures use the package id.
    EXPECT_TRUE(std::filesystem::exists(CachePath("icon/snailrace")));
}

TEST_F(MoreGamesTest, AYoungIconShowsWithoutARequestAndAnOldOneShowsAndIsFetchedAgain)
{
    DownloadCatalogue();
    const auto tNow = std::filesystem::file_time_type::clock::now();
    std::filesystem::copy_file(m_root / "icon_bubblebarn.png", CachePath("icon/bubblebarn"));
    std::filesystem::last_write_time(CachePath("icon/bubblebarn"), tNow - std::chrono::hours(24 * 13));
    std::filesystem::copy_file(m_root / "icon_moonmarket.png", CachePath("icon/moonmarket"));
    std::filesystem::last_write_time(CachePath("icon/moonmarket"), tNow - std::chrono::hours(24 * 15));

    CPanelMoreGamesList* pcList = OpenDialog();
    ASSERT_NE(pcList->GetTable(), nullptr);
    // Both cached icons decode off the main thread and show within frames.
    EXPECT_TRUE(StepUntil([&] { return AllIconsShown(pcList, 2); }, 500));
    EXPECT_TRUE(Find<CIconHolder>(Row(pcList, 2))->IsWaiting());
    ASSERT_TRUE(StepUntil([&] { return AllIconsShown(pcList, 3); }));
    ASSERT_TRUE(StepUntil([&] { return Fetches("/files/icon_moonmarket.png") == 1; }));
    EXPECT_EQ(Fetches("/files/icon_bubblebarn.png"), 0);
    EXPECT_EQ(Fetches("/files/icon_snailrace.png"), 1);
}

TEST_F(MoreGamesTest, ATapSelectsARowAndADragOverSixteenPointsScrollsWithoutSelecting)
{
    // Twenty rows give the table something to scroll; with a list that fits, the offset could stay
    // put and the drag would prove nothing.
    CacheCatalogue(20);
    CPanelMoreGamesList* pcList = OpenDialog();
    ASSERT_NE(pcList->GetTable(), nullptr);
    EXPECT_EQ(pcList->GetRows().size(), 20u);
    int nSelected = -1;
    // Replaces the action of the row's menu item, so a tap records the item's tag, expected to be
    // the row index, and the row's real action does not run. The callback refers to nSelected and
    // must not fire after the test has ended.
    auto hook = [&](size_t nIndex) {
        Find<eng::MenuItem>(Row(pcList, nIndex))->setCallback([&](eng::Node* pcSender) { nSelected = pcSender->tag(); });
    };
    hook(1);
    Tap(WorldCentre(Row(pcList, 1)));
    EXPECT_EQ(nSelected, 1);

    nSelected = -1;
    hook(2);
    const float fOffset = pcList->GetTable()->contentOffset();
    // The 40 points come in eight moves of 5, so the sixteen are passed at the fourth move, at 20.
    // Up to then the touch could still have become a tap.
    Drag(WorldCentre(Row(pcList, 2)), eng::Vec2(0, 40));
    EXPECT_EQ(nSelected, -1);
    EXPECT_NE(pcList->GetTable()->contentOffset(), fOffset);
}

TEST_F(MoreGamesTest, TheBackKeyClosesTheDialog)
{
    CacheCatalogue(3);
    OpenDialog();
    eng::context().eventDispatcher().dispatchKey(eng::KeyCode::Back, true);
    eng::context().eventDispatcher().dispatchKey(eng::KeyCode::Back, false);
    // The frames let the dialog leave the tree before it is looked up by its tag.
    Step(3);
    EXPECT_EQ(Screen()->childByTag(CCrossPromotion::MORE_GAMES_DIALOG_TAG), nullptr);
}

// What the list says when it has nothing to list: (the texts of the notice, whether it has a
// button), or ({}, false) when there is no notice.
std::pair<std::vector<std::string>, eng::MenuItem*> NoticeOf(CPanelMoreGamesList* pcList)
{
    std::vector<std::string> vecTexts;
    eng::MenuItem* pcButton = nullptr;
    if (!pcList->GetNotice())
        return {vecTexts, pcButton};
    std::function<void(eng::Node*)> Walk = [&](eng::Node* pcNode) {
        if (auto* pcLabel = dynamic_cast<eng::Label*>(pcNode))
            vecTexts.push_back(pcLabel->string());
        if (auto* pcItem = dynamic_cast<eng::MenuItem*>(pcNode))
            pcButton = pcItem;
        for (eng::Node* pcChild : pcNode->children())
            Walk(pcChild);
    };
    Walk(pcList->GetNotice());
    return {vecTexts, pcButton};
}

const std::vector<std::string> NO_GAMES = {"No other games yet"};

TEST_F(MoreGamesTest, NothingToListSaysSoAtOnceWithoutAnAddressOrWithAnEmptyCatalogue)
{
    SetCatalogueAddress("");
    CPanelMoreGamesList* pcList = OpenDialog();
    EXPECT_FALSE(pcList->IsWaiting());
    EXPECT_EQ(NoticeOf(pcList).first, NO_GAMES);
    EXPECT_EQ(NoticeOf(pcList).second, nullptr) << "nothing to try again";
    EXPECT_TRUE(Requests().empty());
    Screen()->removeChildByTag(CCrossPromotion::MORE_GAMES_DIALOG_TAG);

    SetCatalogueAddress("/files/zumbra.plist");
    CacheCatalogue(0);
    pcList = OpenDialog();
    EXPECT_EQ(pcList->GetTable(), nullptr);
    EXPECT_EQ(NoticeOf(pcList).first, NO_GAMES);
}

// With no catalogue cached, a failed download (an error, a page that is not a catalogue) ends the
// spinner; "Try again" asks anew and a good catalogue then fills the list.
TEST_F(MoreGamesTest, AFailedDownloadEndsTheWaitAndTryAgainFetchesAnew)
{
    std::ofstream(m_root / "portal.html") << "<html><body>Sign in to the Wi-Fi</body></html>";
    for (const char* pszPath : {"/status/503", "/files/portal.html"}) {
        SCOPED_TRACE(pszPath);
        SetCatalogueAddress(pszPath);
        CPanelMoreGamesList* pcList = OpenDialog();
        ASSERT_TRUE(pcList->IsWaiting());
        ASSERT_TRUE(StepUntil([&] { return pcList->GetNotice() != nullptr; }));
        EXPECT_FALSE(pcList->IsWaiting());
        EXPECT_EQ(NoticeOf(pcList).first, (std::vector<std::string>{NO_GAMES[0], "Try again"}));
        ASSERT_NE(NoticeOf(pcList).second, nullptr);
        EXPECT_FALSE(CatalogueCached());

        SetCatalogueAddress("/files/zumbra.plist");
        NoticeOf(pcList).second->activate();
        Step();
        EXPECT_TRUE(pcList->IsWaiting());
        ASSERT_TRUE(StepUntil([&] { return pcList->GetTable() != nullptr; }));
        EXPECT_EQ(pcList->GetRows().size(), 3u);
        EXPECT_EQ(pcList->GetNotice(), nullptr);
        Screen()->removeChildByTag(CCrossPromotion::MORE_GAMES_DIALOG_TAG);
        std::filesystem::remove(CachePath(CCrossPromotion::CATALOGUE_FILE));
    }
}

// An entry without "appid" keeps its place with an empty icon; an entry that cannot name a file
// is left out, and the pivot a download draws always lands on a game the pop-up can show.
TEST_F(MoreGamesTest, AnEntryWithoutAnAppIdKeepsItsRowAndThePivotStaysInRange)
{
    std::ofstream(m_root / "mixed.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>promo</key><array>"
           "<dict><key>android</key><string>../bad</string><key>appid</key><string>bad</string></dict>"
           "<dict><key>android</key><string>com.tavik.noicon</string>"
           "<key>icon</key><dict><key>name</key><dict><key>en</key><string>No Icon</string></dict></dict></dict>"
           "<dict><key>android</key><string>com.tavik.snailrace</string><key>appid</key><string>snailrace</string>"
           "<key>icon</key><dict><key>name</key><dict><key>en</key><string>Snail Race</string></dict></dict></dict>"
           "</array></dict></plist>";
    SetCatalogueAddress("/files/mixed.plist");
    for (long nSeed = 0; nSeed < 12; ++nSeed) {
        srand48(nSeed);
        DownloadCatalogue();
        EXPECT_LT(Pivot(), 2) << "seed " << nSeed;
    }
    CPanelMoreGamesList* pcList = OpenDialog();
    ASSERT_NE(pcList->GetTable(), nullptr);
    ASSERT_EQ(pcList->GetRows().size(), 2u);
    EXPECT_EQ(pcList->GetRows()[0].m_strName, "No Icon");
    EXPECT_EQ(pcList->GetRows()[0].m_strAppId, "");
    EXPECT_EQ(pcList->GetRows()[1].m_strPackageId, PROMO_PACKAGES[2]);
    CIconHolder* pcEmpty = Find<CIconHolder>(Row(pcList, 0));
    ASSERT_NE(pcEmpty, nullptr);
    EXPECT_FALSE(pcEmpty->IsWaiting());
    EXPECT_EQ(pcEmpty->GetIconSprite(), nullptr);
    EXPECT_EQ(Row(pcList, 1)->children().back()->children().at(0)->tag(), 1) << "the row index names the row";
}

// Icons cached from an earlier run that cost far more to decode than to send are deleted and
// fetched again; the good copies then show.
TEST_F(MoreGamesTest, CachedIconBombsAreDeletedAndFetchedAgain)
{
    DownloadCatalogue();
    const std::string strBomb = wp_test::PngOfZeros(4096, 4096);
    for (const char* pszIcon : {"bubblebarn", "moonmarket", "snailrace"})
        std::ofstream(CachePath(std::string("icon/") + pszIcon), std::ios::binary) << strBomb;
    CPanelMoreGamesList* pcList = OpenDialog();
    ASSERT_NE(pcList->GetTable(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return AllIconsShown(pcList, 3); }));
    EXPECT_EQ(LogCount("Cached image"), 3);
    for (const char* pszIcon : {"bubblebarn", "moonmarket", "snailrace"}) {
        EXPECT_EQ(Fetches(std::string("/files/icon_") + pszIcon + ".png"), 1) << pszIcon;
        EXPECT_LT(std::filesystem::file_size(CachePath(std::string("icon/") + pszIcon)), strBomb.size());
    }
}

}  // namespace
