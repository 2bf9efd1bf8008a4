/*
 * Applies two typed distances to the audio sources found in the world, on each text change and
 * once per interval. Start connects the inputs and starts the repetition, OnDestroy disconnects
 * them, and Apply does the reading and setting.
 */
#include "game/core/platform/sound_helper.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/core/shared/coroutines.h"

#include <charconv>

namespace Ostrik
{

namespace
{
constexpr float ApplyInterval = 1.0f;
}

int SoundHelper::ReadDistance(std::string_view text, int last)
{
    if (text.empty())
    {
        return 0;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12" gives 12, while "12m", "abc" or a number too large for
    // int gives last.
    return error == std::errc() && end == text.data() + text.size() ? value : last;
}

void SoundHelper::Start()
{
    if (auto* input = MinInput.Get())
    {
        _minChanged = input->onValueChanged.Add([this](const std::string&) { Apply(); });
    }
    if (auto* input = MaxInput.Get())
    {
        _maxChanged = input->onValueChanged.Add([this](const std::string&) { Apply(); });
    }
    // The repetition reaches sources that have appeared since the last text change.
    StartRoutine(Coroutines::Repeat(ApplyInterval, [this] { Apply(); }));
}

void SoundHelper::OnDestroy()
{
    // The listeners hold this object's pointer, so they must go before it does.
    if (auto* input = MinInput.Get())
    {
        input->onValueChanged.Remove(_minChanged);
    }
    if (auto* input = MaxInput.Get())
    {
        input->onValueChanged.Remove(_maxChanged);
    }
}

void SoundHelper::Apply()
{
    // A missing input counts as an empty one and gives 0.
    _min = ReadDistance(MinInput ? std::string_view(MinInput.Get()->text()) : std::string_view(), _min);
    _max = ReadDistance(MaxInput ? std::string_view(MaxInput.Get()->text()) : std::string_view(), _max);
    for (Engine::AudioSource* source : world().sceneManager().FindObjectsOfType<Engine::AudioSource>())
    {
        source->SetMinDistance(static_cast<float>(_min));
        source->SetMaxDistance(static_cast<float>(_max));
    }
}

}  // namespace Ostrik
