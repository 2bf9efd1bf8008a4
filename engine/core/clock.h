#pragma once

#include <chrono>

namespace Engine
{

// Source of real time in seconds (monotonic). The frame loop reads it once per frame.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

// Time that moves only when told to: tests and headless runs.
class VirtualClock final : public Clock
{
public:
    explicit VirtualClock(double start = 0.0) : _now(start) {}
    double Now() const override { return _now; }
    void Advance(double seconds);

private:
    double _now;
};

class SystemClock final : public Clock
{
public:
    SystemClock() : _start(std::chrono::steady_clock::now()) {}
    double Now() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start;
};

}  // namespace Engine
