#pragma once

#include <jni.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/HostBridge.hpp"
#include "host/HostInbox.hpp"
#include "host/jni/JniHostObject.hpp"

namespace engine {
class Engine;
}

namespace host {

/// The host application in a Java VM: host objects are Java objects made by class name with their
/// no-argument constructor, reports are calls of their "invoke" with a Java string, and the host
/// answers through GameMessages.send(object, method, text) from any Java thread; answers wait in an
/// inbox until the game thread hands them on between frames. On a desktop the VM comes from
/// JavaVmLauncher, on a phone from the platform.
class JniHostBridge : public engine::HostBridge {
public:
    /// The Java half of the bridge, which the host calls to answer.
    static constexpr std::string_view messagesClass = "com.velostra.host.GameMessages";

    /// Looks `hostClasses` up now, on the calling thread: a phone's class loader finds the
    /// application's classes only from its main thread, not from a native game thread. Only these
    /// classes can be created later. The last bridge made receives the host's answers.
    JniHostBridge(engine::Engine& engine, JavaVM& vm, const std::vector<std::string>& hostClasses);
    JniHostBridge(const JniHostBridge&) = delete;
    JniHostBridge& operator=(const JniHostBridge&) = delete;
    ~JniHostBridge() override;

    /// A new Java object of `className`; null, with the reason logged, when the class was not
    /// found, has no "invoke(String)" or no-argument constructor, or its constructor threw.
    std::unique_ptr<engine::HostObject> createObject(std::string_view className) override;
    /// Moves the answers received so far to the engine, which delivers them at the start of its
    /// next frame. Call on the game thread, once before each frame.
    void deliverAnswers();
    /// False when the VM lacks the bridge's Java half: then the host cannot answer.
    bool receivesAnswers() const { return messages_ != nullptr; }

private:
    struct HostClass {
        std::string name;
        jclass javaClass = nullptr;  // global reference
        jmethodID constructor = nullptr;
        jmethodID invoke = nullptr;
        std::string problem;  // why it cannot be created, when it cannot
    };
    HostClass lookUp(JNIEnv& env, const std::string& name) const;
    void startReceiving(JNIEnv& env);
    void stopReceiving(JNIEnv& env);

    engine::Engine& engine_;
    JavaVM& vm_;
    std::shared_ptr<const JniHostObject::Link> link_;
    std::vector<HostClass> classes_;
    HostInbox inbox_;
    jclass messages_ = nullptr;  // global reference
    jfieldID inboxField_ = nullptr;
};

}  // namespace host
