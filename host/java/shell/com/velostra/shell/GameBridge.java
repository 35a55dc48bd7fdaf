package com.velostra.shell;

/**
 * The host application's bridge object. The game creates it by this class name with the
 * constructor without arguments and reports every menu action and match event to {@link #invoke}.
 */
public final class GameBridge {
    private final HostConsole console = HostConsole.shared();

    public GameBridge() {}

    /** One report of the game, e.g. "Openmain manue" or "RewardBuyCar". */
    public void invoke(String report) {
        console.report(report);
    }
}
