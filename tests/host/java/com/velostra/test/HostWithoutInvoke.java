package com.velostra.test;

/** A class with no invoke(String): no host bridge object. */
public final class HostWithoutInvoke {
    public void invoke(int report) {}
}
