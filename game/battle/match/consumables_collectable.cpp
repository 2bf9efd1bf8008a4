/*
 * Turns a ground pickup into one concrete consumable: Init stores the kind and the amount, takes
 * the collect time from the game data and ends by switching on the model that fits. Start takes
 * the same path for a pickup with scene defaults, so Construct has to supply the game data before
 * Init runs by either route.
 */
#include "game/battle/match/consumables_collectable.h"

#include "engine/core/exceptions.h"
#include "engine/core/game_object.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

std::optional<GrenadeId> FindGrenadeId(const Data::Grenade& grenade)
{
    const std::string id = grenade.id.value_or("");
    for (const auto& member : Data::EnumMembers<GrenadeId>::Members())
        if (EnumExtensions::GameDataId(member.value) == id)
            return member.value;
    return std::nullopt;
}

void ConsumablesCollectable::Start()
{
    Collectable::Start();
    // No grenade document is passed here, so defaultType has to be a kind other than Grenade, or
    // Init throws.
    if (_models.useDefault)
        Init(_models.defaultType, 100, nullptr);
}

void ConsumablesCollectable::Init(ConsumableType type, int value, const Data::Grenade* grenade)
{
    _type = type;
    _value = value;
    SetCollectTime(_gameDataService->GD()->CollectablesSettings().consumableCollectTime);
    if (type == ConsumableType::Grenade)
    {
        if (grenade == nullptr)
            throw Engine::ArgumentException("Need grenade type prop", "grenade");
        if (const auto id = FindGrenadeId(*grenade))
            _grenadeId = *id;
    }
    ShowModel();
}

void ConsumablesCollectable::ShowModel()
{
    Engine::GameObject* model = nullptr;
    switch (_type)
    {
        case ConsumableType::Health:
            // Each count is the first value that earns the larger model: with healthMediumCount 25
            // and healthBigCount 50, a value of 24 shows small, 25 medium and 50 big.
            model = _value < _models.healthMediumCount ? _models.healthSmall
                    : _value < _models.healthBigCount  ? _models.healthMedium
                                                       : _models.healthBig;
            break;
        case ConsumableType::Grenade:
            model = _value < _models.grenadesMediumCount ? _models.grenadesSmall
                    : _value < _models.grenadesBigCount  ? _models.grenadesMedium
                                                         : _models.grenadesBig;
            break;
        case ConsumableType::Ammo:
            model = _models.ammo;
            break;
        case ConsumableType::Armor:
            model = _models.armor;
            break;
    }
    if (model != nullptr)
        model->SetActive(true);
}

}  // namespace Ostrik
