#pragma once

#include <chrono>
#include <functional>

namespace Engine
{

class HttpClient;
class World;
class VirtualClock;

// Drives a World on its virtual clock at a fixed frame time: no window, no sleeping. With an HTTP
// client to wait on, a frame first waits a little for its transfers while any is under way, so a
// real peer's replies arrive within a few frames instead of thousands of empty ones.
class HeadlessRunner
{
public:
    // InvalidOperationException when the world's clock is not virtual.
    explicit HeadlessRunner(World& world, double frameSeconds = 1.0 / 60.0);

    void SetFrameTime(double seconds);
    double frameTime() const { return _frameSeconds; }

    // Null: no waiting. The client must outlive the runner or be unset first.
    void WaitOn(HttpClient* http, std::chrono::milliseconds limit = std::chrono::milliseconds(10));

    void RunFrames(int count);
    // Runs frames until the predicate holds after a frame (checked first, before any frame);
    // false when maxFrames ran out.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames);
    // One frame of the given length.
    void RunFrame(double seconds);
    // One frame of the runner's frame time.
    void RunFrame() { RunFrame(_frameSeconds); }

private:
    World& _world;
    VirtualClock& _clock;
    double _frameSeconds;
    HttpClient* _http = nullptr;
    std::chrono::milliseconds _waitLimit{10};
};

}  // namespace Engine
