/*
 * Creates host objects that share one callback, which sorts each call by its method name into the
 * report sink or the error sink. A sink left empty drops its texts.
 */
#include "host/SimHostBridge.hpp"

#include <string>

namespace host {

SimHostBridge::SimHostBridge(Sink report, Sink error)
    : calls_(std::make_shared<const HostCall>(
          [report = std::move(report), error = std::move(error)](std::string_view method, std::string_view text) {
              if (method == ReportingHostObject::reportMethod) {
                  if (report) report(text);
              } else if (error) {
                  error("the host object has no method \"" + std::string(method) + "\"");
              }
          })) {}

std::unique_ptr<engine::HostObject> SimHostBridge::createObject(std::string_view className) {
    // Refusing affects new objects only; those made earlier still report through calls_.
    if (refusing_ || className.empty()) return nullptr;
    return std::make_unique<ReportingHostObject>(std::string(className), calls_);
}

}  // namespace host
