/*
 * Helpers between C++ and Java through JNI: finding a thread's environment, turning a pending
 * exception into text and converting strings. Java text goes through UTF-16 in both directions,
 * and the exception helper reads its description through the same string conversion. Nothing is
 * kept between calls.
 */
#include "host/jni/JniSupport.hpp"

#include <algorithm>

#include "host/Utf16.hpp"

namespace host {

JNIEnv* javaEnvOfThisThread(JavaVM& vm) {
    void* env = nullptr;
    const jint state = vm.GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    // Attaching helps only a detached thread; another answer, such as an unsupported version, ends
    // in null.
    if (state != JNI_EDETACHED) return nullptr;
    if (vm.AttachCurrentThreadAsDaemon(&env, nullptr) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

std::string takeJavaException(JNIEnv& env) {
    if (!env.ExceptionCheck()) return {};
    const LocalRef<jthrowable> thrown(env, env.ExceptionOccurred());
    // The throwable is fetched before this, while it is still pending, and cleared before the
    // lookups below, since JNI forbids most calls with an exception pending.
    env.ExceptionClear();
    std::string described = "a Java exception";
    const LocalRef<jclass> throwable(env, env.FindClass("java/lang/Throwable"));
    const jmethodID toString = throwable ? env.GetMethodID(throwable.get(), "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        const LocalRef<jstring> text(env, static_cast<jstring>(env.CallObjectMethod(thrown.get(), toString)));
        // If toString itself threw or returned null, the general wording stays.
        if (!env.ExceptionCheck() && text) described = utf8OfJava(env, text.get());
    }
    // Whatever describing it threw in turn is dropped: the caller hears of the first one.
    env.ExceptionClear();
    return described;
}

jstring newJavaString(JNIEnv& env, std::string_view utf8) {
    const std::u16string text = utf16Of(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // The length is passed explicitly, so the text needs no terminator.
    return env.NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

std::string utf8OfJava(JNIEnv& env, jstring text) {
    if (!text) return {};
    std::u16string units(static_cast<std::size_t>(env.GetStringLength(text)), u'\0');
    env.GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return utf8Of(units);
}

std::string jniClassName(std::string_view javaName) {
    std::string name(javaName);
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

}  // namespace host
