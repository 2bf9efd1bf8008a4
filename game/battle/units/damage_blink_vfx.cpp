/*
 * Flashes a unit's model when the unit is hit, in a colour chosen by who controls it. Awake
 * collects the renderers once and Init ties the events to this component, so parts added to the
 * model later do not flash.
 */
#include "game/battle/units/damage_blink_vfx.h"

#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "game/battle/units/participant.h"
#include "game/battle/units/rim_flash.h"
#include "game/battle/units/unit_events.h"

namespace Ostrik
{

void DamageBlinkVfx::Awake()
{
    if (_model != nullptr)
        _renderers = _model->gameObject().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true);
}

void DamageBlinkVfx::Init(Character& character)
{
    Listen(character, character.OnGetDamage,
           [this](Character&, const DamageInfo&)
           {
               if (_battleDebug != nullptr && _battleDebug->IsNsfcDisabled)
                   return;
               RimFlash::Flash(*this, _renderers, _ownPlayer ? _playerDamageColor : _enemyDamageColor,
                               _duration);
           })
        .AddTo(_disposables);
    // Control is followed rather than read once, so the colour changes with it. For a unit that is
    // no Participant, _ownPlayer stays false and the enemy colour is used.
    if (auto* player = dynamic_cast<Participant*>(&character))
        player->IsControlled()
            .Subscribe([this](bool controlled) { _ownPlayer = controlled; })
            .AddTo(_disposables);
}

void DamageBlinkVfx::OnDestroy()
{
    _disposables.Dispose();
}

}  // namespace Ostrik
