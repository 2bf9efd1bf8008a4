/*
 * Scatters loot around a player who dies. Start hooks OnDeath to the player's death event and
 * OnDestroy unhooks it; Construct has to supply the game data and the factory before the death, or
 * nothing drops. OnDeath rolls how many pickups fall, has FindSpots look for free ground and draws
 * one kind by weight for each spot found. DropKind then creates the pickup at the body and passes
 * it the spot through Drop.
 */
#include "game/battle/match/death_loot_spawner.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/collectable_factory.h"
#include "game/battle/match/player.h"
#include "game/battle/match/weighted_draw.h"
#include "game/battle/units/weapon_controller.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

namespace
{
constexpr float kFirstSpotRange = 3.0f;
constexpr float kSpotRangeStep = 0.5f;
// Radius of the sphere that has to be clear of walls and other pickups.
constexpr float kSpotClearance = 0.5f;
// Farthest a spot may lie from the walkable mesh.
constexpr float kSpotOnMesh = 0.2f;
constexpr float kSpotsApart = 2.0f;

// The weapon a body leaves, if any: bare hands are no loot.
std::shared_ptr<Weapon> DroppableWeapon(Engine::Random& random, const WeaponController* weapons)
{
    if (weapons == nullptr)
        return nullptr;
    const auto range = weapons->RangeWeapon().Value();
    const auto melee = weapons->MeleeWeapon().Value();
    // No melee weapon at all counts as bare hands too, so the result is then the range weapon, or
    // null when there is none of that either.
    const bool bareHands = melee == nullptr || melee->Id == EnumExtensions::GameDataId(WeaponId::PUNCH);
    if (bareHands)
        return range;
    if (range == nullptr)
        return melee;
    // With both weapons held, each is left half of the time; the random number is drawn in this
    // case only.
    if (random.Range(0.0f, 1.0f) < 0.5f)
        return range;
    return melee;
}
}  // namespace

void DeathLootSpawner::Construct(std::shared_ptr<const IGameDataSource> gameDataService,
                                 CollectableFactory* collectableFactory, Engine::Transform* spawnParent,
                                 Layers layers, BattleRoyaleZone* battleRoyale)
{
    _gameDataService = std::move(gameDataService);
    _collectableFactory = collectableFactory;
    _spawnParent = spawnParent;
    _layers = layers;
    _br = battleRoyale;
    _hasZone = battleRoyale != nullptr;
}

void DeathLootSpawner::Start()
{
    _player = GetComponent<Player>();
    if (Player* player = _player.Get())
        _deathConnection = player->OnDeath.Add([this](const DeathInfo& info) { OnDeath(info); });
}

void DeathLootSpawner::OnDestroy()
{
    if (Player* player = _player.Get())
        player->OnDeath.Remove(_deathConnection);
}

bool DeathLootSpawner::IsFree(Engine::Vector3 candidate, const std::vector<Engine::Vector3>& spots)
{
    const int mask = _layers.Walls().value | _layers.CollectableMask.value;
    if (Engine::Physics::Of(world()).CheckSphere(candidate, kSpotClearance, mask))
        return false;
    // The candidate keeps the body's height, so on a slope or near a ledge this is the test that
    // refuses points too far above or below the walkable ground.
    Engine::NavMeshHit hit;
    if (!Engine::NavMesh::Of(world()).SamplePosition(candidate, hit, kSpotOnMesh, Engine::NavMesh::AllAreas))
        return false;
    // This death's pickups are created only after the search, so the sphere check cannot see them
    // and the chosen spots are compared here. Squares save the root: an offset of 1.5 in x and 1.5
    // in z gives 4.5, above 4, and passes, while a distance of exactly 2 is refused.
    for (const Engine::Vector3& spot : spots)
        if ((spot - candidate).sqrMagnitude() <= kSpotsApart * kSpotsApart)
            return false;
    return true;
}

std::vector<Engine::Vector3> DeathLootSpawner::FindSpots(Engine::Vector3 body, int count)
{
    Engine::Random& random = world().random();
    std::vector<Engine::Vector3> spots;
    for (int i = 0; i < count; ++i)
    {
        // Each spot starts again from the near range and widens only with its own failed tries;
        // the last of the 64 tries reaches 3 + 63 * 0.5 = 34.5.
        float radius = kFirstSpotRange;
        bool found = false;
        for (int attempt = 0; attempt < MaxSpotAttempts && !found; ++attempt)
        {
            // x and z are drawn separately, so the area is a square: at radius 3 a corner lies
            // about 4.24 from the body.
            const float x = random.Range(-radius, radius);
            const float z = random.Range(-radius, radius);
            const Engine::Vector3 candidate = body + Engine::Vector3{x, 0.0f, z};
            if (IsFree(candidate, spots))
            {
                spots.push_back(candidate);
                found = true;
            }
            radius += kSpotRangeStep;
        }
        // Nowhere free around the body: the rest of the loot stays with it.
        if (!found)
            break;
    }
    return spots;
}

void DeathLootSpawner::OnDeath(const DeathInfo&)
{
    // A player made without the battle's services (tests, the tutorial's set pieces) leaves nothing.
    Player* player = _player.Get();
    if (player == nullptr || _gameDataService == nullptr || _collectableFactory == nullptr)
        return;
    const Data::DeathLootSettings& settings = _gameDataService->GD()->DeathLootSettings();
    Engine::Random& random = world().random();

    int drops = 0;
    // Every possible object gets its own roll, so the count can be anything from none to
    // maxObjects.
    for (int i = 0; i < settings.maxObjects; ++i)
        if (random.Range(0, 100) < settings.objectDropChance)
            ++drops;

    // Mirrors the choice in DroppableWeapon, so the weapon kind has a weight only when that
    // function has something to return. The two have to change together, or a spot could be spent
    // on nothing.
    const bool hasWeapon = [&]
    {
        const WeaponController* weapons = player->WeaponController();
        if (weapons == nullptr)
            return false;
        const auto melee = weapons->MeleeWeapon().Value();
        return weapons->RangeWeapon().Value() != nullptr ||
               (melee != nullptr && melee->Id != EnumExtensions::GameDataId(WeaponId::PUNCH));
    }();
    // The order has to match Kind, because the drawn index is cast straight to it.
    const std::array<int, 5> weights{hasWeapon ? settings.weaponChance : 0, settings.ammoChance,
                                     settings.grenadeChance, settings.healthChance, settings.armorChance};
    // Never more drops than kinds that can still drop.
    int available = 0;
    // With weights 0, 30, 20, 0 and 10 three kinds can drop, so five successful rolls are cut to
    // three.
    for (int w : weights)
        available += w > 0 ? 1 : 0;
    drops = std::min(drops, available);
    if (drops == 0)
        return;

    const Engine::Vector3 body = player->transform().position();
    const std::vector<Engine::Vector3> spots = FindSpots(body, drops);
    std::array<int, 5> remaining = weights;
    // There may be fewer spots than drops; the loop follows the spots, so the surplus is not
    // created.
    for (const Engine::Vector3& spot : spots)
    {
        // A kind that has dropped is out of the draw, as if it were drawn again until another came.
        const auto kind = WeightedDraw(random, remaining, [](int w) { return w > 0 ? w : 0; });
        if (!kind)
            break;
        remaining[*kind] = 0;
        DropKind(static_cast<Kind>(*kind), body, spot);
    }
}

void DeathLootSpawner::DropKind(Kind kind, Engine::Vector3 body, Engine::Vector3 spot)
{
    const auto gd = _gameDataService->GD();
    const Data::DeathLootSettings& settings = gd->DeathLootSettings();
    // Without a zone, or once its reference is empty, the wave counts as 0 and packs stay small;
    // wave 1 gives medium and wave 2 onwards big.
    const int wave = _hasZone && _br ? _br->CurrentWave() : 0;
    auto bySize = [wave](int small, int medium, int big) {
        return wave >= 2 ? big : wave == 1 ? medium : small;
    };

    Collectable* pickup = nullptr;
    if (kind == Kind::Weapon)
    {
        const auto weapon = DroppableWeapon(world().random(), _player->WeaponController());
        if (weapon == nullptr)
            return;
        auto* collectable = _collectableFactory->Create<WeaponCollectable>(_spawnParent);
        collectable->transform().SetPosition(body);
        // The weapon is held by its base type, so its real class decides which data Init receives.
        if (const auto* range = dynamic_cast<const RangeWeapon*>(weapon.get()))
            collectable->Init(range->Data());
        else if (const auto* melee = dynamic_cast<const MeleeWeapon*>(weapon.get()))
            collectable->Init(melee->Data());
        pickup = collectable;
    }
    else
    {
        auto* collectable = _collectableFactory->Create<ConsumablesCollectable>(_spawnParent);
        collectable->transform().SetPosition(body);
        switch (kind)
        {
            case Kind::Ammo:
                // The ammunition pickup carries 0 as its value; its model is the same for any
                // value.
                collectable->Init(ConsumableType::Ammo, 0, nullptr);
                break;
            case Kind::Grenade:
                // Init throws for a grenade pickup without its document, so the one for GRENADE is
                // looked up here.
                collectable->Init(ConsumableType::Grenade,
                                  bySize(settings.smallGrenadePackSize, settings.mediumGrenadePackSize,
                                         settings.bigGrenadePackSize),
                                  &gd->GetGrenade(EnumExtensions::GameDataId(GrenadeId::GRENADE)));
                break;
            case Kind::Health:
                collectable->Init(ConsumableType::Health,
                                  bySize(settings.smallHealthPackSize, settings.mediumHealthPackSize,
                                         settings.bigHealthPackSize),
                                  nullptr);
                break;
            // Only Armor reaches this, as Weapon is handled above. Its amount is a fixed setting
            // that does not grow with the wave.
            default:
                collectable->Init(ConsumableType::Armor, settings.armorPercents, nullptr);
                break;
        }
        pickup = collectable;
    }
    pickup->Drop(spot);
}

}  // namespace Ostrik
