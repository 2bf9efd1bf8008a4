#pragma once

#include <vector>

namespace Engine
{

class IVibration
{
public:
    virtual ~IVibration() = default;
    // The user's global switch: while off, every vibration is dropped.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    // A short vibration at the device's default strength.
    virtual void Vibrate(int milliseconds) = 0;
};

// Records the vibrations the device would have made.
class LocalVibration final : public IVibration
{
public:
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    bool Enabled() const override { return _enabled; }
    void Vibrate(int milliseconds) override
    {
        if (_enabled && milliseconds > 0)
            _made.push_back(milliseconds);
    }

    // Lengths in milliseconds, in the order they were made.
    const std::vector<int>& Made() const noexcept { return _made; }

private:
    bool _enabled = true;
    std::vector<int> _made;
};

}  // namespace Engine
