package com.tavik.test;

/** The native side as the contract test drives it (tests/host/jvm/NativeDriver.cpp). */
final class NativeDriver {
    private NativeDriver() {}

    /** Runs the application's start-up on a frame of the given size; false when it fails. */
    static native boolean launch(String assetDir, String writableDir, int width, int height);
    /** Runs the application's termination. */
    static native void terminate();

    /** Makes one recording listener the listener of all four bridges. */
    static native void useRecordingListeners();
    /** Leaves every bridge without a listener. */
    static native void dropListeners();
    /** What the recording listener heard since the last take, as "operation arg|arg". */
    static native String[] takeListenerEvents();

    static native void callEveryBridgeOperation(String text, int number, float seconds);
    static native boolean isReady();
    static native boolean isAppInstalled(String packageId);
    /**
     * Makes that many host calls from within one native call while the host holds their arguments
     * weakly; answers how many of those arguments were still referenced at the end of the call.
     */
    static native int callRepeatedly(int times, String text);

    static native String utf8Hex(String text);
    static native String fromUtf8Hex(String hex);
}
