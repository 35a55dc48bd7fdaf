#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/replay/FrameTap.hpp"
#include "engine/replay/ReplayFile.hpp"

namespace engine {

/// Records a match into a replay file as it is played: every press, release and click of an
/// on-screen control, each frame's input and time, and the state after it. Start it before the
/// first scene loads, with the engine seeded as the file will say. It writes to a temporary file
/// beside the replay's and puts it in place only when finished with every write done: a recording
/// cut short by a full disk or an unfinished one leaves no file that looks whole, and what was at
/// the replay's name before is kept.
class ReplayRecorder : public FrameTap {
public:
    /// Throws std::runtime_error when the temporary file cannot be made.
    ReplayRecorder(Engine& engine, const std::filesystem::path& file, std::uint64_t seed, int scene);
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;
    /// Without `finish`, removes what was recorded.
    ~ReplayRecorder() override;

    void beforeFrame(Engine& engine, float& frameSeconds) override;
    /// False, so that the loop stops, once a write has failed.
    bool afterFrame(Engine& engine) override;

    /// Writes the end line, closes the file and puts it at the replay's name; false, with nothing
    /// left of it and `problem` saying why, when a write or the close failed.
    bool finish();
    const std::string& problem() const { return problem_; }

private:
    /// True while every write so far went through; at the first that did not, notes why.
    bool written();
    void discard();

    Engine& engine_;
    std::filesystem::path file_, partial_;
    std::ofstream out_;
    ReplayFrame frame_;
    std::size_t frames_ = 0;
    std::string problem_;
    bool done_ = false;
};

}  // namespace engine
