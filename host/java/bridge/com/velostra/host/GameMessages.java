package com.velostra.host;

import java.util.Objects;

/**
 * How the host application answers the game: a text for a named method of a named scene object,
 * e.g. send("HostMessageReceiver", "GetAndroidMsg", "RewardBuyCar"). Any thread may send; the game
 * receives the text on its own thread at the start of its next frame. Between two frames the game
 * holds at most 1024 texts or 1 MiB; one text, names included, has at most 16 KiB in UTF-8.
 */
public final class GameMessages {
    // The game's inbox, set and cleared by the game's bridge under this class's monitor; 0 while no
    // game listens.
    private static long inbox;

    private GameMessages() {}

    /**
     * Sends {@code text} to {@code methodName} of the scene object {@code objectName}; false when no
     * game listens or the game holds all it can until its next frame (the text is then lost).
     *
     * @throws IllegalArgumentException when the text is longer than a text for the game may be
     */
    public static synchronized boolean send(String objectName, String methodName, String text) {
        Objects.requireNonNull(objectName, "objectName");
        Objects.requireNonNull(methodName, "methodName");
        Objects.requireNonNull(text, "text");
        if (inbox == 0) return false;
        return post(inbox, objectName, methodName, text);
    }

    private static native boolean post(long inbox, String objectName, String methodName, String text);
}
