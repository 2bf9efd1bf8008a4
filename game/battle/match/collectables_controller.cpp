/*
 * Applies a pickup to its player once the pickup's flight has ended. Collectable's collect routine
 * calls Collect and then destroys the pickup whatever the outcome, so an item that has no effect
 * here is still used up. Collect reports the item for a controlled player, finds its concrete
 * type, changes the player, and then raises events and plays a sound.
 */
#include "game/battle/match/collectables_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/battle/match/consumables_collectable.h"
#include "game/battle/match/player.h"
#include "game/battle/match/weapon_collectable.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/level_controller.h"
#include "game/battle/units/weapon_controller.h"
#include "game/core/analytics.h"

namespace Ostrik
{

void CollectablesController::Init(Player& player)
{
    _player = &player;
}

void CollectablesController::Play(const Engine::AudioClipPtr& clip)
{
    // The sound comes from the player's own audio source; with no player or no source it is
    // skipped.
    if (Player* player = _player.Get())
        if (auto* source = player->GetComponent<Engine::AudioSource>())
            source->PlayOneShot(clip);
}

void CollectablesController::Report(const Collectable& item, const Player& player) const
{
    const auto* consumable = dynamic_cast<const ConsumablesCollectable*>(&item);
    // Anything that is not a consumable is reported as "Weapon". Without a statistics service the
    // time is 0, and without a level controller the level is 1.
    const std::string type = consumable != nullptr ? Data::EnumToString(consumable->Type()) : "Weapon";
    const int time = _statisticsService != nullptr ? _statisticsService->TimeFromStart() : 0;
    const int level = player.LevelController != nullptr ? player.LevelController->Level().Value() : 1;
    Analytics::ItemCollected(type, time, level);
}

void CollectablesController::Collect(Collectable& item)
{
    Player* player = _player.Get();
    if (player == nullptr)
        return;
    // Reported before the item is applied, so the level sent is the one held before any change it
    // brings.
    if (player->IsControlled().Value())
        Report(item, *player);
    WeaponController* weapons = player->WeaponController();

    if (auto* weapon = dynamic_cast<WeaponCollectable*>(&item))
    {
        if (weapons != nullptr && weapon->Weapon() != nullptr)
            weapons->CollectWeapon(weapon->Weapon());
        OnCollected.Invoke();
        Play(CollectAudio);
        return;
    }
    auto* consumable = dynamic_cast<ConsumablesCollectable*>(&item);
    if (consumable == nullptr)
        return;
    const int value = consumable->Value();
    switch (consumable->Type())
    {
        case ConsumableType::Health:
            // Health changes before the event, so listeners such as the heal effect run after the
            // new value is applied.
            player->ChangeHealth(value, nullptr, nullptr);
            OnHealthCollected.Invoke(value);
            OnCollected.Invoke();
            Play(CollectHealAudio);
            break;
        case ConsumableType::Ammo:
        {
            // A null range also covers a missing weapon controller. In either case no ammo, event
            // or sound follows.
            const auto range = weapons != nullptr ? weapons->RangeWeapon().Value() : nullptr;
            if (range == nullptr)
                return;
            // The amount comes from the held weapon, not from the pickup's value: with an
            // initialAmmo of 30, the player is given 30 even if value is 5.
            weapons->CollectAmmo(range->Data().initialAmmo);
            OnCollected.Invoke();
            Play(CollectAmmoAudio);
            break;
        }
        case ConsumableType::Grenade:
            if (auto* grenades = player->GetComponent<GrenadesController>())
                grenades->AddGrenades(consumable->GrenadeId(), value);
            OnGrenadesCollected.Invoke(value);
            OnCollected.Invoke();
            Play(CollectAudio);
            break;
        case ConsumableType::Armor:
            player->ChangeArmorInPercents(value);
            OnCollected.Invoke();
            Play(CollectArmorAudio);
            break;
    }
}

}  // namespace Ostrik
