#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "host/ReportingHostObject.hpp"

namespace host {

/// The host application as the scenario runner plays it: any class can be created until
/// `refuseObjects` (the runner's `nohost`), and each text sent to "invoke" goes to `report`,
/// which the runner prints as `report TEXT`. Calls of any other method go to `error`.
class SimHostBridge : public engine::HostBridge {
public:
    using Sink = std::function<void(std::string_view)>;

    explicit SimHostBridge(Sink report, Sink error = {});

    std::unique_ptr<engine::HostObject> createObject(std::string_view className) override;
    /// From now on no object can be created, as on a device without the host application.
    void refuseObjects() { refusing_ = true; }

private:
    std::shared_ptr<const HostCall> calls_;
    bool refusing_ = false;
};

}  // namespace host
