#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "game/ui/kit/ui_task.h"

namespace Engine
{
class Image;
}

namespace Ostrik::UI
{

class LayoutFields;

// An image whose picture is loaded by asset address; it holds one use of the address it shows.
class AsyncImage final : public Engine::Component
{
public:
    void SetImage(Engine::SpritePtr sprite);
    // Completes when the picture is shown, at once when the address is the one held or empty (which
    // shows no picture); a load that a newer address has overtaken is dropped when it arrives.
    UiTask SetImage(const std::string& address);
    const std::string& ImageAddress() const { return _imageAddress; }

    void Awake() override;
    void OnDestroy() override;

    void Load(const LayoutFields& f);

private:
    Engine::Image* _image = nullptr;
    std::string _imageAddress;
    bool _initialized = false;
    std::uint64_t _generation = 0;
    Engine::Disposables _load;
};

}  // namespace Ostrik::UI
