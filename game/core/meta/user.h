#pragma once

#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "game/core/api/records.h"
#include "game/core/meta/hero.h"
#include "game/core/shared/game_data_source.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostrik
{

namespace API
{
class UserAPI;
}

// The signed-in player on this device: identity, currencies and their totals, the selected hero and
// one hero per hero of the game data, owned heroes first, then by ascending level.
class User final : public IHeroOwner
{
    struct Passkey
    {
    };

public:
    class Factory
    {
    public:
        Factory(GameDataSource gameData, Hero::Factory heroFactory, UserApiSource userApi);
        // Unknown hero ids in the record are skipped with a warning; a selected hero the game data
        // does not hold cannot be built (InvalidOperationException).
        std::shared_ptr<User> Create(const API::UserDto& record) const;

    private:
        GameDataSource _gameData;
        Hero::Factory _heroFactory;
        UserApiSource _userApi;
    };

    User(Passkey, UserApiSource userApi);
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    const std::string& Id() const noexcept { return _id; }
    const Engine::ReadOnlyReactiveProperty<std::string>& Name() const noexcept { return _name; }
    const Engine::ReadOnlyReactiveProperty<int>& SoftCurrency() const noexcept { return _softCurrency; }
    const Engine::ReadOnlyReactiveProperty<int>& SoftReceived() const noexcept { return softReceived; }
    const Engine::ReadOnlyReactiveProperty<int>& HardCurrency() const noexcept { return _hardCurrency; }
    const Engine::ReadOnlyReactiveProperty<int>& HardReceived() const noexcept { return hardReceived; }
    const Engine::ReadOnlyReactiveProperty<int>& HardSpent() const noexcept { return _hardSpent; }
    const Engine::ReadOnlyReactiveProperty<int>& UpgradeCards() const noexcept { return _upgradeCards; }
    const Engine::ReadOnlyReactiveProperty<int>& Energy() const noexcept override { return _energy; }
    const Engine::ReadOnlyReactiveProperty<bool>& Rated() const noexcept { return _rated; }
    const Engine::ReadOnlyReactiveProperty<int>& BattlesPlayed() const noexcept { return _battlesPlayed; }
    const Engine::ReadOnlyReactiveProperty<std::shared_ptr<Hero>>& SelectedHero() const noexcept
    {
        return _selectedHero;
    }
    // Replaced by a new sorted list at each re-sort; a copy keeps the order it was taken in.
    const std::vector<std::shared_ptr<Hero>>& Heroes() const noexcept { return _heroes; }
    // The user's hero with that id, or null.
    std::shared_ptr<Hero> FindHero(const std::string& id) const;

    // Merges a later record; `from` only reaches the currency events.
    void Update(const API::UserDto& record, const std::string& from);
    // Selects at once and tells the backend without waiting; its answer changes nothing.
    void SelectHero(const std::string& id);
    void ChangeName(const std::string& name) { _name.SetValue(name); }
    void SetRated() { _rated.SetValue(true); }

private:
    void Resort();
    void WireResort();

    UserApiSource _userApi;
    std::shared_ptr<const Data::GameData> _gameData;
    std::string _id;
    Engine::ReactiveProperty<std::string> _name{std::string()};
    Engine::ReactiveProperty<int> _softCurrency{0};
    Engine::ReactiveProperty<int> softReceived{0};
    Engine::ReactiveProperty<int> _hardCurrency{0};
    Engine::ReactiveProperty<int> hardReceived{0};
    Engine::ReactiveProperty<int> _hardSpent{0};
    Engine::ReactiveProperty<int> _upgradeCards{0};
    Engine::ReactiveProperty<int> _energy{0};
    Engine::ReactiveProperty<bool> _rated{false};
    Engine::ReactiveProperty<int> _battlesPlayed{0};
    Engine::ReactiveProperty<std::shared_ptr<Hero>> _selectedHero;
    std::vector<std::shared_ptr<Hero>> _heroes;
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik
