#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/ReportingHostObject.hpp"

namespace engine {
class Engine;
}

namespace host {

struct DesktopHostSettings {
    std::filesystem::path reportLog;                     // each report is appended here with its time
    std::string receiverObject = "HostMessageReceiver";  // the scene object answers go to
    std::string answerMethod = "GetAndroidMsg";          // its method that takes a watched advert
    std::string advertRequestPrefix = "Reward";          // reports that ask for a rewarded advert
    float advertSeconds = 2;                             // how long the pretend advert lasts
    /// The wall clock, replaceable so a test can stamp reports with known times.
    std::function<std::chrono::system_clock::time_point()> clock = [] { return std::chrono::system_clock::now(); };
};

/// The host application as the desktop game plays it: reports are kept in a log file, and a
/// rewarded-advert request is answered as watched once a short pretend advert has run, so the
/// garage's advert unlock works on a desktop. `--host java` puts the Java host (JniHostBridge) in its place.
class DesktopHostBridge : public engine::HostBridge {
public:
    DesktopHostBridge(engine::Engine& engine, DesktopHostSettings settings);
    ~DesktopHostBridge() override;

    /// The report log's usual place: beside the preferences file.
    static std::filesystem::path reportLogBeside(const std::filesystem::path& preferencesFile);

    std::unique_ptr<engine::HostObject> createObject(std::string_view className) override;
    /// Runs the pretend adverts on by `realSeconds` of wall time; an advert that ends posts its
    /// answer to the receiver, delivered at the start of the next frame. Call once per frame.
    void update(float realSeconds);
    bool advertShowing() const { return !adverts_.empty(); }

private:
    struct Advert {
        std::string request;
        float remaining;
    };
    void received(std::string_view method, std::string_view text);
    void record(std::string_view text);
    std::string timestamp() const;

    engine::Engine& engine_;
    DesktopHostSettings settings_;
    std::shared_ptr<const HostCall> calls_;
    std::vector<Advert> adverts_;
    bool writeFailed_ = false;
};

}  // namespace host
