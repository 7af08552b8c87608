// The native half of the host contract test: launches and terminates the real application
// object, calls every bridge operation, installs listeners that record what the host reports,
// and exposes the text conversion. Built into one library with the JNI functions under test.
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/base/Context.h"
#include "engine/core/Display.h"
#include "engine/io/Files.h"
#include "engine/platform/ContextSetup.h"
#include "services/AdMobX.h"
#include "services/AdMobXDelegate.h"
#include "services/AnalyticsX.h"
#include "services/GameCenterX.h"
#include "services/GameCenterXDelegate.h"
#include "services/ParseX.h"
#include "services/ParseXDelegate.h"
#include "services/ViralX.h"
#include "services/ViralXDelegate.h"
#include "services/jni/JavaHost.h"

namespace {
// Lives on between the separate calls from Java. terminate leaves the object in place, and a later
// launch builds the new application before the old one is destroyed.
std::unique_ptr<CGameApp> s_pApp;
// Grows in the order the listeners are called, until takeListenerEvents hands the entries over and
// empties it.
std::vector<std::string> s_vecEvents;

void Record(std::string strEvent) { s_vecEvents.push_back(std::move(strEvent)); }

// Records every listener operation of all four bridges as "name arg|arg".
class CRecordingListener : public AdMobXDelegate, public GameCenterXDelegate, public ParseXDelegate, public ViralXDelegate {
public:
    void bannerViewDidReceiveAd() override { Record("bannerViewDidReceiveAd"); }
    void bannerViewDidFailToReceiveAdWithError(const char* e) override { Record(std::string("bannerViewDidFailToReceiveAdWithError ") + e); }
    void bannerViewWillPresentScreen() override { Record("bannerViewWillPresentScreen"); }
    void bannerViewWillDismissScreen() override { Record("bannerViewWillDismissScreen"); }
    void bannerViewDidDismissScreen() override { Record("bannerViewDidDismissScreen"); }
    void bannerViewWillLeaveApplication() override { Record("bannerViewWillLeaveApplication"); }
    void interstitialDidReceiveAd() override { Record("interstitialDidReceiveAd"); }
    void interstitialDidFailToReceiveAdWithError(const char* e) override { Record(std::string("interstitialDidFailToReceiveAdWithError ") + e); }
    void interstitialWillPresentScreen() override { Record("interstitialWillPresentScreen"); }
    void interstitialWillDismissScreen() override { Record("interstitialWillDismissScreen"); }
    void interstitialDidDismissScreen() override { Record("interstitialDidDismissScreen"); }
    void interstitialWillLeaveApplication() override { Record("interstitialWillLeaveApplication"); }
    void onGameCenterSignIn(bool b) override { Record(std::string("onGameCenterSignIn ") + (b ? "true" : "false")); }
    void onGameCenterSignOut(bool b) override { Record(std::string("onGameCenterSignOut ") + (b ? "true" : "false")); }
    void parseGameScoreSetObjectId(const char* id) override { Record(std::string("parseGameScoreSetObjectId ") + id); }
    void parseGameScoreSetSession(const char* id, const char* token) override
    {
        Record(std::string("parseGameScoreSetSession ") + id + "|" + token);
    }
    void parseDailyScoreSetObjectId(const char* id) override
    {
        Record(std::string("parseDailyScoreSetObjectId ") + id);
    }
    void parseFetchRankingSetBegin() override { Record("parseFetchRankingSetBegin"); }
    void parseFetchRankingSetData(const char* id, const char* name, int score) override
    {
        Record(std::string("parseFetchRankingSetData ") + id + "|" + name + "|" + std::to_string(score));
    }
    void parseFetchRankingSetDone() override { Record("parseFetchRankingSetDone"); }
    void parseFetchRankingSetFail() override { Record("parseFetchRankingSetFail"); }
    void onViralRated() override { Record("onViralRated"); }
    void onViralLiked() override { Record("onViralLiked"); }
};
// The bridges keep plain pointers to this object. Its static lifetime keeps them valid between the
// calls from Java, until dropListeners clears them.
CRecordingListener s_cListener;

// One object serves all four bridges. Each assignment converts the pointer to the base class that
// bridge expects, and a null pointer stays null, so the same function also detaches the listeners.
void SetListeners(CRecordingListener* p)
{
    AdMobX::sharedAdMobX()->m_pDelegate = p;
    GameCenterX::sharedGameCenterX()->m_pDelegate = p;
    ParseX::sharedParseX()->m_pDelegate = p;
    ViralX::sharedViralX()->m_pDelegate = p;
}
}  // namespace

