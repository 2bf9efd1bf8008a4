#pragma once

#include <functional>

namespace Engine
{

class World;
class VirtualClock;

// Drives a World on its virtual clock at a fixed frame time: no window, no sleeping.
class HeadlessRunner
{
public:
    // InvalidOperationException when the world's clock is not virtual.
    explicit HeadlessRunner(World& world, double frameSeconds = 1.0 / 60.0);

    void SetFrameTime(double seconds);
    double frameTime() const { return _frameSeconds; }

    void RunFrames(int count);
    // Runs frames until the predicate holds after a frame (checked first, before any frame);
    // false when maxFrames ran out.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames);
    // One frame of the given length.
    void RunFrame(double seconds);

private:
    World& _world;
    VirtualClock& _clock;
    double _frameSeconds;
};

}  // namespace Engine
