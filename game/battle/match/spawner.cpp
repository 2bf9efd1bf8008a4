/*
 * Places pickups on the battle-royale map and renews them as the zone moves through its waves.
 * Start connects a spawner to the preparation signal and to the wave event. Preparation collects
 * the wave settings and spawns from the first entry; after that, a wave's number selects its entry
 * in the same list. Weighted draws decide what a pickup holds. The controller keeps one layout of
 * spawners active and can also build a layout from the arena's points.
 */
#include "game/battle/match/spawner.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/collectable_factory.h"
#include "game/battle/match/map_grid_service.h"
#include "game/battle/match/weighted_draw.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

void Spawner::Start()
{
    // Without a zone there are no wave events, and the pickup laid at preparation is not renewed.
    if (_services.battleRoyale != nullptr)
    {
        _zone = _services.battleRoyale;
        _waveConnection = _services.battleRoyale->OnNextWaveStarted.Add(
            [this](int wave) { Instance_OnWaveNextStarted(wave); });
    }
    _services.battlePrepared.Subscribe([this](Engine::Unit) { OnGamePrepared(); }).AddTo(_disposables);
}

void Spawner::OnDestroy()
{
    // Both handlers capture this, so they must be disconnected before the spawner goes. The zone
    // is reached through its Ref because it may have been destroyed first.
    _disposables.Dispose();
    if (BattleRoyaleZone* zone = _zone.Get())
        zone->OnNextWaveStarted.Remove(_waveConnection);
}

void Spawner::OnGamePrepared()
{
    const std::string& id = EnumExtensions::GameDataId(SpawnerKind);
    const Data::Spawner& document = _services.gameData->GD()->GetSpawner(id);
    if (document.waves.Count() == 0)
        throw Engine::ArgumentException("Spawner '" + id + "' has no waves", "waves");
    // Clearing first makes a repeated call replace the list instead of appending to it. The
    // entries are plain pointers into the game data's document, which must outlive their use here.
    _waveSettings.clear();
    for (const auto& wave : document.waves)
        _waveSettings.push_back(wave.get());
    Spawn(*_waveSettings[0]);
}

bool Spawner::SetWeapon(Engine::Random& random, const Data::WeaponsSpawn& weaponSpawn,
                        WeaponCollectable& collectable)
{
    const auto chosen =
        WeightedDraw(random, weaponSpawn.weapons, [](const auto& setting) { return setting->chance; });
    // False tells the caller that the pickup was left without a weapon, so that it can discard it.
    if (!chosen)
        return false;
    const Data::WeaponSpawnSetting& setting = *weaponSpawn.weapons[*chosen];
    if (const Data::MeleeWeapon* melee = setting.MeleeWeapon())
        collectable.Init(*melee);
    else if (const Data::RangeWeapon* range = setting.RangeWeapon())
        collectable.Init(*range);
    else
        return false;
    return true;
}

void Spawner::SetConsumable(Engine::Random& random, const Data::ConsumableSpawn& spawn,
                            ConsumablesCollectable& collectable)
{
    // Below the sum of the first three weights is ammunition, grenades or health; otherwise armour.
    const int weights[] = {spawn.ammoChance, spawn.greandesChance, spawn.healthChance, spawn.armorChance};
    // When nothing is drawn, index 3 stands in, so the pickup still gets armour.
    const auto kind = WeightedDraw(random, weights, [](int w) { return w; });
    switch (kind.value_or(3))
    {
        case 0:
            collectable.Init(ConsumableType::Ammo, 0, nullptr);
            break;
        case 1:
            collectable.Init(ConsumableType::Grenade, spawn.grenadesCount, spawn.GrenadeType());
            break;
        case 2:
            collectable.Init(ConsumableType::Health, spawn.healthCount, nullptr);
            break;
        default:
            collectable.Init(ConsumableType::Armor, spawn.armorPercent, nullptr);
            break;
    }
}

