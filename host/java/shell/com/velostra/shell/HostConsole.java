package com.velostra.shell;

import com.velostra.host.GameMessages;
import java.io.BufferedReader;
import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStreamReader;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayDeque;
import java.util.Deque;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/**
 * The desktop host application: prints each report of the game as it arrives, shows rewarded
 * adverts (pretended) and answers them, and grants custom rewards, by commands typed on standard
 * input or, for adverts, by itself after a delay. One per process, since the game may create its
 * bridge object more than once and there is one terminal.
 *
 * <p>System properties: {@code velostra.host.autoAnswer} answers each advert as watched that many
 * seconds after it was requested (default: only by the command "watch"); {@code
 * velostra.host.console=false} reads no commands.
 */
public final class HostConsole {
    /** The scene object the game receives answers on, and its two methods. */
    public static final String RECEIVER = "HostMessageReceiver";
    public static final String ADVERT_WATCHED = "GetAndroidMsg";
    public static final String CUSTOM_REWARD = "CustomReward";
    /** Reports that ask for a rewarded advert start with this. */
    public static final String ADVERT_REQUEST = "Reward";

    private static final String HELP =
            "commands: watch [REQUEST] (answer the oldest or the named advert as watched), reward TEXT (a custom"
                    + " reward: the number after the text's last m, in coins, e.g. reward coinm25 grants 25 coins;"
                    + " the coins are the game's own addition), auto SECONDS|off (answer adverts by themselves), pending, help";

    private static HostConsole shared;

    private final PrintStream out;
    private final Deque<String> adverts = new ArrayDeque<>();
    private final ScheduledExecutorService timer = Executors.newSingleThreadScheduledExecutor(daemon("advert timer"));
    private double autoAnswerSeconds; // negative: adverts wait for "watch"

    private HostConsole(PrintStream out, double autoAnswerSeconds) {
        this.out = out;
        this.autoAnswerSeconds = autoAnswerSeconds;
    }

    /** The process's console, started at its first use. */
    public static synchronized HostConsole shared() {
        if (shared == null) {
            // UTF-8 whatever the locale: the game's texts are Chinese as often as not.
            PrintStream out = new PrintStream(new FileOutputStream(FileDescriptor.out), true, StandardCharsets.UTF_8);
            shared = new HostConsole(out, seconds(System.getProperty("velostra.host.autoAnswer")));
            if (!"false".equals(System.getProperty("velostra.host.console"))) shared.readCommands();
        }
        return shared;
    }

    /** A report of the game. */
    public synchronized void report(String text) {
        say("report " + text);
        if (!text.startsWith(ADVERT_REQUEST) || text.length() == ADVERT_REQUEST.length()) return;
        if (autoAnswerSeconds >= 0) {
            say("advert " + text + " plays for " + autoAnswerSeconds + " s");
            timer.schedule(() -> answerAdvert(text), Math.round(autoAnswerSeconds * 1000), TimeUnit.MILLISECONDS);
        } else {
            adverts.add(text);
            say("advert " + text + " is showing; type \"watch\" when it has been watched");
        }
    }

    /** Runs one command line, as typed on the console. */
    public synchronized void command(String line) {
        String[] words = line.trim().split("\\s+", 2);
        String argument = words.length > 1 ? words[1] : "";
        switch (words[0]) {
            case "" -> {}
            case "watch" -> watch(argument);
            case "reward" -> {
                if (argument.isEmpty()) say("reward needs a text, e.g. reward coinm25");
                else answer(CUSTOM_REWARD, argument);
            }
            case "auto" -> auto(argument);
            case "pending" -> say(adverts.isEmpty() ? "no advert is showing" : "showing: " + String.join(", ", adverts));
            case "help" -> say(HELP);
            default -> say("unknown command \"" + words[0] + "\"; " + HELP);
        }
    }

    private void watch(String request) {
        if (request.isEmpty()) request = adverts.isEmpty() ? null : adverts.peekFirst();
        if (request == null) {
            say("no advert is showing");
            return;
        }
        adverts.remove(request);
        answer(ADVERT_WATCHED, request);
    }

    private void auto(String argument) {
        double seconds = argument.equals("off") ? -1 : seconds(argument);
        if (seconds < 0 && !argument.equals("off")) {
            say("auto needs SECONDS (0 or more) or off");
            return;
        }
        autoAnswerSeconds = seconds;
        say(seconds < 0 ? "adverts wait for \"watch\"" : "adverts answer themselves after " + seconds + " s");
        // Those already showing are answered now.
        while (seconds >= 0 && !adverts.isEmpty()) answer(ADVERT_WATCHED, adverts.pollFirst());
    }

    private synchronized void answerAdvert(String request) {
        answer(ADVERT_WATCHED, request);
    }

    private void answer(String method, String text) {
        // Said first: the game may act on the answer before send returns.
        say("answers " + method + " " + text);
        if (!GameMessages.send(RECEIVER, method, text)) say("no game took it (none listening, or it holds all it can); the answer is lost");
    }

    private void say(String line) {
        out.println("[host] " + line);
    }

    private void readCommands() {
        say("Velostra's Java host is listening; " + HELP);
        Thread reader = daemon("host console").newThread(() -> {
            try (BufferedReader in = new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8))) {
                for (String line; (line = in.readLine()) != null; ) command(line);
            } catch (IOException e) {
                say("the console stopped: " + e.getMessage());
            }
        });
        reader.start();
    }

    /** Seconds written as a decimal number; -1 when absent or not one. */
    private static double seconds(String text) {
        if (text == null || text.isEmpty()) return -1;
        try {
            double seconds = Double.parseDouble(text);
            return seconds >= 0 && seconds < 1e6 ? seconds : -1;
        } catch (NumberFormatException e) {
            return -1;
        }
    }

    private static java.util.concurrent.ThreadFactory daemon(String name) {
        return task -> {
            Thread thread = new Thread(task, name);
            thread.setDaemon(true);
            return thread;
        };
    }
}
