/*
 * Creates host objects that turn a call to "invoke" into a report line and a call to any other
 * method into an error line, both through the bridge's SimOutput.
 */
#include "tools/velostra-sim/ScriptHostBridge.hpp"

#include <string>

#include "tools/velostra-sim/SimOutput.hpp"

namespace sim {

namespace {

class ScriptHostObject : public engine::HostObject {
public:
    ScriptHostObject(std::string className, SimOutput& output)
        : className_(std::move(className)), output_(output) {}

    void call(std::string_view method, std::string_view text) override {
        if (method == ScriptHostBridge::reportMethod) {
            output_.report(text);
        } else {
            output_.log(engine::Log::Level::Error,
                        "the host object " + className_ + " has no method \"" + std::string(method) + "\"");
        }
    }

private:
    std::string className_;
    // Held by reference, so the SimOutput must outlive every object created here.
    SimOutput& output_;
};

}  // namespace

std::unique_ptr<engine::HostObject> ScriptHostBridge::createObject(std::string_view className) {
    // Callers must expect null once refuseObjects has run; objects created earlier keep working.
    if (refusing_) return nullptr;
    return std::make_unique<ScriptHostObject>(std::string(className), output_);
}

}  // namespace sim
