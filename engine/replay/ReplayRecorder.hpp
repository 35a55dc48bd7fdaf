#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/replay/FrameTap.hpp"
#include "engine/replay/ReplayFile.hpp"

namespace engine {

/// Records a match into a replay file as it is played: every press, release and click of an
/// on-screen control, each frame's input and time, and the state after it. Start it before the
/// first scene loads, with the engine seeded as the file will say.
class ReplayRecorder : public FrameTap {
public:
    /// Throws std::runtime_error when the file cannot be written.
    ReplayRecorder(Engine& engine, const std::filesystem::path& file, std::uint64_t seed, int scene);
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;
    /// Writes the end line.
    ~ReplayRecorder() override;

    void beforeFrame(Engine& engine, float& frameSeconds) override;
    bool afterFrame(Engine& engine) override;

private:
    Engine& engine_;
    std::ofstream out_;
    ReplayFrame frame_;
    std::size_t frames_ = 0;
};

}  // namespace engine
