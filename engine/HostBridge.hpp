#pragma once

#include <memory>
#include <string_view>

namespace engine {

/// An object living in the host application (the phone's shell), reached by method name with one text.
class HostObject {
public:
    virtual ~HostObject() = default;
    virtual void call(std::string_view method, std::string_view text) = 0;
};

/// The engine's bridge to the host application. Texts coming back from the host are queued with
/// Engine::postMessage and delivered between frames.
class HostBridge {
public:
    virtual ~HostBridge() = default;
    /// Creates a host object by its class name; null when the host has no such class.
    virtual std::unique_ptr<HostObject> createObject(std::string_view className) = 0;
};

}  // namespace engine
