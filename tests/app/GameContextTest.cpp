// The game object: its parts are made once on first reach, a purge makes the next reach start a
// new one, and the bridges call the table their host installed (a do-nothing one until then).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppData.h"
#include "app/AppDataAccessHelper.h"
#include "app/TransitionHelper.h"
#include "base/GameContext.h"
#include "game/SpotData.h"
#include "services/AnalyticsX.h"
#include "services/AnalyticsXPlatform.h"
#include "services/GameCenterX.h"
#include "services/GameCenterXPlatform.h"
#include "services/ParseX.h"
#include "services/ParseXPlatform.h"
#include "services/ViralX.h"
#include "services/ViralXPlatform.h"

namespace {

std::vector<std::string> s_vecCalls;

TEST(GameContext, PartsAreMadeOnceAndPurgedToStartAgain)
{
    CSpotData* pcSpots = CSpotData::getInstance();
    EXPECT_EQ(CSpotData::getInstance(), pcSpots);
    EXPECT_EQ(GameContext().m_cSpotData.Get(), pcSpots);
    CSpotData::purgeInstance();
    EXPECT_EQ(GameContext().m_cSpotData.Get(), nullptr);

    CTransitionHelper* pcHelper = CTransitionHelper::getInstance();
    EXPECT_EQ(CTransitionHelper::getInstance(), pcHelper);
    CTransitionHelper::purgeInstance();
    EXPECT_EQ(GameContext().m_cTransitionHelper.Get(), nullptr);

    // The registry's names read the game object's data.
    CAppData* pcAppData = GameContext().m_cAppData.Get();
    ASSERT_NE(pcAppData, nullptr);
    EXPECT_EQ(CAppDataAccessHelper::m_pcAppData, pcAppData);
    EXPECT_EQ(CAppDataAccessHelper::m_pcCommonUserData, &pcAppData->m_cUserData.m_cCommonUserData);
    EXPECT_EQ(CAppDataAccessHelper::m_pcTrackUserData, &pcAppData->m_cUserData.m_cTrackUserData);
    EXPECT_EQ(CAppDataAccessHelper::m_pcGameApp, nullptr) << "no application object in this test";
}

TEST(GameContext, EachTestGetsAFreshOne)
{
    EXPECT_EQ(GameContext().m_cSpotData.Get(), nullptr);
    EXPECT_EQ(GameContext().m_cParseX.Get(), nullptr);
    CAppDataAccessHelper::m_pcCommonUserData->m_nLastScore = 7;  // the next test must not see it
}

TEST(GameContext, EachTestGetsAFreshOneWithFreshData)
{
    EXPECT_EQ(CAppDataAccessHelper::m_pcCommonUserData->m_nLastScore, 0);
}

TEST(ServiceTables, DoNothingUntilInstalledThenCallTheHostsFunctionsAndItsDestroyOnPurge)
{
    EXPECT_FALSE(GameCenterX::sharedGameCenterX()->isReady());
    EXPECT_FALSE(ViralX::sharedViralX()->isAppInstalled("com.tavik.game"));
    ParseX::sharedParseX()->saveScore("Zumbra", "Ann", 3, "");
    AnalyticsX::purgeAnalyticsX();

    s_vecCalls.clear();
    InstallParseXPlatform({
        .saveScore =
            [](const char* pszClass, const char* pszName, int nScore, const char*) {
                s_vecCalls.push_back(std::string(pszClass) + " " + pszName + " " + std::to_string(nScore));
            },
        .destroy = [] { s_vecCalls.push_back("destroy"); },
    });
    InstallGameCenterXPlatform({.isReady = [] { return true; }});
    ParseX::sharedParseX()->saveScore("Zumbra", "Ann", 3, "");
    ParseX::sharedParseX()->fetchRanking("Zumbra");  // not in the table: does nothing
    EXPECT_TRUE(GameCenterX::sharedGameCenterX()->isReady());
    ParseX::purgeParseX();
    EXPECT_EQ(s_vecCalls, (std::vector<std::string>{"Zumbra Ann 3", "destroy"}));

    InstallParseXPlatform({});
    InstallGameCenterXPlatform({});
    EXPECT_FALSE(GameCenterX::sharedGameCenterX()->isReady());
}

}  // namespace
