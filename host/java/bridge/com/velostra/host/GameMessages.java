package com.velostra.host;

import java.util.Objects;

/**
 * How the host application answers the game: a text for a named method of a named scene object,
 * e.g. send("HostMessageReceiver", "GetAndroidMsg", "RewardBuyCar"). Any thread may send; the game
 * receives the text on its own thread at the start of its next frame.
 */
public final class GameMessages {
    // The game's inbox, set and cleared by the game's bridge under this class's monitor; 0 while no
    // game listens.
    private static long inbox;

    private GameMessages() {}

    /** Sends {@code text} to {@code methodName} of the scene object {@code objectName}; false when no game listens. */
    public static synchronized boolean send(String objectName, String methodName, String text) {
        Objects.requireNonNull(objectName, "objectName");
        Objects.requireNonNull(methodName, "methodName");
        Objects.requireNonNull(text, "text");
        if (inbox == 0) return false;
        post(inbox, objectName, methodName, text);
        return true;
    }

    private static native void post(long inbox, String objectName, String methodName, String text);
}
