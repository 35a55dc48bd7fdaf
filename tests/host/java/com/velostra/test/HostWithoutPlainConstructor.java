package com.velostra.test;

/** A host that can only be made with an argument. */
public final class HostWithoutPlainConstructor {
    public HostWithoutPlainConstructor(String shell) {}

    public void invoke(String text) {}
}
