package com.tavik.AnalyticsX;

import com.tavik.HostCalls;

/**
 * The analytics service's host class. The native side calls the static methods below; each is recorded in
 * {@link HostCalls}. The static native methods are the native side's answers.
 */
public final class AnalyticsXBridge {
    private AnalyticsXBridge() {}

    public static void reportEvent(String category, String action, String label, String value) {
        HostCalls.record("AnalyticsX.reportEvent", category, action, label, value);
    }

    public static void destroyAnalyticsXBridge() {
        HostCalls.record("AnalyticsX.destroyAnalyticsXBridge");
    }
}
