#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/math/vector2.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"
#include "game/core/api/records.h"
#include "game/core/platform/settings_service.h"

namespace Ostrik
{

class Hero;

// The narrow views the match takes of the game's services; the battle's assembly binds adapters over
// the real ones (battle_services.cpp), tests bind their own.

// The game loop's battle-royale state as the battle scene follows it.
class IBattleRoyaleLoop
{
public:
    struct Prepare
    {
        API::BattleConfigDto config;
        // The drop point in the spawn area's own coordinates, each axis -0.5 .. 0.5; zero for none.
        Engine::Vector2 position;
    };

    virtual ~IBattleRoyaleLoop() = default;
    // The loading screen reported the drop point.
    virtual Engine::Observable<Prepare> OnBattlePrepare() const = 0;
    // The battle-royale state has loaded (its loading screen's countdown ended).
    virtual Engine::Observable<Engine::Unit> StateLoaded() const = 0;
    // The backend's configuration of the running battle; absent outside the state.
    virtual std::optional<API::BattleConfigDto> BattleConfig() const = 0;
};

// The backend's battle calls.
class IBattleBackend
{
public:
    virtual ~IBattleBackend() = default;
    virtual Engine::Observable<bool> StartBattle(const std::string& battleId, float averageLevel,
                                                 int playersCount) = 0;
    virtual Engine::Observable<API::BattleRewardDto> GetBattleReward(const std::string& battleId, bool isWin,
                                                                     int wavesCount, int kills,
                                                                     int playersLeft) = 0;
};

// A backend that hands each call on to another; watches over some of the calls derive from it.
class ForwardingBattleBackend : public IBattleBackend
{
public:
    explicit ForwardingBattleBackend(IBattleBackend& inner) : _inner(inner) {}
    Engine::Observable<bool> StartBattle(const std::string& battleId, float averageLevel,
                                         int playersCount) override
    {
        return _inner.StartBattle(battleId, averageLevel, playersCount);
    }
    Engine::Observable<API::BattleRewardDto> GetBattleReward(const std::string& battleId, bool isWin,
                                                             int wavesCount, int kills,
                                                             int playersLeft) override
    {
        return _inner.GetBattleReward(battleId, isWin, wavesCount, kills, playersLeft);
    }

private:
    IBattleBackend& _inner;
};

// The signed-in user as the battle reads it.
class IBattleUser
{
public:
    virtual ~IBattleUser() = default;
    virtual std::string Name() const = 0;
    virtual std::shared_ptr<Hero> SelectedHero() const = 0;
    virtual int BattlesPlayed() const = 0;
    virtual GraphicType Graphics() const = 0;
};

}  // namespace Ostrik

namespace Ostrik
{

class IGameLoop;
class SettingsService;
class UserService;
namespace API
{
class BattleAPI;
}

// The views over the game's own services.

class GameLoopBattle final : public IBattleRoyaleLoop
{
public:
    explicit GameLoopBattle(IGameLoop& loop) : _loop(&loop) {}
    Engine::Observable<Prepare> OnBattlePrepare() const override;
    Engine::Observable<Engine::Unit> StateLoaded() const override;
    std::optional<API::BattleConfigDto> BattleConfig() const override;

private:
    IGameLoop* _loop;
};

class BattleApiBackend final : public IBattleBackend
{
public:
    explicit BattleApiBackend(const API::BattleAPI& api) : _api(&api) {}
    Engine::Observable<bool> StartBattle(const std::string& battleId, float averageLevel,
                                         int playersCount) override;
    Engine::Observable<API::BattleRewardDto> GetBattleReward(const std::string& battleId, bool isWin,
                                                             int wavesCount, int kills,
                                                             int playersLeft) override;

private:
    const API::BattleAPI* _api;
};

// The user with another hero chosen for a run.
class UserWithHero final : public IBattleUser
{
public:
    UserWithHero(IBattleUser& user, std::shared_ptr<Hero> hero) : _user(user), _hero(std::move(hero)) {}
    std::string Name() const override { return _user.Name(); }
    std::shared_ptr<Hero> SelectedHero() const override { return _hero; }
    int BattlesPlayed() const override { return _user.BattlesPlayed(); }
    GraphicType Graphics() const override { return _user.Graphics(); }

private:
    IBattleUser& _user;
    std::shared_ptr<Hero> _hero;
};

// A HeroId member's name as its hero document's id; anything else is taken for a document's id.
std::string HeroDocumentId(const std::string& hero);

class ServicesBattleUser final : public IBattleUser
{
public:
    ServicesBattleUser(const UserService& users, const SettingsService& settings)
        : _users(&users), _settings(&settings)
    {
    }
    std::string Name() const override;
    std::shared_ptr<Hero> SelectedHero() const override;
    int BattlesPlayed() const override;
    GraphicType Graphics() const override;

private:
    const UserService* _users;
    const SettingsService* _settings;
};

}  // namespace Ostrik
