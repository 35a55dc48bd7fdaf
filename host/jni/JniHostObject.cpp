#include "host/jni/JniHostObject.hpp"

#include <algorithm>

#include "engine/Log.hpp"
#include "host/jni/JniSupport.hpp"

namespace host {

JniHostObject::JniHostObject(std::weak_ptr<const Link> link, std::string className, jobject object, jmethodID invoke)
    : link_(std::move(link)), className_(std::move(className)), object_(object), methods_{{"invoke", invoke}} {}

JniHostObject::~JniHostObject() {
    // Without the bridge the reference stays with the VM, which outlives the game anyway.
    const std::shared_ptr<const Link> link = link_.lock();
    if (!link) return;
    if (JNIEnv* env = javaEnvOfThisThread(link->vm)) env->DeleteGlobalRef(object_);
}

void JniHostObject::call(std::string_view method, std::string_view text) {
    const std::shared_ptr<const Link> link = link_.lock();
    if (!link) return;
    JNIEnv* env = javaEnvOfThisThread(link->vm);
    const auto fail = [&](const std::string& why) {
        link->log.error("the host object " + className_ + " missed a call of \"" + std::string(method) + "\": " + why);
    };
    if (!env) return fail("this thread cannot enter the Java VM");
    const jmethodID id = methodNamed(*env, method);
    if (!id) return fail("its class has no method " + std::string(method) + "(String)");
    const LocalRef<jstring> argument(*env, newJavaString(*env, text));
    if (!argument) return fail(takeJavaException(*env));
    env->CallVoidMethod(object_, id, argument.get());
    if (std::string thrown = takeJavaException(*env); !thrown.empty()) fail("it threw " + thrown);
}

jmethodID JniHostObject::methodNamed(JNIEnv& env, std::string_view method) {
    const auto known = std::find_if(methods_.begin(), methods_.end(), [&](const auto& m) { return m.first == method; });
    if (known != methods_.end()) return known->second;
    const LocalRef<jclass> javaClass(env, env.GetObjectClass(object_));
    const jmethodID id = env.GetMethodID(javaClass.get(), std::string(method).c_str(), "(Ljava/lang/String;)V");
    // The NoSuchMethodError says no more than the caller will. A missing method is remembered too,
    // so a report sent again does not throw again.
    if (!id) takeJavaException(env);
    methods_.emplace_back(std::string(method), id);
    return id;
}

}  // namespace host
