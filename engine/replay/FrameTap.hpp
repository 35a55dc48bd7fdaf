#pragma once

namespace engine {

class Engine;

/// Sits on a front end's frame loop: recording a match or playing one back.
class FrameTap {
public:
    virtual ~FrameTap() = default;
    /// Just before the frame runs, after the player's input is read; may change the frame time.
    virtual void beforeFrame(Engine& engine, float& frameSeconds) = 0;
    /// Just after it; false to stop the loop (a replay ended or went astray).
    virtual bool afterFrame(Engine& engine) = 0;
};

}  // namespace engine
