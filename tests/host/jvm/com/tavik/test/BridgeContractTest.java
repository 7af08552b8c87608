package com.tavik.test;

import com.tavik.AdMobX.AdMobXBridge;
import com.tavik.GameCenterX.GameCenterXBridge;
import com.tavik.HostCalls;
import com.tavik.HostCalls.Call;
import com.tavik.ParseX.ParseXBridge;
import com.tavik.ViralX.ViralXBridge;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The contract between the game's native library and the phone's Java host, checked on a real JVM:
 * every host call arrives at the static method of the right class with its arguments, every
 * exported native function does what the host relies on, texts survive both ways, missing
 * methods and missing listeners are harmless, and many calls leave no local references behind
 * (run with -Xcheck:jni, which reports any).
 *
 * usage: BridgeContractTest full|partial|shipped ASSET_DIR
 * "partial" runs with a social host class that lacks most methods and without the analytics class;
 * "shipped" loads the game's own library (no test driver) and calls every exported function once.
 */
public final class BridgeContractTest {
    private static final String TEXT = "名前 🎈";
    private static int checks = 0;
    private static final List<String> failures = new ArrayList<>();

    public static void main(String[] args) throws Exception {
        if (args[0].equals("shipped")) {
            System.loadLibrary("wobbleparade");
            shippedLibrary();
        } else if (args[0].equals("partial")) {
            System.loadLibrary("wobbleparade_contract");
            partialHost();
        } else {
            System.loadLibrary("wobbleparade_contract");
            Path work = Files.createTempDirectory("wp-jvm-");
            Files.createDirectories(work.resolve("files"));
            beforeStartUp();
            startUp(Path.of(args[1]), work);
            answers(Path.of(args[1]), work);
            signIn();
            adEventsBecomeAnalytics();
            listenerEvents();
            noListener();
            everyHostCall();
            texts();
            manyCalls();
            termination();
            signedInStartUp(Path.of(args[1]), work);
            try (var paths = Files.walk(work)) {
                paths.sorted(java.util.Comparator.reverseOrder()).forEach(path -> path.toFile().delete());
            }
        }
        if (!failures.isEmpty()) {
            failures.forEach(f -> System.out.println("FAILED: " + f));
            System.exit(1);
        }
        System.out.println("passed " + checks + " checks");
    }

    private static void check(boolean ok, String what) {
        ++checks;
        if (!ok) failures.add(what);
    }

