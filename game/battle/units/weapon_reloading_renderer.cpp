/*
 * Drives the reload ring from the events of its character's weapon controller. Init listens for
 * weapon changes and for death; each weapon change drops the old progress subscription and makes a
 * new one unless the weapon is melee. Progress values then set the arc or start the fade, and
 * LateUpdate keeps the ring at the character's position.
 */
#include "game/battle/units/weapon_reloading_renderer.h"

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/renderer.h"
#include "game/battle/units/character.h"
#include "game/battle/units/melee_weapon.h"
#include "game/battle/units/sprite_alpha.h"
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
    // The old subscription goes first, so changing to a melee weapon leaves none and repeated
    // changes never stack them.
    _reloadSub.Dispose();
    Character* character = _character.Get();
    if (character == nullptr)
        return;
    Ostrik::WeaponController* weapons = character->WeaponController();
    if (dynamic_cast<MeleeWeapon*>(weapons->CurrentWeapon().get()) == nullptr)
        _reloadSub =
            weapons->ReloadProgress().Subscribe([this](float progress) { OnReloadProgress(progress); });
    // Set after subscribing, so the ring starts full and idle even if a value arrived during
    // Subscribe.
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
        _hideTween = FadeSprite(*_reloadRenderer, 0.0f, _hideDuration, gameObject());
        return;
    }
    if (!_isReloading)
    {
        // A fade from the previous reload may still be running and would pull the alpha down
        // again.
        _hideTween.Kill();
        if (_reloadRenderer != nullptr)
            SetSpriteAlpha(*_reloadRenderer, 1.0f);
    }
    // Rounded to whole degrees for the integer material property: 0.3 gives 108.
    SetArc(static_cast<int>(Engine::Mathf::RoundHalfEven(progress * 360.0f)));
    _isReloading = true;
}

void WeaponReloadingRenderer::SetArc(int degrees)
{
    if (_reloadRenderer != nullptr)
        if (Engine::Material* material = _reloadRenderer->material())
            material->SetInt(Arc, degrees);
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
