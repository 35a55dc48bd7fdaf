package com.velostra.test;

import com.velostra.host.GameMessages;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;

/** A host that answers nonstop: several threads sending to the scene object "Echo" in a loop. */
public final class FloodHost {
    private FloodHost() {}

    /** Sends {@code each} texts from each of {@code threads} threads; returns how many the game took. */
    public static int flood(int threads, int each) throws InterruptedException {
        AtomicInteger taken = new AtomicInteger();
        List<Thread> senders = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            Thread sender = new Thread(() -> {
                for (int i = 0; i < each; ++i) {
                    if (GameMessages.send("Echo", "heard", "RewardBuyCar")) taken.incrementAndGet();
                }
            }, "flood " + t);
            senders.add(sender);
            sender.start();
        }
        for (Thread sender : senders) sender.join();
        return taken.get();
    }

    /** Sends one text of {@code length} characters; returns what it threw, or "" when nothing. */
    public static String sendHuge(int length) {
        try {
            GameMessages.send("Echo", "heard", "x".repeat(length));
            return "";
        } catch (IllegalArgumentException e) {
            return e.getMessage();
        }
    }
}
