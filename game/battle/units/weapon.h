#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite.h"
#include "game/core/shared/death_info.h"
#include "game/data/documents.h"

namespace Engine
{
class Template;
class Transform;
}  // namespace Engine

namespace Ostrik
{

namespace Data
{
class GameData;
}

class Character;
class WeaponController;

enum class WeaponRarity : int
{
    Common = 0,
    Rare = 1,
    Epic = 2,
    Mythic = 3,
    Legendary = 4,
};

// What a unit fights with: values from a game-data weapon document, the critical roll and the
// damage formula every weapon kind shares. Held as a shared pointer: hits and deaths name it.
class Weapon : public IDamageSource, public std::enable_shared_from_this<Weapon>
{
public:
    ~Weapon() override;
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    std::string Id;
    std::string Name;
    std::int32_t Damage = 0;
    float AttackRate = 0.0f;
    float CritChance = 0.0f;
    float CritDamage = 0.0f;
    float Range = 0.0f;
    float StunChance = 0.0f;
    Ostrik::Data::WeaponAnimationSet AnimationSet{};
    WeaponRarity Rarity = WeaponRarity::Common;
    Engine::SpritePtr Icon;
    const Ostrik::Data::Icon* KillFeedIcon = nullptr;
    bool IsReloading = false;

    // Share of the reload or recovery still to run, falling from just below 1 to 0.
    Engine::Event<float> OnReloadProgressChange;
    Engine::Event<Weapon&, Engine::SpritePtr> OnIconLoad;
    Engine::Event<> OnReloadStarted;
    Engine::Event<> OnReloadFinished;

    bool IsCriticalDamage(Character& character) const;
    // `target` may be null: then the zombie factor is skipped.
    std::int32_t CalculateDamage(Character& character, const Character* target, bool isCritical) const;

    virtual bool Attack(Character& character, Engine::Transform& positionParent,
                        Engine::Vector3 direction) = 0;
    virtual void PhysicsStep(WeaponController& controller) { (void)controller; }
    // Releases the weapon's loaded assets; once only. A weapon is disposed at the latest when the
    // last holder (a unit, a pickup, a hit or death record) lets it go.
    virtual void Dispose();
    Engine::SpritePtr GrayscaleIcon() const override { return _grayscaleIcon; }

    bool IsDisposed() const noexcept { return _disposed; }

protected:
    Weapon(std::shared_ptr<const Ostrik::Data::GameData> gameData, Engine::World& world);

    // The values every weapon document has.
    template <class Document>
    void CopyCommon(const Document& data)
    {
        Id = data.id.value_or("");
        Damage = data.damage;
        Name = data.Name().value_or("");
        CritChance = data.critChance;
        CritDamage = data.critDamage / 100.0f;
        Range = data.range;
        StunChance = data.stunChance;
        if (const auto* set = data.AnimationSet())
            AnimationSet = set->id;
        AttackRate = data.attackRate;
        KillFeedIcon = data.KillfeedIcon();
        Rarity = WeaponRarity::Common;
    }

    void OnIconLoaded(Engine::SpritePtr sprite);
    // Loads the sprites and templates at the addresses one after the other; `done` runs after the last.
    struct Load
    {
        std::string address;
        enum class Kind : int
        {
            Sprite,
            Template,
        } kind;
        std::function<void(std::shared_ptr<const void>)> store;
    };
    void LoadInOrder(std::vector<Load> loads, std::function<void()> done);
    // The three kinds of load every weapon makes: its icon (raising OnIconLoad), its kill-feed
    // icon, and templates into a member of its own kind.
    static Load IconLoad(const std::string& address, std::weak_ptr<Weapon> weak);
    static Load GrayscaleIconLoad(const std::string& address, std::weak_ptr<Weapon> weak);
    template <class Self>
    static Load TemplateLoad(const std::string& address, std::weak_ptr<Self> weak,
                             std::shared_ptr<const Engine::Template> Self::*member)
    {
        return {address, Load::Kind::Template,
                [weak, member](std::shared_ptr<const void> asset)
                {
                    if (auto self = weak.lock())
                        (*self).*member = std::static_pointer_cast<const Engine::Template>(asset);
                }};
    }
    // Gives back one use of every address this weapon loaded.
    void ReleaseLoads();

    Engine::World& world() const { return *_world; }

    std::shared_ptr<const Ostrik::Data::GameData> _gameData;  // the documents live as long as their registry
    Engine::SpritePtr _grayscaleIcon;
    bool _disposed = false;

private:
    void LoadNext(std::shared_ptr<std::vector<Load>> loads, std::size_t index, std::function<void()> done);

    Engine::World* _world;
    // Reads expired once the world is gone, so a weapon that outlives it releases nothing there.
    std::weak_ptr<void> _worldAlive;
    std::vector<std::string> _loaded;
};

// A weapon document whose numbers cannot work; the message names the weapon and the member.
class WeaponConfigurationException : public Engine::ArgumentException
{
public:
    using Engine::ArgumentException::ArgumentException;
};

// The address of an asset document, or empty without one.
template <class Asset>
std::string AddressOf(const Asset* asset)
{
    return asset != nullptr && asset->address ? *asset->address : std::string();
}

}  // namespace Ostrik
