/*
 * Holds what weapons share: the critical roll, the damage formula, and the chained loading and
 * release of assets. LoadInOrder hands its list to LoadNext, which requests one asset, stores it
 * in a callback and calls itself for the next, so `done` runs only after the last store. Each
 * requested address goes into _loaded, which Dispose gives back once, provided the world still
 * lives.
 */
#include "game/battle/units/weapon.h"

#include <cmath>
#include <exception>

#include "engine/core/debug.h"
#include "engine/core/template.h"
#include "game/battle/units/character.h"
#include "game/battle/units/zombie.h"
#include "game/core/platform/asset_loader.h"

namespace Ostrik
{

namespace
{
// Empty type used only for its lifetime: the weapon's weak pointer to the world's instance tells
// whether the world still exists.
struct WorldToken
{
};
}  // namespace

Weapon::Weapon(std::shared_ptr<const Data::GameData> gameData, Engine::World& world)
    : _gameData(std::move(gameData)), _world(&world), _worldAlive(world.Facility<WorldToken>())
{
}

Weapon::~Weapon()
{
    // Inside a destructor this call reaches Weapon::Dispose itself, not an override in a derived
    // class.
    Dispose();
}

void Weapon::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    ReleaseLoads();
}

bool Weapon::IsCriticalDamage(Character& character) const
{
    // The roll is in percent: CritChance 20 with a multiplier of 1.5 makes rolls up to 30
    // critical.
    const float roll = character.world().random().Range(0.0f, 100.0f);
    return roll <= CritChance * character.Stats()->CritChanceMultiplier.Value();
}

std::int32_t Weapon::CalculateDamage(Character& character, const Character* target, bool isCritical) const
{
    const CharacterStats& stats = *character.Stats();
    float d = stats.DamageMultiplier() * static_cast<float>(Damage);
    if (dynamic_cast<const Zombie*>(target) != nullptr)
        d = d * stats.DamageZombieMultuplier.Value();
    if (isCritical)
        d = d * (CritDamage * stats.CritDamageMultiplier.Value());
    // Rounds up once, after all factors: Damage 10 at multiplier 1.25 is 12.5 and gives 13, while
    // a critical factor of 2 gives 25, not 26.
    return static_cast<std::int32_t>(std::ceil(d));
}

void Weapon::OnIconLoaded(Engine::SpritePtr sprite)
{
    OnIconLoad.Invoke(*this, std::move(sprite));
}

void Weapon::LoadInOrder(std::vector<Load> loads, std::function<void()> done)
{
    LoadNext(std::make_shared<std::vector<Load>>(std::move(loads)), 0, std::move(done));
}

void Weapon::LoadNext(std::shared_ptr<std::vector<Load>> loads, std::size_t index, std::function<void()> done)
{
    if (_disposed || _worldAlive.expired())
        return;
    if (index == loads->size())
    {
        done();
        return;
    }
    const Load& load = (*loads)[index];
    // Recorded before the request, so that disposing in the middle of a load gives this address
    // back too.
    _loaded.push_back(load.address);
    // Needs a shared pointer that already owns the weapon, so loading cannot start in a
    // constructor.
    const std::weak_ptr<Weapon> weak = std::static_pointer_cast<Weapon>(shared_from_this());
    auto next = [weak, loads, index, done](std::shared_ptr<const void> asset)
    {
        const auto self = weak.lock();
        if (self == nullptr || self->_disposed)
            return;
        (*loads)[index].store(std::move(asset));
        self->LoadNext(loads, index + 1, done);
    };
    // A failed load is logged and ends the chain: the later loads are not requested and `done`
    // does not run.
    auto failed = [address = load.address](std::exception_ptr error)
    {
        try
        {
            std::rethrow_exception(error);
        }
        catch (const std::exception& e)
        {
            Engine::Debug::LogError("Weapon asset '" + address + "' did not load: " + e.what());
        }
    };
    if (load.kind == Load::Kind::Sprite)
        AssetLoader::LoadSprite(*_world, load.address)
            .Subscribe([next](const Engine::SpritePtr& sprite) { next(sprite); }, failed);
    else
        AssetLoader::Load<Engine::Template>(*_world, load.address)
            .Subscribe([next](const std::shared_ptr<Engine::Template>& t) { next(t); }, failed);
}

Weapon::Load Weapon::IconLoad(const std::string& address, std::weak_ptr<Weapon> weak)
{
    return {address, Load::Kind::Sprite,
            [weak](std::shared_ptr<const void> asset)
            {
                if (auto self = weak.lock())
                {
                    self->Icon = std::static_pointer_cast<const Engine::Sprite>(asset);
                    self->OnIconLoaded(self->Icon);
                }
            }};
}

Weapon::Load Weapon::GrayscaleIconLoad(const std::string& address, std::weak_ptr<Weapon> weak)
{
    return {address, Load::Kind::Sprite,
            [weak](std::shared_ptr<const void> asset)
            {
                if (auto self = weak.lock())
                    self->_grayscaleIcon = std::static_pointer_cast<const Engine::Sprite>(asset);
            }};
}

void Weapon::ReleaseLoads()
{
    // _world is a raw pointer, so after the token expires only the list may be touched.
    if (_worldAlive.expired())
    {
        _loaded.clear();
        return;
    }
    for (const std::string& address : _loaded)
        AssetLoader::Release(*_world, address);
    _loaded.clear();
}

}  // namespace Ostrik
