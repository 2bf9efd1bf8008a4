#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tween.h"

namespace Engine
{
class SpriteRenderer;
}

namespace Ostrik
{

class Character;

// The ring under a battle participant whose arc shows the share of its range weapon's reload still
// to run; it fades out when the reload ends.
class WeaponReloadingRenderer : public Engine::Component
{
public:
    // The ring material's arc, in whole degrees 0 to 360.
    static constexpr std::string_view Arc = "_Arc2";

    // Set on the template.
    Engine::SpriteRenderer* _reloadRenderer = nullptr;
    float _hideDuration = 1.0f;

    void Init(Character& character);

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnWeaponChange();
    void OnReloadProgress(float progress);
    void SetArc(int degrees);

    Engine::Tween _hideTween;
    Engine::Ref<Character> _character;
    Engine::Disposable _reloadSub;
    bool _isReloading = false;
    Engine::Disposables _disposables;
};

}  // namespace Ostrik