extern "C" {
JNIEXPORT jboolean JNICALL Java_com_tavik_test_NativeDriver_launch(JNIEnv* pEnv, jclass, jstring assetDir,
                                                                  jstring writableDir, jint width, jint height)
{
    // The context is set up once per process. A second launch keeps it and only changes the
    // folders and the frame size.
    if (!eng::hasContext()) eng::setupContext();
    eng::Files& files = eng::context().files();
    // The temporary text exists until the end of the statement, which is long enough for the call
    // that receives its pointer.
    files.setResourceRoot(CJavaText(pEnv, assetDir).c_str());
    files.setWritablePath(CJavaText(pEnv, writableDir).c_str());
    eng::context().display().setFrameSize(eng::Size(static_cast<float>(width), static_cast<float>(height)));
    // Created only after the context has its folders and frame size, so the application finds them
    // from its constructor onwards.
    s_pApp = std::make_unique<CGameApp>();
    return s_pApp->applicationDidFinishLaunching() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_tavik_test_NativeDriver_terminate(JNIEnv*, jclass)
{
    // Does nothing when launch was never called.
    if (s_pApp) s_pApp->applicationWillTerminate();
}

JNIEXPORT void JNICALL Java_com_tavik_test_NativeDriver_useRecordingListeners(JNIEnv*, jclass) { SetListeners(&s_cListener); }
JNIEXPORT void JNICALL Java_com_tavik_test_NativeDriver_dropListeners(JNIEnv*, jclass) { SetListeners(nullptr); }

// Returns the recorded events in order and forgets them, so each call reports only what happened
// since the one before. Without events the array is empty, not null.
JNIEXPORT jobjectArray JNICALL Java_com_tavik_test_NativeDriver_takeListenerEvents(JNIEnv* pEnv, jclass)
{
    jclass stringClass = pEnv->FindClass("java/lang/String");
    jobjectArray events = pEnv->NewObjectArray(static_cast<jsize>(s_vecEvents.size()), stringClass, nullptr);
    for (size_t i = 0; i < s_vecEvents.size(); ++i) {
        jstring event = NewJavaString(pEnv, s_vecEvents[i]);
        pEnv->SetObjectArrayElement(events, static_cast<jsize>(i), event);
        // The array keeps the string alive, so the local reference can go at once. Otherwise a
        // long list would pile up one reference per event until the function returns.
        pEnv->DeleteLocalRef(event);
    }
    pEnv->DeleteLocalRef(stringClass);
    s_vecEvents.clear();
    return events;
}

// Every bridge operation but the purges, in the order of the bridges' headers.
JNIEXPORT void JNICALL Java_com_tavik_test_NativeDriver_callEveryBridgeOperation(JNIEnv* pEnv, jclass, jstring text,
                                                                                jint number, jfloat seconds)
{
    const CJavaText cText(pEnv, text);
    const char* t = cText.c_str();
    AdMobX* pAds = AdMobX::sharedAdMobX();
    pAds->setAdUnitIdBanner(t);
    pAds->setAdUnitIdBoxPause(t);
    pAds->setAdUnitIdBoxExit(t);
    pAds->setAdUnitIdInterstitial(t);
    pAds->update(seconds);
    pAds->showBannerTop();
    pAds->showBannerBottom();
    pAds->hideBanner();
    pAds->showBoxPause();
    pAds->hideBoxPause();
    pAds->showBoxExit();
    pAds->hideBoxExit();
    pAds->cacheInterstitial();
    pAds->showInterstitial();
    AnalyticsX::sharedAnalyticsX()->reportEvent(t, "action", "", t);
    GameCenterX* pGames = GameCenterX::sharedGameCenterX();
    pGames->setup();
    pGames->isReady();
    pGames->reSignIn();
    pGames->displayGameCenter();
    pGames->submitScore(t, number);
    pGames->displayLeaderboard(t);
    pGames->unlock(t);
    pGames->displayAchievements();
    ParseX* pScores = ParseX::sharedParseX();
    pScores->establish();
    pScores->setApplicationIdAndClientKey(t, "key");
    pScores->setScoreReplay(t);
    pScores->setSession(t, "");
    pScores->saveScore("Zumbra", t, number, "");
    pScores->fetchRanking(t);
    pScores->saveDailyScore("ZumbraDaily", t, number, "2027-01-01", "");
    pScores->fetchDailyRanking("ZumbraDaily", t);
    ViralX* pViral = ViralX::sharedViralX();
    pViral->facebookSetAppId(t);
    pViral->facebookActivateApp();
    pViral->shareScore(t);
    pViral->shareTitle(t);
    pViral->goToRate();
    pViral->goToLike();
    pViral->goToPrivacyPolicy();
    pViral->offerToRate();
    pViral->offerToLike();
    pViral->isAppInstalled(t);
    pViral->openInAppSheet(t);
    pViral->openApp(t);
}

JNIEXPORT jboolean JNICALL Java_com_tavik_test_NativeDriver_isReady(JNIEnv*, jclass)
{
    return GameCenterX::sharedGameCenterX()->isReady() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_tavik_test_NativeDriver_isAppInstalled(JNIEnv* pEnv, jclass, jstring packageId)
{
    return ViralX::sharedViralX()->isAppInstalled(CJavaText(pEnv, packageId).c_str()) ? JNI_TRUE : JNI_FALSE;
}

// Many host calls within one native frame, with the host holding their texts weakly. A local
// reference the JNI side kept to any of them would keep it alive until this function returns, so
// the count of live texts is taken here, before returning.
JNIEXPORT jint JNICALL Java_com_tavik_test_NativeDriver_callRepeatedly(JNIEnv* pEnv, jclass, jint times, jstring text)
{
    // Converted once, ahead of the loop, so the repeated work is that of the bridge calls alone.
    const CJavaText cText(pEnv, text);
    for (int i = 0; i < times; ++i) {
        // Takes turns between a call with one text, a call that returns an answer and a call with
        // four texts. With 300 rounds each kind runs 100 times.
        switch (i % 3) {
        case 0: AdMobX::sharedAdMobX()->setAdUnitIdBanner(cText.c_str()); break;
        case 1: ViralX::sharedViralX()->isAppInstalled(cText.c_str()); break;
        default: AnalyticsX::sharedAnalyticsX()->reportEvent(cText.c_str(), "a", "b", "c"); break;
        }
    }
    jclass calls = pEnv->FindClass("com/tavik/HostCalls");
    // Asks the Java class for its count through a static method that takes nothing and returns an
    // int.
    const jint nLive = pEnv->CallStaticIntMethod(calls, pEnv->GetStaticMethodID(calls, "liveWeakArguments", "()I"));
    pEnv->DeleteLocalRef(calls);
    return nLive;
}

// The UTF-8 bytes the native side reads from a Java string, as lower-case hex.
JNIEXPORT jstring JNICALL Java_com_tavik_test_NativeDriver_utf8Hex(JNIEnv* pEnv, jclass, jstring text)
{
    static const char* const HEX = "0123456789abcdef";
    std::string strHex;
    for (const char* p = CJavaText(pEnv, text).c_str(); *p; ++p) {
        // The upper four bits come first, so the byte E5 gives 'e' and then '5'. The cast matters
        // where char is signed: a byte above 7F would otherwise give a negative index.
        strHex += HEX[static_cast<unsigned char>(*p) >> 4];
        strHex += HEX[static_cast<unsigned char>(*p) & 15];
    }
    return NewJavaString(pEnv, strHex);
}

// The Java string the native side makes of the given bytes (hex), valid UTF-8 or not.
JNIEXPORT jstring JNICALL Java_com_tavik_test_NativeDriver_fromUtf8Hex(JNIEnv* pEnv, jclass, jstring hex)
{
    // Copies the digits into a string of its own, since the converted text is gone after this
    // statement.
    const std::string strHex = CJavaText(pEnv, hex).c_str();
    std::string strBytes;
    // Takes two digits at a time, so "e590" becomes the bytes E5 and 90. A single digit left at
    // the end is ignored. The input has to consist of hex digits, because std::stoi throws on a
    // pair it cannot read.
    for (size_t i = 0; i + 1 < strHex.size(); i += 2) strBytes += static_cast<char>(std::stoi(strHex.substr(i, 2), nullptr, 16));
    return NewJavaString(pEnv, strBytes);
}
}
