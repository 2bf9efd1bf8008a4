#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "game/battle/match/collectable.h"
#include "game/battle/units/unit_services.h"
#include "game/data/id_enums.h"
#include "game/data/model/enum_names.h"

namespace Engine
{
class GameObject;
}

namespace Ostrik
{

namespace Data
{
class Grenade;
}

// The first grenade kind, in value order, that stands for the grenade document; none when none does.
std::optional<GrenadeId> FindGrenadeId(const Data::Grenade& grenade);

enum class ConsumableType : int
{
    Health = 0,
    Ammo = 1,
    Grenade = 2,
    Armor = 3,
};

// Health, ammunition, grenades or armour on the ground.
class ConsumablesCollectable final : public Collectable
{
public:
    // Template values: one model per look, all inactive on the template; Init shows one.
    struct Models
    {
        Engine::GameObject* ammo = nullptr;
        Engine::GameObject* grenadesSmall = nullptr;
        int grenadesMediumCount = 0;
        Engine::GameObject* grenadesMedium = nullptr;
        int grenadesBigCount = 0;
        Engine::GameObject* grenadesBig = nullptr;
        Engine::GameObject* healthSmall = nullptr;
        int healthMediumCount = 0;
        Engine::GameObject* healthMedium = nullptr;
        int healthBigCount = 0;
        Engine::GameObject* healthBig = nullptr;
        Engine::GameObject* armor = nullptr;
        // A pickup placed in a scene fills itself when it starts.
        bool useDefault = false;
        ConsumableType defaultType = ConsumableType::Health;
    };

    void SetModels(const Models& models) { _models = models; }
    const Models& GetModels() const noexcept { return _models; }
    void Construct(std::shared_ptr<const IGameDataSource> gameDataService, MapGridService* mapGrid)
    {
        _gameDataService = std::move(gameDataService);
        Collectable::Construct(mapGrid);
    }

    // `grenade` is required for Grenade (ArgumentException "Need grenade type prop"), ignored otherwise.
    void Init(ConsumableType type, int value, const Data::Grenade* grenade);

    ConsumableType Type() const noexcept { return _type; }
    int Value() const noexcept { return _value; }
    Ostrik::GrenadeId GrenadeId() const noexcept { return _grenadeId; }

    void Start() override;

private:
    void ShowModel();

    Models _models;
    ConsumableType _type = ConsumableType::Health;
    int _value = 0;
    Ostrik::GrenadeId _grenadeId = Ostrik::GrenadeId::GRENADE;
    std::shared_ptr<const IGameDataSource> _gameDataService;
};

}  // namespace Ostrik

namespace Ostrik::Data
{
template <>
struct EnumMembers<ConsumableType>
{
    static constexpr std::string_view Name = "ConsumableType";
    static constexpr std::string_view FullName = "Ostrik.ConsumableType";
    static constexpr std::array<EnumMember<ConsumableType>, 4> Table{{
        {ConsumableType::Health, "Health"},
        {ConsumableType::Ammo, "Ammo"},
        {ConsumableType::Grenade, "Grenade"},
        {ConsumableType::Armor, "Armor"},
    }};
    static constexpr std::span<const EnumMember<ConsumableType>> Members() { return Table; }
};
}  // namespace Ostrik::Data
