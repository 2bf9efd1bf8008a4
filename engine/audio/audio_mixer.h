#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class AudioMixer;

// A channel of a mixer that sources play into.
struct AudioMixerGroup
{
    std::string name;
    std::weak_ptr<AudioMixer> mixer;
};

// Mixer with exposed float parameters (volumes in dB). Only exposed names can be read or set.
class AudioMixer : public std::enable_shared_from_this<AudioMixer>
{
public:
    // Exposed volume parameters of the game's mixer.
    static constexpr std::string_view Sound = "Sound";
    static constexpr std::string_view Music = "Music";

    explicit AudioMixer(std::string name,
                        std::vector<std::string> exposed = {std::string(Sound), std::string(Music)},
                        float initialValue = 0.0f);

    const std::string& name() const noexcept { return _name; }
    // False when the parameter is not exposed.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;
    bool ClearFloat(std::string_view parameter);

    // A named group of this mixer (made on first use).
    std::shared_ptr<AudioMixerGroup> Group(const std::string& groupName);

private:
    std::string _name;
    std::map<std::string, float, std::less<>> _values;
    std::map<std::string, float, std::less<>> _defaults;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>> _groups;
};

}  // namespace Engine