void Spawner::Spawn(const Data::SpawnerWaveSettings& waveSettings)
{
    Engine::Random& random = world().random();
    // The upper bound is exclusive. With chances of 30 and 70 the draw gives 0 to 99, and 0 to 29
    // means a weapon.
    const int a = random.Range(0, waveSettings.weaponChance + waveSettings.consumableChance);
    Collectable* pickup = nullptr;
    if (a < waveSettings.weaponChance)
    {
        auto* weapon = _services.collectableFactory->Create<WeaponCollectable>(_services.spawnParent);
        weapon->transform().SetPosition(transform().position());
        if (waveSettings.weaponsSettings == nullptr ||
            !SetWeapon(random, *waveSettings.weaponsSettings, *weapon))
        {
            // Weights that choose no weapon leave no empty pickup behind.
            Engine::Destroy(&weapon->gameObject());
            _currentCollectable = nullptr;
            return;
        }
        pickup = weapon;
    }
    else
    {
        auto* consumable =
            _services.collectableFactory->Create<ConsumablesCollectable>(_services.spawnParent);
        consumable->transform().SetPosition(transform().position());
        if (waveSettings.consumablesSettings != nullptr)
            SetConsumable(random, *waveSettings.consumablesSettings, *consumable);
        pickup = consumable;
    }
    _currentCollectable = pickup;
    // The pickup may outlive its spawner, so the handler holds a Ref instead of this. On
    // collection it clears the current pickup, and a later wave then has nothing to destroy.
    pickup->OnCollect.Add(
        [ref = Engine::Ref<Spawner>(this)](Collectable&)
        {
            if (Spawner* spawner = ref.Get())
                spawner->CurrentCollectable_OnCollect();
        });
}

void Spawner::Instance_OnWaveNextStarted(int waveNumber)
{
    // Waves beyond the configured list change nothing, nor does a wave that starts before
    // preparation, while the list is still empty.
    if (waveNumber < 0 || waveNumber >= static_cast<int>(_waveSettings.size()))
        return;
    // The refresh chance is a percentage: at 40, draws 0 to 39 go on and the rest leave the pickup
    // as it is.
    const int r = world().random().Range(0, 100);
    if (!(r < _waveSettings[static_cast<std::size_t>(waveNumber)]->refreshChance))
        return;
    // While there is no user's player, or no map grid, the distance check is skipped and the
    // replacement goes ahead.
    const Player* ourPlayer = _services.ourPlayer ? _services.ourPlayer() : nullptr;
    if (_services.mapGrid != nullptr && ourPlayer != nullptr)
        for (const Player* player :
             _services.mapGrid->GetObjects<Player>(transform().position(), MIN_RANGE_TO_UPDATE))
            if (player == ourPlayer)
                return;
    // The old pickup has to go before Spawn overwrites the reference to it, or two would lie at
    // the same point.
    if (Collectable* current = _currentCollectable.Get())
        Engine::Destroy(&current->gameObject());
    Spawn(*_waveSettings[static_cast<std::size_t>(waveNumber)]);
}

void SpawnersController::Awake()
{
    if (SpawnersVariants.empty())
        return;
    // The drawn index is below the size, and the loop activates that layout while deactivating the
    // others. Null entries are passed over.
    const int k = world().random().Range(0, static_cast<int>(SpawnersVariants.size()));
    for (std::size_t i = 0; i < SpawnersVariants.size(); ++i)
        if (SpawnersVariants[i] != nullptr)
            SpawnersVariants[i]->SetActive(static_cast<int>(i) == k);
}

}  // namespace Ostrik

namespace Ostrik
{

SpawnersController& SpawnersController::Create(Engine::Scene& scene,
                                               const std::vector<PickupSpawnerPoint>& points,
                                               const Spawner::Services& services)
{
    Engine::GameObject* root = scene.CreateGameObject("PickupSpawners");
    // Filled before it wakes, as a scene holds it.
    root->SetActive(false);
    // Under the inactive root the spawners do not wake while they are being built, so Construct
    // can supply their services before Start uses them.
    Engine::GameObject* layout = scene.CreateGameObject("Layout", &root->transform());
    for (const PickupSpawnerPoint& point : points)
    {
        const auto& members = Data::EnumMembers<SpawnerId>::Members();
        const auto kind =
            std::find_if(members.begin(), members.end(),
                         [&](const auto& m) { return EnumExtensions::GameDataId(m.value) == point.spawner; });
        if (kind == members.end())
            throw Engine::ArgumentException("No spawner kind stands for '" + point.spawner + "'", "points");
        Engine::GameObject* object = scene.CreateGameObject("Spawner", &layout->transform());
        // Arena points are flat, and their y becomes world z: (12, -5) is placed at (12, 0, -5).
        object->transform().SetPosition({point.position.x, 0.0f, point.position.y});
        auto* spawner = object->AddComponent<Spawner>();
        spawner->SpawnerKind = kind->value;
        spawner->Construct(services);
    }
    auto* controller = root->AddComponent<SpawnersController>();
    // With a single layout the controller's draw can give only 0, so this one stays on.
    controller->SpawnersVariants = {layout};
    root->SetActive(true);
    return *controller;
}

}  // namespace Ostrik
