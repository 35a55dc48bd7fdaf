#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/HostBridge.hpp"

namespace host {

/// Where a host object hands the calls it receives: the method's name and its one text.
using HostCall = std::function<void(std::string_view method, std::string_view text)>;

/// A host object that passes every call to its bridge. The game may keep it longer than the
/// bridge lives (it is never released); once the bridge is gone its calls do nothing.
class ReportingHostObject : public engine::HostObject {
public:
    ReportingHostObject(std::string className, std::weak_ptr<const HostCall> bridge)
        : className_(std::move(className)), bridge_(std::move(bridge)) {}

    void call(std::string_view method, std::string_view text) override {
        if (const std::shared_ptr<const HostCall> to = bridge_.lock()) (*to)(method, text);
    }
    const std::string& className() const { return className_; }

    /// The one method of the host application's bridge object, which receives every report.
    static constexpr std::string_view reportMethod = "invoke";

private:
    std::string className_;
    std::weak_ptr<const HostCall> bridge_;
};

}  // namespace host
