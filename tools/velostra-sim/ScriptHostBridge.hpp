#pragma once

#include <memory>
#include <string_view>

#include "engine/HostBridge.hpp"

namespace sim {

class SimOutput;

/// A stand-in for the host application: any class can be created (until `refuseObjects`), and
/// every text sent to a created object's method "invoke" is printed as a report line.
class ScriptHostBridge : public engine::HostBridge {
public:
    static constexpr std::string_view reportMethod = "invoke";

    explicit ScriptHostBridge(SimOutput& output) : output_(output) {}

    std::unique_ptr<engine::HostObject> createObject(std::string_view className) override;
    /// From now on no object can be created, as on a device without the host application.
    void refuseObjects() { refusing_ = true; }

private:
    SimOutput& output_;
    bool refusing_ = false;
};

}  // namespace sim
