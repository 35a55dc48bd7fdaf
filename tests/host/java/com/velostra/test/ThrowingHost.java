package com.velostra.test;

/** A host whose constructor fails. */
public final class ThrowingHost {
    public ThrowingHost() {
        throw new IllegalStateException("no shell here");
    }

    public void invoke(String text) {}
}
