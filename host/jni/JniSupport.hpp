#pragma once

#include <jni.h>

#include <string>
#include <string_view>
#include <utility>

namespace host {

/// The calling thread's JNI environment. A thread the VM does not know yet (a phone's game thread)
/// is attached as a daemon, so that it never holds up the VM's exit. Null when the VM refuses.
JNIEnv* javaEnvOfThisThread(JavaVM& vm);

/// Takes the pending Java exception out of `env` and describes it, e.g.
/// "java.lang.IllegalStateException: no shell"; empty when none is pending. Nothing is left pending.
std::string takeJavaException(JNIEnv& env);

/// A Java string holding `utf8`. Java keeps UTF-16 (and JNI's "UTF" is modified UTF-8, which
/// spells characters outside the basic plane differently), so the text is converted, not copied.
/// Null, with an exception pending, when the VM is out of memory.
jstring newJavaString(JNIEnv& env, std::string_view utf8);
/// The text of a Java string in UTF-8; empty for null.
std::string utf8OfJava(JNIEnv& env, jstring text);

/// A local reference that is deleted when it goes. A native thread has no Java frame that would
/// free its local references, so a game thread that reports for hours must free each one.
template <class Reference>
class LocalRef {
public:
    LocalRef(JNIEnv& env, Reference reference) : env_(&env), reference_(reference) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    ~LocalRef() {
        if (reference_) env_->DeleteLocalRef(reference_);
    }
    Reference get() const { return reference_; }
    explicit operator bool() const { return reference_ != nullptr; }

private:
    JNIEnv* env_;
    Reference reference_;
};

/// Java's name of a class in JNI's spelling: "com.velostra.shell.GameBridge" as "com/velostra/shell/GameBridge".
std::string jniClassName(std::string_view javaName);

}  // namespace host
