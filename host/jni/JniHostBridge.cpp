/*
 * Connects the game to host classes in a Java VM, in both directions. Construction looks up each
 * named class and keeps its IDs or the reason it failed, then registers the native method behind
 * GameMessages.post and publishes the inbox's address in a static Java field. Java threads pass
 * that address back with each answer, which waits in the inbox until deliverAnswers moves it to
 * the engine. Destruction withdraws the address before the inbox goes away.
 */
#include "host/jni/JniHostBridge.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Engine.hpp"
#include "host/jni/JniSupport.hpp"

namespace host {

namespace {

// ThrowNew only marks the exception as pending; Java sees it once the native method returns. If
// the class cannot be found, the error FindClass raised is pending instead.
void throwIllegalArgument(JNIEnv& env, const std::string& why) {
    if (const LocalRef<jclass> error(env, env.FindClass("java/lang/IllegalArgumentException")); error)
        env.ThrowNew(error.get(), why.c_str());
}

/// GameMessages.post: an answer of the host, on whatever Java thread sent it; false when the inbox
/// is full. GameMessages holds its monitor around the call, and the bridge takes the same monitor
/// before it lets go of the inbox, so `inbox` is alive here.
jboolean JNICALL postAnswer(JNIEnv* env, jclass, jlong inbox, jstring objectName, jstring method, jstring text) {
    // A zero inbox is what stopReceiving leaves behind, so an answer sent after the bridge has
    // gone simply returns false.
    if (!inbox || !objectName || !method || !text) return JNI_FALSE;
    HostInbox& target = *reinterpret_cast<HostInbox*>(inbox);
    const auto tooLarge = [&](std::size_t bytes) {
        throwIllegalArgument(*env, "a text for the game may have " + std::to_string(HostInbox::maxTextBytes) +
                                       " bytes; this one has at least " + std::to_string(bytes));
        return JNI_FALSE;
    };
    // UTF-8 takes a byte or more for each UTF-16 unit: one too long in units is refused uncopied.
    const std::size_t units = static_cast<std::size_t>(env->GetStringLength(objectName)) +
                              static_cast<std::size_t>(env->GetStringLength(method)) +
                              static_cast<std::size_t>(env->GetStringLength(text));
    // This catches 16385 units at once. A text of 10000 units that take three bytes each passes
    // here, and post refuses it at 30000 bytes.
    if (units > HostInbox::maxTextBytes) {
        target.refuseTooLarge(units);
        return tooLarge(units);
    }
    try {
        std::string name = utf8OfJava(*env, objectName), methodName = utf8OfJava(*env, method);
        std::string answer = utf8OfJava(*env, text);
        // Summed before the call, since the strings are moved from there and the TooLarge case
        // still needs the size.
        const std::size_t bytes = name.size() + methodName.size() + answer.size();
        switch (target.post(std::move(name), std::move(methodName), std::move(answer))) {
            case HostInbox::Posted::Accepted: return JNI_TRUE;
            case HostInbox::Posted::Dropped: return JNI_FALSE;
            case HostInbox::Posted::TooLarge: return tooLarge(bytes);
        }
    } catch (const std::exception& e) {
        // A C++ exception must not unwind through the VM: the sender hears of it in Java.
        if (const LocalRef<jclass> error(*env, env->FindClass("java/lang/IllegalStateException")); error)
            env->ThrowNew(error.get(), e.what());
    }
    return JNI_FALSE;
}

}  // namespace

// If this thread cannot enter the VM, the bridge still exists but knows no classes: createObject
// refuses every name and receivesAnswers is false.
JniHostBridge::JniHostBridge(engine::Engine& engine, JavaVM& vm, const std::vector<std::string>& hostClasses)
    : engine_(engine), vm_(vm), link_(std::make_shared<const JniHostObject::Link>(JniHostObject::Link{vm, engine.log()})) {
    JNIEnv* env = javaEnvOfThisThread(vm_);
    if (!env) {
        engine_.log().error("the host bridge cannot enter the Java VM from this thread");
        return;
    }
    for (const std::string& name : hostClasses) classes_.push_back(lookUp(*env, name));
    startReceiving(*env);
}

JniHostBridge::~JniHostBridge() {
    JNIEnv* env = javaEnvOfThisThread(vm_);
    if (!env) return;
    // Must happen in the destructor's body: inbox_ is destroyed after it, and until then a Java
    // thread may be posting to it.
    stopReceiving(*env);
    for (const HostClass& hostClass : classes_)
        if (hostClass.javaClass) env->DeleteGlobalRef(hostClass.javaClass);
}

// A failed step leaves a Java exception pending, which is taken into `problem` before the next
// class is looked up. A failure is stored rather than reported, and createObject logs it when that
// class is asked for.
JniHostBridge::HostClass JniHostBridge::lookUp(JNIEnv& env, const std::string& name) const {
    HostClass found;
    found.name = name;
    const LocalRef<jclass> javaClass(env, env.FindClass(jniClassName(name).c_str()));
    if (!javaClass) {
        found.problem = "the class cannot be loaded: " + takeJavaException(env);
        return found;
    }
    found.constructor = env.GetMethodID(javaClass.get(), "<init>", "()V");
    if (!found.constructor) {
        found.problem = "the class has no constructor without arguments: " + takeJavaException(env);
        return found;
    }
    found.invoke = env.GetMethodID(javaClass.get(), "invoke", "(Ljava/lang/String;)V");
    if (!found.invoke) {
        found.problem = "the class has no method invoke(String): " + takeJavaException(env);
        return found;
    }
    // FindClass gave a local reference, which does not outlast this function; the global one also
    // keeps the class loaded, and with it the method IDs valid. It is made last, so a class with a
    // problem has none to delete.
    found.javaClass = static_cast<jclass>(env.NewGlobalRef(javaClass.get()));
    return found;
}

std::unique_ptr<engine::HostObject> JniHostBridge::createObject(std::string_view className) {
    const auto hostClass =
        std::find_if(classes_.begin(), classes_.end(), [&](const HostClass& c) { return c.name == className; });
    const auto refuse = [&](const std::string& why) -> std::unique_ptr<engine::HostObject> {
        engine_.log().debug("no host object of " + std::string(className) + ": " + why);
        return nullptr;
    };
    if (hostClass == classes_.end()) return refuse("the class was not looked up when the host bridge was made");
    if (!hostClass->problem.empty()) return refuse(hostClass->problem);
    JNIEnv* env = javaEnvOfThisThread(vm_);
    if (!env) return refuse("this thread cannot enter the Java VM");
    const LocalRef<jobject> made(*env, env->NewObject(hostClass->javaClass, hostClass->constructor));
    // The exception is checked before any further JNI call, as most of them may not be made while
    // one is pending.
    if (std::string thrown = takeJavaException(*env); !thrown.empty() || !made)
        return refuse("its constructor threw " + (thrown.empty() ? std::string("nothing, yet made nothing") : thrown));
    // The new object owns this global reference and deletes it in its destructor if the bridge's
    // link still exists. It holds the link weakly, so it may outlive the bridge.
    return std::make_unique<JniHostObject>(link_, hostClass->name, env->NewGlobalRef(made.get()), hostClass->invoke);
}

void JniHostBridge::deliverAnswers() { inbox_.deliverTo(engine_); }

// Each step that fails logs why and leaves messages_ null, which is how receivesAnswers and
// stopReceiving know that nothing was published.
void JniHostBridge::startReceiving(JNIEnv& env) {
    const LocalRef<jclass> messages(env, env.FindClass(jniClassName(messagesClass).c_str()));
    const auto fail = [&](const std::string& why) {
        engine_.log().error("the host cannot answer the game: " + std::string(messagesClass) + " " + why);
    };
    if (!messages) return fail("cannot be loaded: " + takeJavaException(env));
    // The signature lists postAnswer's parameters after the environment and class: a long for the
    // inbox address and three strings, returning a boolean.
    const JNINativeMethod post{const_cast<char*>("post"),
                               const_cast<char*>("(JLjava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z"),
                               reinterpret_cast<void*>(&postAnswer)};
    // Registered before the address is published, so post has its native code by the time the
    // field is set.
    if (env.RegisterNatives(messages.get(), &post, 1) != JNI_OK) return fail("lacks post: " + takeJavaException(env));
    inboxField_ = env.GetStaticFieldID(messages.get(), "inbox", "J");
    if (!inboxField_) return fail("lacks its field inbox: " + takeJavaException(env));
    messages_ = static_cast<jclass>(env.NewGlobalRef(messages.get()));
    env.MonitorEnter(messages_);
    // Overwrites the address of an earlier bridge, if there is one, so answers go to the newest.
    env.SetStaticLongField(messages_, inboxField_, reinterpret_cast<jlong>(&inbox_));
    env.MonitorExit(messages_);
}

void JniHostBridge::stopReceiving(JNIEnv& env) {
    if (!messages_) return;
    // Under GameMessages' monitor: once it is let go, no answer can still be on its way into the inbox.
    env.MonitorEnter(messages_);
    // With bridge A made before bridge B the field holds B's inbox; destroying A must leave it
    // alone, or B would stop receiving.
    if (env.GetStaticLongField(messages_, inboxField_) == reinterpret_cast<jlong>(&inbox_))
        env.SetStaticLongField(messages_, inboxField_, 0);
    env.MonitorExit(messages_);
    env.DeleteGlobalRef(messages_);
}

}  // namespace host
