package com.tavik;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Objects;
import java.util.Set;

/**
 * What the bridge classes of this host do with the native side's calls: each call is recorded with
 * its arguments, in order, and the two queries answer from the settings below. Main thread only.
 */
public final class HostCalls {
    /** One call: "Bridge.method" and its arguments. */
    public static final class Call {
        public final String name;
        public final List<Object> args;

        public Call(String name, Object... args) {
            this.name = name;
            this.args = Arrays.asList(args);
        }

        @Override
        public boolean equals(Object other) {
            return other instanceof Call && ((Call) other).name.equals(name) && ((Call) other).args.equals(args);
        }

        @Override
        public int hashCode() {
            return Objects.hash(name, args);
        }

        @Override
        public String toString() {
            return name + args;
        }
    }

    /** The answer of GameCenterXBridge.isReady. */
    public static boolean ready = false;
    /** The packages ViralXBridge.isAppInstalled answers true for. */
    public static final Set<String> installed = new HashSet<>();

    /**
     * When set, calls are only counted and their arguments held weakly, so that a test can see
     * whether the native side still holds them.
     */
    public static boolean weakly = false;

    private static final List<Call> calls = new ArrayList<>();
    private static final List<WeakReference<Object>> weakArguments = new ArrayList<>();

    private HostCalls() {}

    public static void record(String name, Object... args) {
        if (!weakly) {
            calls.add(new Call(name, args));
            return;
        }
        for (Object arg : args) weakArguments.add(new WeakReference<>(arg));
        calls.add(new Call(name));
    }

    /** After a full collection: how many arguments recorded weakly are still referenced somewhere. */
    public static int liveWeakArguments() {
        System.gc();
        int live = 0;
        for (WeakReference<Object> arg : weakArguments) {
            if (arg.get() != null) ++live;
        }
        weakArguments.clear();
        return live;
    }

    /** The calls recorded since the last take, oldest first; the record starts empty again. */
    public static List<Call> take() {
        List<Call> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }
}
