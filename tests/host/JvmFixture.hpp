#pragma once

#include <gtest/gtest.h>

#include <jni.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/jni/JavaVmLauncher.hpp"
#include "host/jni/JniSupport.hpp"

namespace jvmtest {

using Lines = std::vector<std::string>;

/// The test process's Java VM, started by the first test that asks: a process can start only one.
/// Checked JNI turns a misuse of JNI (an exception left pending, a bad reference) into a failure.
inline JavaVM& testVm() {
    static JavaVM* const vm = [] {
        host::JavaVmSettings settings;
        settings.libraries = host::JavaVmLauncher::usualLibraries();
        settings.classPath = VELOSTRA_TEST_CLASS_PATH;
        settings.options = {"-Xrs", "-Xcheck:jni", "-Dvelostra.host.console=false"};
        std::string problem;
        JavaVM* started = host::JavaVmLauncher::start(settings, problem);
        if (!started) throw std::runtime_error("the test's Java VM: " + problem);
        return started;
    }();
    return *vm;
}

inline JNIEnv& testEnv() {
    JNIEnv* env = host::javaEnvOfThisThread(testVm());
    if (!env) throw std::runtime_error("the test thread cannot enter the Java VM");
    return *env;
}

/// Calls the static method `name` of `className` with one string; fails the test on an exception.
inline void callStatic(const char* className, const char* name, const char* signature, std::string_view text) {
    JNIEnv& env = testEnv();
    const host::LocalRef<jclass> javaClass(env, env.FindClass(className));
    ASSERT_TRUE(javaClass) << host::takeJavaException(env);
    const jmethodID method = env.GetStaticMethodID(javaClass.get(), name, signature);
    ASSERT_TRUE(method) << host::takeJavaException(env);
    const host::LocalRef<jstring> argument(env, host::newJavaString(env, text));
    env.CallStaticVoidMethod(javaClass.get(), method, argument.get());
    const std::string thrown = host::takeJavaException(env);
    EXPECT_EQ(thrown, "") << className << "." << name;
}

/// Whether GameMessages.send reaches a game now; a game that hears gets "listening?" for the method
/// "codePoints" of its object "Echo".
inline bool gameListens() {
    JNIEnv& env = testEnv();
    const host::LocalRef<jclass> messages(env, env.FindClass("com/velostra/host/GameMessages"));
    const jmethodID send = env.GetStaticMethodID(
        messages.get(), "send", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z");
    const host::LocalRef<jstring> object(env, host::newJavaString(env, "Echo"));
    const host::LocalRef<jstring> method(env, host::newJavaString(env, "codePoints"));
    const host::LocalRef<jstring> text(env, host::newJavaString(env, "listening?"));
    const bool heard = env.CallStaticBooleanMethod(messages.get(), send, object.get(), method.get(), text.get());
    EXPECT_EQ(host::takeJavaException(env), "");
    return heard;
}

}  // namespace jvmtest
