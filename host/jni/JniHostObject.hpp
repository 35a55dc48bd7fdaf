#pragma once

#include <jni.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/HostBridge.hpp"

namespace engine {
class Log;
}

namespace host {

/// A Java object of the host application, called by method name with one string. The game may
/// keep it longer than its bridge lives (it is never released); once the bridge is gone its calls
/// do nothing.
class JniHostObject : public engine::HostObject {
public:
    /// What the object reaches while its bridge lives.
    struct Link {
        JavaVM& vm;
        const engine::Log& log;
    };

    /// Takes `object` as a global reference; `invoke` is the id of its method "invoke".
    JniHostObject(std::weak_ptr<const Link> link, std::string className, jobject object, jmethodID invoke);
    JniHostObject(const JniHostObject&) = delete;
    JniHostObject& operator=(const JniHostObject&) = delete;
    ~JniHostObject() override;

    /// Calls the object's method `method(String)`. What the method throws is caught and logged:
    /// no error of the host reaches the game, and nothing is left pending in the VM.
    void call(std::string_view method, std::string_view text) override;
    const std::string& className() const { return className_; }

private:
    /// The id of `method(String)`, looked up at its first call; null when the class has none.
    jmethodID methodNamed(JNIEnv& env, std::string_view method);

    std::weak_ptr<const Link> link_;
    std::string className_;
    jobject object_;
    std::vector<std::pair<std::string, jmethodID>> methods_;
};

}  // namespace host
