#pragma once

#include "engine/math/vector2.h"
#include "engine/rx/reactive_command.h"
#include "game/core/api/records.h"
#include "game/core/loop/game_loop.h"

#include <optional>

namespace Engine
{
class MessageBroker;
class World;
}  // namespace Engine

namespace Ostrik
{

namespace API
{
class BattleAPI;
}
namespace TrophiesRoad
{
class TrophyRoadService;
}
class GameDataService;
class IShopService;
class ITutorialService;
class ScenesService;
class SocialService;
class TrialsService;
class UserService;

// Start-up: game data, sign-in, the user, analytics; then the menu, the tutorial or the battle.
class InitState final : public IGameLoopState
{
public:
    InitState(IGameLoop& loop, ScenesService& scenesService, GameDataService& gameDataService,
              SocialService& socialService, UserService& userService, API::BattleAPI& battleAPI,
              ITutorialService& tutorialService, Engine::MessageBroker& broker);

    Engine::Observable<bool> Enter() override;
    void Exit() override {}
    void OnInitialized();

private:
    IGameLoop& _loop;
    ScenesService& _scenesService;
    GameDataService& _gameDataService;
    SocialService& _socialService;
    UserService& _userService;
    API::BattleAPI& _battleAPI;
    ITutorialService& _tutorialService;
    Engine::MessageBroker& _broker;
};

// The menu: the shop, trials and trophy-road fetches, then the menu scene no sooner than about two
// seconds after entry.
class MainMenuState final : public IGameLoopState
{
public:
    static constexpr float MinimumLoadSeconds = 2.0f;

    MainMenuState(IGameLoop& loop, ScenesService& scenesService, IShopService& shopService,
                  TrialsService& trialsService, TrophiesRoad::TrophyRoadService& trophyRoadService,
                  Engine::World& world, Engine::MessageBroker& broker);

    // Real time since start-up at entry plus the minimum, to the nearest whole second (halves to even).
    static float EstimatedLoadTime(float realtimeAtEntry);

    Engine::Observable<bool> Enter() override;
    void Exit() override {}

private:
    IGameLoop& _loop;
    ScenesService& _scenesService;
    IShopService& _shopService;
    TrialsService& _trialsService;
    TrophiesRoad::TrophyRoadService& _trophyRoadService;
    Engine::World& _world;
    Engine::MessageBroker& _broker;
};

// One battle with the backend's configuration.
class BattleRoyaleState final : public IGameLoopPayloadState<API::BattleConfigDto>
{
public:
    class BattlePrepareData
    {
    public:
        BattlePrepareData(API::BattleConfigDto config, Engine::Vector2 position)
            : _config(std::move(config)), _position(position)
        {
        }
        const API::BattleConfigDto& Config() const noexcept { return _config; }
        // The drop point as an offset from the map's centre, in fractions of its size.
        Engine::Vector2 Position() const noexcept { return _position; }

    private:
        API::BattleConfigDto _config;
        Engine::Vector2 _position;
    };

    BattleRoyaleState(IGameLoop& loop, ScenesService& scenesService, Engine::MessageBroker& broker);

    Engine::Observable<bool> Enter(const API::BattleConfigDto& config) override;
    void Exit() override { _battleConfig.reset(); }

    // Absent outside the state.
    const std::optional<API::BattleConfigDto>& BattleConfig() const noexcept { return _battleConfig; }
    Engine::ReactiveCommand<BattlePrepareData> OnBattlePrepare;

private:
    IGameLoop& _loop;
    ScenesService& _scenesService;
    Engine::MessageBroker& _broker;
    std::optional<API::BattleConfigDto> _battleConfig;
};

// The scripted first battle of the tutorial.
class FirstTutorialBattleState final : public IGameLoopState
{
public:
    FirstTutorialBattleState(IGameLoop& loop, ScenesService& scenesService, Engine::MessageBroker& broker);

    Engine::Observable<bool> Enter() override;
    void Exit() override {}

private:
    IGameLoop& _loop;
    ScenesService& _scenesService;
    Engine::MessageBroker& _broker;
};

}  // namespace Ostrik
