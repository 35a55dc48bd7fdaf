/*
 * Plays the host application inside the game process. A text sent through a created object reaches
 * received, which writes it to the report log and, if it starts with the advert prefix, queues a
 * countdown. update runs the countdowns down and posts the request text back to the receiver
 * object as the answer. The bridge owns the callback and its objects hold it only weakly, so calls
 * made after the bridge is gone do nothing.
 */
#include "host/DesktopHostBridge.hpp"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "engine/Engine.hpp"
#include "engine/FieldText.hpp"

namespace host {

DesktopHostBridge::DesktopHostBridge(engine::Engine& engine, DesktopHostSettings settings)
    : engine_(engine),
      settings_(std::move(settings)),
      calls_(std::make_shared<const HostCall>(
          [this](std::string_view method, std::string_view text) { received(method, text); })) {}

DesktopHostBridge::~DesktopHostBridge() = default;

std::filesystem::path DesktopHostBridge::reportLogBeside(const std::filesystem::path& preferencesFile) {
    return preferencesFile.parent_path() / "host-reports.log";
}

std::unique_ptr<engine::HostObject> DesktopHostBridge::createObject(std::string_view className) {
    if (className.empty()) return nullptr;
    return std::make_unique<ReportingHostObject>(std::string(className), calls_);
}

void DesktopHostBridge::received(std::string_view method, std::string_view text) {
    if (method != ReportingHostObject::reportMethod) {
        engine_.log().error("the host object has no method \"" + std::string(method) + "\"");
        return;
    }
    record(text);
    const std::string_view prefix = settings_.advertRequestPrefix;
    // The text must be longer than the prefix: with "Reward", a report "RewardCar" starts an
    // advert while a bare "Reward" is only logged.
    if (text.size() > prefix.size() && text.substr(0, prefix.size()) == prefix)
        adverts_.push_back({std::string(text), settings_.advertSeconds});
}

void DesktopHostBridge::update(float realSeconds) {
    // The iterator steps forward only past an advert that stays, because erase already returns the
    // one after the removed.
    for (auto it = adverts_.begin(); it != adverts_.end();) {
        it->remaining -= realSeconds;
        if (it->remaining > 0) {
            ++it;
            continue;
        }
        // Posted before the erase, which destroys the request read here.
        engine_.postMessage(settings_.receiverObject, settings_.answerMethod, it->request);
        it = adverts_.erase(it);
    }
}

void DesktopHostBridge::record(std::string_view text) {
    // On a fresh machine the data folder may not exist until the preferences are first saved.
    std::error_code ignored;
    // The error is dropped because a folder that could not be made shows up below as a log that
    // fails to write.
    std::filesystem::create_directories(settings_.reportLog.parent_path(), ignored);
    std::ofstream log(settings_.reportLog, std::ios::app);
    log << timestamp() << ' ' << engine::escapeText(text) << '\n';
    log.flush();
    if (log) return;
    // Said once: a missing log must not flood the game's own log, and reports go on.
    if (!writeFailed_) engine_.log().error("the host report log " + settings_.reportLog.string() + " cannot be written");
    writeFailed_ = true;
}

std::string DesktopHostBridge::timestamp() const {
    const auto now = settings_.clock();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Keeps the part below one second: 12045 ms leaves 45, which is printed as 045.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    std::ostringstream out;
    out << std::put_time(&local, "%Y-%m-%dT%H:%M:%S") << '.' << std::setw(3) << std::setfill('0') << millis;
    return out.str();
}

}  // namespace host
