/*
 * Keeps a current and an initial value for each parameter named at construction, so that clearing
 * one restores its start value.
 */
#include "engine/audio/audio_mixer.h"

namespace Engine
{

AudioMixer::AudioMixer(std::string name, std::vector<std::string> exposed, float initialValue)
    : _name(std::move(name))
{
    for (auto& parameter : exposed)
    {
        // This copy of the name must come first, since the next line moves it away.
        _defaults[parameter] = initialValue;
        _values[std::move(parameter)] = initialValue;
    }
}

bool AudioMixer::SetFloat(std::string_view parameter, float value)
{
    auto it = _values.find(parameter);
    if (it == _values.end())
        return false;
    it->second = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const
{
    auto it = _values.find(parameter);
    if (it == _values.end())
        return false;
    value = it->second;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter)
{
    auto it = _values.find(parameter);
    if (it == _values.end())
        return false;
    // Needs no check: the constructor gives both maps the same names and no method adds or removes
    // any.
    it->second = _defaults.find(parameter)->second;
    return true;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Group(const std::string& groupName)
{
    auto& group = _groups[groupName];
    // The mixer owns its groups, so they point back weakly; a strong pointer would keep both
    // alive.
    if (!group)
        group = std::make_shared<AudioMixerGroup>(AudioMixerGroup{groupName, weak_from_this()});
    return group;
}

}  // namespace Engine
