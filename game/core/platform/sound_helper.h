#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

#include <string_view>

namespace Ostrik
{

// Development tool: tunes the min and max hearing distance of every active audio source while
// the game runs, from two text inputs.
class SoundHelper final : public Engine::Component
{
public:
    Engine::Ref<Engine::InputField> MinInput;
    Engine::Ref<Engine::InputField> MaxInput;

    void Start() override;
    void OnDestroy() override;

    // An empty input reads 0; a text that is not a whole number keeps the last value read.
    static int ReadDistance(std::string_view text, int last);

private:
    void Apply();

    int _min = 0;
    int _max = 0;
    Engine::EventConnection _minChanged = 0;
    Engine::EventConnection _maxChanged = 0;
};

}  // namespace Ostrik
