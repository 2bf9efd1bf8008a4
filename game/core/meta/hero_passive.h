#pragma once

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "game/core/shared/game_data_source.h"
#include "game/core/shared/passive_target.h"
#include "game/core/shared/rarity.h"

#include <functional>
#include <memory>
#include <string>

namespace Ostrik
{

namespace API
{
class UserAPI;
}

// What a passive needs of the hero that owns it: whose it is, and the level and rarity that unlock it.
// The hero is the one; passives never see the rest of it.
class IPassiveOwner
{
public:
    virtual ~IPassiveOwner() = default;
    virtual const std::string& Id() const noexcept = 0;
    virtual const Engine::ReadOnlyReactiveProperty<int>& Level() const noexcept = 0;
    virtual const Engine::ReadOnlyReactiveProperty<Ostrik::Rarity>& Rarity() const noexcept = 0;
};

// The user endpoints, resolved when first needed (they are made after the factories that use them);
// null where nothing is ever sent (bots, tools).
using UserApiSource = std::function<const API::UserAPI*()>;

// One passive skill of a hero: its level, its values at a level, its energy cost and the act of
// applying it to a battle participant.
class HeroPassive
{
    struct Passkey
    {
    };

public:
    class Factory
    {
    public:
        Factory(GameDataSource gameData, UserApiSource userApi = {});
        // `energy` is the owning user's, or null for a hero without a user.
        std::shared_ptr<HeroPassive> Create(const Data::HeroPassive& document,
                                            const Engine::ReadOnlyReactiveProperty<int>* energy,
                                            const IPassiveOwner& hero) const;

    private:
        GameDataSource _gameData;
        UserApiSource _userApi;
    };

    HeroPassive(Passkey, std::shared_ptr<const Data::GameData> gameData, const Data::HeroPassive& document,
                const Engine::ReadOnlyReactiveProperty<int>* energy, const IPassiveOwner& hero,
                UserApiSource userApi);
    HeroPassive(const HeroPassive&) = delete;
    HeroPassive& operator=(const HeroPassive&) = delete;

    const Data::HeroPassive& Data() const noexcept { return *_data; }
    const std::string& Id() const noexcept { return _id; }
    // In the selected language at the time of the call.
    std::string Title() const;
    std::string Description() const;
    std::string IconAddress() const;
    const Engine::ReadOnlyReactiveProperty<int>& Level() const noexcept { return _level; }
    // Null for a hero without a user.
    const Engine::ReadOnlyReactiveProperty<int>* Energy() const noexcept { return _energy; }
    const IPassiveOwner& Hero() const noexcept { return *_hero; }
    Rarity FirstLevelRarity() const noexcept { return _firstLevelRarity; }

    void SetLevel(int level) { _level.SetValue(level); }
    PassiveValues GetValues(int level) const;
    std::string FormattedDescription() const { return FormattedDescription(_level.Value()); }
    std::string FormattedDescription(int level) const;
    // Energy to pay for the upgrade that the screen offers at `level`.
    int UpgradeCost(int level) const;
    // True once the backend's record is merged (the new level comes with it); false when the call failed.
    Engine::Observable<bool> Upgrade() const;
    // Applies the passive at its current level; "Type is not configured" for a type outside 1 to 36.
    void Activate(IPassiveTarget& player) const;

private:
    std::shared_ptr<const Data::GameData> _gameData;
    const Data::HeroPassive* _data;
    std::string _id;
    const Engine::ReadOnlyReactiveProperty<int>* _energy;
    const IPassiveOwner* _hero;
    UserApiSource _userApi;
    Rarity _firstLevelRarity = Rarity::Common;
    Engine::ReactiveProperty<int> _level{0};
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik
