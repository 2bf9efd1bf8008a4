#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/di/lifecycle.h"
#include "engine/math/vector2.h"
#include "engine/rx/disposable.h"
#include "game/battle/match/battle_services.h"
#include "game/core/api/records.h"
#include "game/core/meta/hero.h"

namespace Engine
{
class Scene;
class Transform;
}  // namespace Engine

namespace Ostrik
{

class BattlePlayers;
class IBattleAudio;
class IGameDataSource;
class IPlayerFactory;
class Player;
class PlayerSpawnArea;
struct ArenaData;

// What the battle start takes from the scene: the user's drop-in area and the bots' spawn points.
struct BattleStartPoints
{
    PlayerSpawnArea* spawnArea = nullptr;
    // Its children are the bot spawn points.
    Engine::Transform* botSpawnersParent = nullptr;

    // The start points of an arena, as scene objects; an arena without a spawn area is a
    // ContentException.
    static BattleStartPoints Build(Engine::Scene& scene, const ArenaData& arena);
};

// Starts a battle-royale battle as the game loop's battle state goes: the user's participant at the
// drop point, the bots a frame later, the backend's start call once the state has loaded and, a frame
// after that, BattleStartedMessage.
class BattleStarter final : public Engine::Component, public Engine::Injectable<BattleStarter>
{
public:
    static constexpr float BotSpawnClearance = 50.0f;

    void Construct(IBattleUser* userService, IBattleBackend* battleAPI,
                   std::shared_ptr<const IGameDataSource> gameDataService, const Hero::Factory* heroFactory,
                   IBattleAudio* audioService, IPlayerFactory* playerFactory, BattlePlayers* battlePlayers,
                   IBattleRoyaleLoop* gameLoop);
    // Scene content.
    void SetStartPoints(const BattleStartPoints& points);

    void PrepareGame(const IBattleRoyaleLoop::Prepare& data);
    void SpawnBots();
    void StartGame();

    void Start() override;
    void OnDestroy() override;

private:
    void SpawnOurPlayer();
    Engine::Routine SpawnBotsNextFrame();
    Engine::Routine AnnounceNextFrame();

    PlayerSpawnArea* _playerSpawnArea = nullptr;
    Engine::Transform* _botSpawnersParent = nullptr;
    int _botsCount = 0;
    API::BattleConfigDto _battleConfig;
    Engine::Vector2 _spawnPosition;

    IBattleUser* _userService = nullptr;
    IBattleBackend* _battleAPI = nullptr;
    std::shared_ptr<const IGameDataSource> _gameDataService;
    const Hero::Factory* _heroFactory = nullptr;
    IBattleAudio* _audioService = nullptr;
    IPlayerFactory* _playerFactory = nullptr;
    BattlePlayers* _battlePlayers = nullptr;
    IBattleRoyaleLoop* _gameLoop = nullptr;

    // The hero level each bot was made with, for the start call's average.
    std::unordered_map<const Player*, int> _botLevels;
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik
