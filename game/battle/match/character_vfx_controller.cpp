/*
 * Turns events in a unit's life into visual effects. Init subscribes to the unit and, for a
 * player, also to its levels, pickups and armour; the handlers choose a UnitVfx, and Show spawns
 * its pooled template and makes it follow a transform. The rim and weapon blink effects take
 * another path: they are set up on their own components when a matching bonus is applied.
 * Construct supplies the parent for spawned effects, and until it has run Show spawns nothing.
 */
#include "game/battle/match/character_vfx_controller.h"

#include "engine/core/transform.h"
#include "engine/io/object_pool.h"
#include "game/battle/match/collectables_controller.h"
#include "game/battle/match/player.h"
#include "game/battle/units/character_rim_vfx.h"
#include "game/battle/units/damage_blink_vfx.h"
#include "game/battle/units/level_controller.h"
#include "game/battle/units/unit_events.h"
#include "game/battle/units/vfx_helper.h"
#include "game/battle/units/weapon_blink_vfx.h"
#include "game/battle/units/weapon_controller.h"

namespace Ostrik
{

void CharacterVfxController::Construct(const IBattleParents* parentsService, const BattleDebug* battleDebug)
{
    _parents = parentsService;
    _battleDebug = battleDebug;
}

void CharacterVfxController::Init(Character& character)
{
    _character = &character;
    // Units that are not a Player get just the death effect and the damage blink set up below.
    if (auto* player = dynamic_cast<Player*>(&character))
    {
        if (Ostrik::LevelController* levels = player->LevelController)
        {
            Listen(*levels, levels->OnExperienceAdded,
                   [this](float) { ShowWhileVisible(UnitVfx::ExperienceAdd); })
                .AddTo(_disposables);
            Listen(*levels, levels->OnLevelUp,
                   [this](Participant&, int) { ShowWhileVisible(UnitVfx::LevelUp); })
                .AddTo(_disposables);
            Listen(*levels, levels->OnBonusApplied,
                   [this](const LevelUpBonusPtr& bonus) { OnBonusApplied(*bonus); })
                .AddTo(_disposables);
        }
        if (auto* pickups = character.GetComponent<CollectablesController>())
            Listen(*pickups, pickups->OnHealthCollected, [this](int value) { OnHealthCollected(value); })
                .AddTo(_disposables);
        // Keeps the last armour value between calls, so that a gain can be told from a loss: 50 to
        // 80 plays AddArmor, 80 to 50 plays nothing, and 80 to 0 plays DestroyArmor.
        auto previous = std::make_shared<std::int32_t>(character.Stats()->Armor().Value());
        character.Stats()
            ->Armor()
            .Subscribe(
                [this, previous](std::int32_t armor)
                {
                    const std::int32_t before = std::exchange(*previous, armor);
                    if (armor == 0)
                        ShowWhileVisible(UnitVfx::DestroyArmor);
                    else if (armor > before)
                        ShowWhileVisible(UnitVfx::AddArmor);
                })
            .AddTo(_disposables);
    }
    Listen(character, character.OnDeath,
           [this](const DeathInfo&)
           {
               // Death bypasses ShowWhileVisible because it follows _body when one is set, so the
               // visibility check is repeated here beside the debug switch.
               if (_character->IsVisible() && !(_battleDebug != nullptr && _battleDebug->IsNsfcDisabled))
                   Show(UnitVfx::Death, _body != nullptr ? *_body : transform());
           })
        .AddTo(_disposables);
    if (_damageBlinkVfx != nullptr)
        _damageBlinkVfx->Init(character);
}

void CharacterVfxController::OnHealthCollected(int)
{
    ShowWhileVisible(UnitVfx::Heal);
}

void CharacterVfxController::ShowWhileVisible(UnitVfx effect)
{
    if (_character != nullptr && _character->IsVisible())
        Show(effect, transform());
}

void CharacterVfxController::Show(UnitVfx effect, Engine::Transform& follow)
{
    // The enum value is the index, so UnitVfx and Effects must keep the same order: Heal reads
    // Effects[3]. A slot with no template is skipped.
    const auto& effectTemplate = Effects[static_cast<std::size_t>(effect)];
    if (effectTemplate == nullptr || _parents == nullptr)
        return;
    if (auto* vfx = Engine::ObjectPool::Spawn<VfxHelper>(*effectTemplate, _parents->Vfx()))
        vfx->Follow(&follow, _verticalOffset);
}

void CharacterVfxController::OnBonusApplied(const LevelUpBonus& bonus)
{
    // Guards the rim and weapon blink too, which do not go through ShowWhileVisible. A bonus
    // applied while the unit is off screen is passed over, not shown later.
    if (_character == nullptr || !_character->IsVisible())
        return;
    switch (bonus.Kind())
    {
        case LevelUpBonusKind::RecievedExpBonus:
            Show(UnitVfx::ExperienceLevelUpBonus, transform());
            break;
        case LevelUpBonusKind::VampirismBonus:
            Show(UnitVfx::VampirismLevelUpBonus, transform());
            break;
        case LevelUpBonusKind::SpeedBonus:
            Show(UnitVfx::SpeedLevelUpBonus, transform());
            break;
        case LevelUpBonusKind::HealPerPlayerKillBonus:
            Show(UnitVfx::KillHealLevelUpBonus, transform());
            break;
        case LevelUpBonusKind::DamageReductionBonus:
            if (_characterRimVfx != nullptr)
                _characterRimVfx->Setup(bonus);
            break;
        case LevelUpBonusKind::DamageBonus:
        case LevelUpBonusKind::DamageToZombieBonus:
            // Both damage bonuses share one blink, set up on the renderers of the weapon that is
            // current at this moment.
            if (_weaponBlinkVfx != nullptr && _character->WeaponController() != nullptr)
                _weaponBlinkVfx->Setup(bonus, _character->WeaponController()->GetCurrentWeaponRenderers());
            break;
        default:
            break;
    }
}

void CharacterVfxController::OnDestroy()
{
    // The handlers capture this, so their subscriptions must end with the component.
    _disposables.Dispose();
}

}  // namespace Ostrik
