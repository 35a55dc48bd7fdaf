package com.velostra.test;

import com.velostra.host.GameMessages;
import java.util.StringJoiner;
import java.util.concurrent.Semaphore;
import java.util.concurrent.TimeUnit;

/**
 * A host that answers each report to the scene object "Echo": "heard" with the text as Java got it
 * and "codePoints" with its characters in hex, so a test sees both what arrived and how Java
 * reads it. "throw:WHY" throws instead; "later:TEXT" answers "heard" TEXT from a thread of its own.
 */
public final class EchoHost {
    private static final Semaphore sentLater = new Semaphore(0);

    public void invoke(String text) {
        if (text.startsWith("throw:")) throw new IllegalStateException(text.substring("throw:".length()));
        if (text.startsWith("later:")) {
            String answer = text.substring("later:".length());
            Thread sender = new Thread(() -> {
                GameMessages.send("Echo", "heard", answer);
                sentLater.release();
            }, "echo sender");
            sender.start();
            return;
        }
        GameMessages.send("Echo", "heard", text);
        StringJoiner codePoints = new StringJoiner(" ");
        text.codePoints().forEach(c -> codePoints.add(Integer.toHexString(c)));
        GameMessages.send("Echo", "codePoints", codePoints.toString());
    }

    /** Waits until a "later:" answer has been sent; false when none was within the time. */
    public static boolean awaitLaterAnswer(long milliseconds) throws InterruptedException {
        return sentLater.tryAcquire(milliseconds, TimeUnit.MILLISECONDS);
    }
}