    private static void checkEqual(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + ": expected " + expected + ", got " + actual);
    }

    private static Call call(String name, Object... args) {
        return new Call(name, args);
    }

    private static String config(Path assets, String key) throws Exception {
        String plist = Files.readString(assets.resolve("config.plist"));
        Matcher m = Pattern.compile("<key>" + key + "</key>\\s*<string>(.*?)</string>").matcher(plist);
        return m.find() ? m.group(1) : "";
    }

    /** The host may call in before the game has started: nothing fails, answers are defaults. */
    private static void beforeStartUp() {
        check(!GameCenterXBridge.isGameCenterSignedIn(), "not signed in before start-up");
        checkEqual("screen_shot/panel_score.png", ViralXBridge.getScreenShotPanelScore(), "score picture before start-up");
        checkEqual(0, AdMobXBridge.getDesignPivotBottom(), "pivot before start-up");
        ParseXBridge.parseFetchRankingSetData("id", "名前", 3);
        AdMobXBridge.bannerViewDidFailToReceiveAdWithError("x");
        NativeDriver.callEveryBridgeOperation(TEXT, 1, 0.5f);
        checkEqual(expectedHostCalls(TEXT, 1, 0.5f), HostCalls.take(), "host calls before start-up");
    }

    /** Start-up configures the bridges in its order, from the shipped configuration. */
    private static void startUp(Path assets, Path work) throws Exception {
        check(NativeDriver.launch(assets.toString(), work.resolve("files") + "/", 720, 1280), "launch");
        String box = config(assets, "AdUnitIdBox");
        List<Call> expected = List.of(
            call("ViralX.facebookSetAppId", config(assets, "FacebookAppId")),
            call("ViralX.facebookActivateApp"),
            call("AdMobX.setAdUnitIdBoxPause", box),
            call("AdMobX.setAdUnitIdBoxExit", box),
            call("AdMobX.setAdUnitIdInterstitial", config(assets, "AdUnitIdInterstitial")),
            call("GameCenterX.setup"),
            call("AnalyticsX.reportEvent", "screen", "boot", "", ""),
            call("ParseX.setApplicationIdAndClientKey", config(assets, "ParseApplicationId"), config(assets, "ParseClientKey")));
        checkEqual(expected, HostCalls.take(), "start-up host calls");
    }

    private static void answers(Path assets, Path work) throws Exception {
        checkEqual(100, AdMobXBridge.getDesignPivotBottom(), "pivot bottom of 720 x 1280");
        checkEqual(112, AdMobXBridge.getDesignAdMobHeight(), "banner height of 720 x 1280 (112.5 cut)");
        String cache = work.resolve("cache") + "/";
        checkEqual(cache + "screen_shot/panel_score.png", ViralXBridge.getScreenShotPanelScore(), "score picture");
        checkEqual(cache + "screen_shot/panel_title.png", ViralXBridge.getScreenShotPanelTitle(), "title picture");
        checkEqual(config(assets, "AndroidAppId"), ViralXBridge.getAndroidAppId(), "app id");
        checkEqual(config(assets, "FacebookPageToLike"), ViralXBridge.getFacebookPageToLike(), "page to like");
        checkEqual(config(assets, "PrivacyPolicyUrl"), ViralXBridge.getPrivacyPolicyUrl(), "privacy policy");
        // The engine reports the platform it runs on: this test runs on a Linux JVM.
        checkEqual("Linux", ParseXBridge.localParsePlatform(), "platform");
        check(!ParseXBridge.localParseModel().isEmpty(), "device model");
        checkEqual("English", ParseXBridge.localParseLanguage(), "language under LANG=C");
    }

    private static void signIn() {
        check(!GameCenterXBridge.isGameCenterSignedIn(), "fresh install is not signed in");
        GameCenterXBridge.onSignIn(true);
        check(GameCenterXBridge.isGameCenterSignedIn(), "signed in after onSignIn");
        GameCenterXBridge.onSignOut(true);
        check(!GameCenterXBridge.isGameCenterSignedIn(), "signed out after onSignOut");
        checkEqual(List.of(), HostCalls.take(), "sign-in changes make no host calls");
    }

    /** The game's ad listener turns six of the ad events into analytics events. */
    private static void adEventsBecomeAnalytics() {
        Object[][] rows = {
            {(Runnable) AdMobXBridge::bannerViewDidReceiveAd, "AdMobBannerViewDidReceiveAd", ""},
            {(Runnable) () -> AdMobXBridge.bannerViewDidFailToReceiveAdWithError("x"), "AdMobBannerViewDidFailToReceiveAdWithError", "x"},
            {(Runnable) AdMobXBridge::bannerViewWillPresentScreen, null, null},
            {(Runnable) AdMobXBridge::bannerViewWillDismissScreen, null, null},
            {(Runnable) AdMobXBridge::bannerViewWillLeaveApplication, "AdMobBannerViewWillLeaveApplication", ""},
            {(Runnable) AdMobXBridge::interstitialDidReceiveAd, "AdMobInterstitialDidReceiveAd", ""},
            {(Runnable) () -> AdMobXBridge.interstitialDidFailToReceiveAdWithError(TEXT), "AdMobInterstitialDidFailToReceiveAdWithError", TEXT},
            {(Runnable) AdMobXBridge::interstitialWillPresentScreen, null, null},
            {(Runnable) AdMobXBridge::interstitialWillDismissScreen, null, null},
            {(Runnable) AdMobXBridge::interstitialWillLeaveApplication, "AdMobInterstitialViewWillLeaveApplication", ""},
        };
        for (Object[] row : rows) {
            ((Runnable) row[0]).run();
            List<Call> expected = row[1] == null ? List.of()
                : List.of(call("AnalyticsX.reportEvent", "ads_delegate", row[1], row[2], ""));
            checkEqual(expected, HostCalls.take(), "analytics of an ad event " + row[1]);
        }
    }

    private static void callEveryListenerFunction() {
        AdMobXBridge.bannerViewDidReceiveAd();
        AdMobXBridge.bannerViewDidFailToReceiveAdWithError(TEXT);
        AdMobXBridge.bannerViewWillPresentScreen();
        AdMobXBridge.bannerViewWillDismissScreen();
        AdMobXBridge.bannerViewWillLeaveApplication();
        AdMobXBridge.interstitialDidReceiveAd();
        AdMobXBridge.interstitialDidFailToReceiveAdWithError("e");
        AdMobXBridge.interstitialWillPresentScreen();
        AdMobXBridge.interstitialWillDismissScreen();
        AdMobXBridge.interstitialWillLeaveApplication();
        GameCenterXBridge.onSignIn(true);
        GameCenterXBridge.onSignOut(false);
        ParseXBridge.parseGameScoreSetObjectId("obj1");
        ParseXBridge.parseGameScoreSetSession("anon1", TEXT);
        ParseXBridge.parseDailyScoreSetObjectId("day1");
        ParseXBridge.parseFetchRankingSetBegin();
        ParseXBridge.parseFetchRankingSetData("obj2", TEXT, 42);
        ParseXBridge.parseFetchRankingSetDone();
        ParseXBridge.parseFetchRankingSetFail();
        ViralXBridge.onViralRated();
        ViralXBridge.onViralLiked();
    }

    /** Each exported function reaches its listener operation with its arguments. */
    private static void listenerEvents() {
        NativeDriver.useRecordingListeners();
        callEveryListenerFunction();
        List<String> expected = List.of(
            "bannerViewDidReceiveAd", "bannerViewDidFailToReceiveAdWithError " + TEXT, "bannerViewWillPresentScreen",
            "bannerViewWillDismissScreen", "bannerViewWillLeaveApplication", "interstitialDidReceiveAd",
            "interstitialDidFailToReceiveAdWithError e", "interstitialWillPresentScreen", "interstitialWillDismissScreen",
            "interstitialWillLeaveApplication", "onGameCenterSignIn true", "onGameCenterSignOut false",
            "parseGameScoreSetObjectId obj1", "parseGameScoreSetSession anon1|" + TEXT,
            "parseDailyScoreSetObjectId day1", "parseFetchRankingSetBegin", "parseFetchRankingSetData obj2|" + TEXT + "|42",
            "parseFetchRankingSetDone", "parseFetchRankingSetFail", "onViralRated", "onViralLiked");
        checkEqual(expected, Arrays.asList(NativeDriver.takeListenerEvents()), "listener events");

        ParseXBridge.parseGameScoreSetObjectId(null);
        checkEqual(List.of("parseGameScoreSetObjectId "), Arrays.asList(NativeDriver.takeListenerEvents()), "null text");
        String huge = "é".repeat(512 * 1024) + "🎈";
        ParseXBridge.parseGameScoreSetObjectId(huge);
        checkEqual(List.of("parseGameScoreSetObjectId " + huge), Arrays.asList(NativeDriver.takeListenerEvents()), "1 MiB text");
        checkEqual(List.of(), HostCalls.take(), "the recording listener makes no host calls");
    }

    /** Without listeners every exported function does nothing, and the queries still answer. */
    private static void noListener() {
        NativeDriver.dropListeners();
        callEveryListenerFunction();
        checkEqual(List.of(), Arrays.asList(NativeDriver.takeListenerEvents()), "no listener, no events");
        checkEqual(List.of(), HostCalls.take(), "no listener, no host calls");
        checkEqual(100, AdMobXBridge.getDesignPivotBottom(), "pivot without a listener");
        checkEqual(false, GameCenterXBridge.isGameCenterSignedIn(), "signed-in query without a listener");
        check(ViralXBridge.getScreenShotPanelTitle().endsWith("/cache/screen_shot/panel_title.png"), "title picture without a listener");
    }

    private static List<Call> expectedHostCalls(String t, int n, float s) {
        return List.of(call("AdMobX.setAdUnitIdBanner", t), call("AdMobX.setAdUnitIdBoxPause", t),
                       call("AdMobX.setAdUnitIdBoxExit", t), call("AdMobX.setAdUnitIdInterstitial", t),
                       call("AdMobX.update", s), call("AdMobX.showBannerTop"), call("AdMobX.showBannerBottom"),
                       call("AdMobX.hideBanner"), call("AdMobX.showBoxPause"), call("AdMobX.hideBoxPause"),
                       call("AdMobX.showBoxExit"), call("AdMobX.hideBoxExit"), call("AdMobX.cacheInterstitial"),
                       call("AdMobX.showInterstitial"), call("AnalyticsX.reportEvent", t, "action", "", t),
                       call("GameCenterX.setup"), call("GameCenterX.isReady"), call("GameCenterX.reSignIn"),
                       call("GameCenterX.displayGameCenter"), call("GameCenterX.submitScore", t, n),
                       call("GameCenterX.displayLeaderboard", t), call("GameCenterX.unlock", t),
                       call("GameCenterX.displayAchievements"), call("ParseX.setApplicationIdAndClientKey", t, "key"),
                       call("ParseX.setScoreReplay", t), call("ParseX.setSession", t, ""),
                       call("ParseX.doSaveScore", "Zumbra", t, n, ""),
                       call("ParseX.doFetchRanking", t),
                       call("ParseX.doSaveDailyScore", "ZumbraDaily", t, n, "2027-01-01", ""),
                       call("ParseX.doFetchDailyRanking", "ZumbraDaily", t), call("ViralX.facebookSetAppId", t),
                       call("ViralX.facebookActivateApp"), call("ViralX.shareScore", t), call("ViralX.shareTitle", t),
                       call("ViralX.goToRate"), call("ViralX.goToLike"), call("ViralX.goToPrivacyPolicy"),
                       call("ViralX.offerToRate"), call("ViralX.offerToLike"), call("ViralX.isAppInstalled", t),
                       call("ViralX.openInAppSheet", t), call("ViralX.openApp", t));
    }

    /** Every bridge operation calls its host method with its arguments; the two queries answer the host's value. */
    private static void everyHostCall() {
        NativeDriver.callEveryBridgeOperation(TEXT, 1234, 0.25f);
        checkEqual(expectedHostCalls(TEXT, 1234, 0.25f), HostCalls.take(), "every host call");
        NativeDriver.callEveryBridgeOperation("", -7, 0f);
        checkEqual(expectedHostCalls("", -7, 0f), HostCalls.take(), "every host call with empty texts");

        HostCalls.ready = true;
        check(NativeDriver.isReady(), "isReady true");
        HostCalls.ready = false;
        check(!NativeDriver.isReady(), "isReady false");
        HostCalls.installed.add("com.tavik.名前");
        check(NativeDriver.isAppInstalled("com.tavik.名前"), "installed package");
        check(!NativeDriver.isAppInstalled("com.tavik.other"), "package not installed");
        HostCalls.take();
    }

    /** Text conversion both ways, including texts that are not valid on either side. */
    private static void texts() {
        String[][] toNative = {
            {"名前", "e5908de5898d"}, {"🎈", "f09f8e88"}, {"a\u0000b", "61efbfbd62"}, {"\uD800x", "efbfbd78"},
            {"x\uDC00", "78efbfbd"},  {"", ""},          {"\uFFFF", "efbfbf"},       {"\uD800\uDC00", "f0908080"},
        };
        for (String[] row : toNative) checkEqual(row[1], NativeDriver.utf8Hex(row[0]), "UTF-8 of " + row[0]);
        checkEqual("", NativeDriver.utf8Hex(null), "UTF-8 of null");
        String[][] toJava = {
            {"e5908de5898d", "名前"}, {"f09f8e88", "🎈"},
            {"ff41", "\uFFFDA"},      {"c080", "\uFFFD"},
            {"eda080", "\uFFFD"},     {"f09f8e", "\uFFFD\uFFFD\uFFFD"},
            {"efbfbf", "\uFFFF"},     {"f0908080", "\uD800\uDC00"},
            {"c181", "\uFFFD"},       {"e080af", "\uFFFD"},
        };
        for (String[] row : toJava) checkEqual(row[1], NativeDriver.fromUtf8Hex(row[0]), "Java text of bytes " + row[0]);
    }

    /**
     * 100,000 calls each way: a text the native side kept a local reference to would stay alive;
     * -Xcheck:jni reports any other misuse.
     */
    private static void manyCalls() {
        HostCalls.weakly = true;
        checkEqual(0, NativeDriver.callRepeatedly(100_000, TEXT), "texts still referenced after 100,000 host calls");
        HostCalls.weakly = false;
        checkEqual(100_000, HostCalls.take().size(), "host calls made in one native call");
        NativeDriver.useRecordingListeners();
        for (int i = 0; i < 100_000; ++i) {
            ParseXBridge.parseFetchRankingSetData("id", TEXT, i);
            ViralXBridge.getScreenShotPanelScore();
        }
        checkEqual(100_000, NativeDriver.takeListenerEvents().length, "exported calls");
        NativeDriver.dropListeners();
    }

    /** Termination purges the bridges in order; the ad bridge only while ads were started. */
    private static void termination() {
        NativeDriver.terminate();
        List<Call> purges = List.of(call("AdMobX.destroyAdMobXBridge"), call("AnalyticsX.destroyAnalyticsXBridge"),
            call("GameCenterX.destroyGameCenterXBridge"), call("ViralX.destroyViralXBridge"), call("ParseX.destroyParseXBridge"));
        checkEqual(purges, HostCalls.take(), "termination purges");
        NativeDriver.terminate();
        checkEqual(purges.subList(1, 5), HostCalls.take(), "second termination: the ads were stopped");
    }

    /** A player who was signed in is signed in again silently at the next start-up. */
    private static void signedInStartUp(Path assets, Path work) throws Exception {
        String files = work.resolve("files") + "/";
        check(NativeDriver.launch(assets.toString(), files, 720, 1280), "second launch");
        GameCenterXBridge.onSignIn(true);
        NativeDriver.terminate();
        HostCalls.take();
        check(NativeDriver.launch(assets.toString(), files, 720, 1280), "third launch");
        List<Call> calls = HostCalls.take();
        int setup = calls.indexOf(call("GameCenterX.setup"));
        check(setup >= 0 && calls.indexOf(call("GameCenterX.reSignIn")) == setup + 1, "silent sign-in after set-up: " + calls);
        check(GameCenterXBridge.isGameCenterSignedIn(), "still signed in");
        NativeDriver.terminate();
        HostCalls.take();
    }

    /** The shipped library exports every native function of the host classes; before start-up they answer defaults. */
    private static void shippedLibrary() {
        callEveryListenerFunction();
        checkEqual(0, AdMobXBridge.getDesignPivotBottom(), "pivot");
        checkEqual(100, AdMobXBridge.getDesignAdMobHeight(), "banner height before start-up");
        check(!GameCenterXBridge.isGameCenterSignedIn(), "signed in");
        checkEqual("screen_shot/panel_score.png", ViralXBridge.getScreenShotPanelScore(), "score picture");
        checkEqual("screen_shot/panel_title.png", ViralXBridge.getScreenShotPanelTitle(), "title picture");
        ViralXBridge.getFacebookPageToLike();
        ViralXBridge.getPrivacyPolicyUrl();
        checkEqual("", ParseXBridge.localParsePlatform(), "platform before the engine is up");
        checkEqual("", ParseXBridge.localParseModel(), "model before the engine is up");
        checkEqual("", ParseXBridge.localParseLanguage(), "language before the engine is up");
        checkEqual("", ViralXBridge.getAndroidAppId(), "configuration before the engine is up");
        checkEqual(List.of(), HostCalls.take(), "no host calls without a listener");
    }

    /** A host class without some methods and a missing host class: those calls do nothing. */
    private static void partialHost() {
        NativeDriver.callEveryBridgeOperation(TEXT, 5, 1f);
        List<Call> expected = new ArrayList<>(expectedHostCalls(TEXT, 5, 1f));
        List<String> present = List.of("ViralX.facebookSetAppId", "ViralX.shareTitle", "ViralX.goToRate");
        expected.removeIf(c -> c.name.startsWith("AnalyticsX.") || c.name.startsWith("ViralX.") && !present.contains(c.name));
        checkEqual(expected, HostCalls.take(), "host calls with missing methods and a missing class");
        HostCalls.installed.add("com.tavik.game");
        check(!NativeDriver.isAppInstalled("com.tavik.game"), "isAppInstalled is false without the method");
        checkEqual("screen_shot/panel_title.png", ViralXBridge.getScreenShotPanelTitle(), "exported functions still answer");
        HostCalls.weakly = true;
        checkEqual(0, NativeDriver.callRepeatedly(30_000, TEXT), "texts still referenced with missing methods");
        HostCalls.weakly = false;
        checkEqual(10_000, HostCalls.take().size(), "only the calls with a method arrive");
    }
}
