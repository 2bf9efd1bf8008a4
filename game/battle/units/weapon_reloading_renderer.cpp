#include "game/battle/units/weapon_reloading_renderer.h"

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"
#include "game/battle/units/character.h"
#include "game/battle/units/melee_weapon.h"
#include "game/battle/units/unit_events.h"
#include "game/battle/units/weapon_controller.h"

namespace Ostrik
{

void WeaponReloadingRenderer::Init(Character& character)
{
    _character = &character;
    if (Ostrik::WeaponController* weapons = character.WeaponController())
        Listen(*weapons, weapons->OnWeaponChange, [this](Weapon&) { OnWeaponChange(); }).AddTo(_disposables);
    Listen(character, character.OnDeath,
           [this](const DeathInfo&)
           {
               _disposables.Clear();
               _hideTween.Kill();
               _reloadSub.Dispose();
               Engine::Destroy(&gameObject());
           })
        .AddTo(_disposables);
    SetArc(360);
}

void WeaponReloadingRenderer::OnWeaponChange()
{
    _reloadSub.Dispose();
    Character* character = _character.Get();
    if (character == nullptr)
        return;
    Ostrik::WeaponController* weapons = character->WeaponController();
    if (dynamic_cast<MeleeWeapon*>(weapons->CurrentWeapon().get()) == nullptr)
        _reloadSub =
            weapons->ReloadProgress().Subscribe([this](float progress) { OnReloadProgress(progress); });
    _isReloading = false;
    SetArc(360);
}

void WeaponReloadingRenderer::OnReloadProgress(float progress)
{
    if (progress == 0.0f)
    {
        _isReloading = false;
        _hideTween.Kill();
        if (_reloadRenderer == nullptr)
            return;
        const Engine::Ref<Engine::SpriteRenderer> ring(_reloadRenderer);
        _hideTween = Engine::Tweens::Of(world())
                         .Fade([ring] { return ring ? ring->color() : Engine::Color{}; },
                               [ring](Engine::Color c)
                               {
                                   if (auto* r = ring.Get())
                                       r->SetColor(c);
                               },
                               0.0f, _hideDuration)
                         .SetLink(gameObject());
        return;
    }
    if (!_isReloading)
    {
        _hideTween.Kill();
        SetAlpha(1.0f);
    }
    SetArc(static_cast<int>(Engine::Mathf::RoundHalfEven(progress * 360.0f)));
    _isReloading = true;
}

void WeaponReloadingRenderer::SetArc(int degrees)
{
    if (_reloadRenderer != nullptr)
        if (Engine::Material* material = _reloadRenderer->material())
            material->SetInt(Arc, degrees);
}

void WeaponReloadingRenderer::SetAlpha(float alpha)
{
    if (_reloadRenderer == nullptr)
        return;
    Engine::Color color = _reloadRenderer->color();
    color.a = alpha;
    _reloadRenderer->SetColor(color);
}

void WeaponReloadingRenderer::LateUpdate()
{
    if (Character* character = _character.Get())
        transform().SetPosition(character->transform().position());
}

void WeaponReloadingRenderer::OnDestroy()
{
    _reloadSub.Dispose();
    _disposables.Dispose();
}

}  // namespace Ostrik
