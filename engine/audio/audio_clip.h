#pragma once

#include <memory>
#include <string>

namespace Engine
{

// A sound loaded from content, known by its asset address.
class AudioClip
{
public:
    AudioClip(std::string address, float lengthSeconds) : _address(std::move(address)), _length(lengthSeconds)
    {
    }

    const std::string& address() const noexcept { return _address; }
    const std::string& name() const noexcept { return _address; }
    float length() const noexcept { return _length; }

private:
    std::string _address;
    float _length;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Engine
