/*
 * Carries a battle from the prepared configuration to the announced start. Start hooks two game
 * loop events: the prepare event leads to PrepareGame, which places the user and then the bots one
 * frame later, and the loaded event leads to StartGame, which reports the battle and announces it.
 * Construct and SetStartPoints must both have run before either event arrives. The bot spawn
 * points are shared state between the steps: a point is destroyed once it is too close to the user
 * or has been used. _botsCount begins as the configured number and drops if fewer bots could be
 * made.
 */
#include "game/battle/match/battle_starter.h"

#include "engine/di/container.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/rx/message_broker.h"
#include "game/battle/match/arena.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/bot_names.h"
#include "game/battle/match/player.h"
#include "game/battle/match/player_factory.h"
#include "game/battle/match/player_spawn_area.h"
#include "game/battle/units/battle_audio.h"
#include "game/battle/units/unit_services.h"
#include "game/core/platform/analytics.h"
#include "game/core/shared/broker_messages.h"
#include "game/core/shared/content_file.h"
#include "game/data/id_enums.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

namespace
{

Engine::Vector3 Ground(Engine::Vector2 point)
{
    // Arena data is flat, so its y becomes the world's z and the height is 0.
    return {point.x, 0.0f, point.y};
}

// Two decimals, halves to even, from the single-precision value as it stands.
float RoundToHundredths(float value)
{
    // Widening to double first makes the product with 100 exact, so only a true half counts as
    // one: 0.125 gives 12.5, then 12, then 0.12, while 0.375 gives 37.5, then 38, then 0.38.
    return static_cast<float>(Engine::Mathf::RoundHalfEven(static_cast<double>(value) * 100.0) / 100.0);
}

// The bot spawn points not yet used or cleared.
std::vector<Engine::Transform*> FreeSpawnPoints(const Engine::Transform& parent)
{
    std::vector<Engine::Transform*> points;
    for (int i = 0; i < parent.childCount(); ++i)
    {
        Engine::Transform* point = parent.GetChild(i);
        // A destroyed point can still be listed among the children, so this flag is what keeps it
        // from being handed out a second time within the same frame.
        if (!point->gameObject().IsDestroying())
            points.push_back(point);
    }
    return points;
}

}  // namespace

BattleStartPoints BattleStartPoints::Build(Engine::Scene& scene, const ArenaData& arena)
{
    // Checked before anything is created, so an arena without a spawn area leaves no stray objects
    // in the scene.
    if (!arena.spawnArea)
        throw ContentException(arena.name, "SpawnArea", "the battle start needs a spawn area");
    const Engine::Scene::BuildScope scope(scene);
    BattleStartPoints points;
    Engine::GameObject* area = scene.CreateGameObject("PlayerSpawnArea");
    area->transform().SetPosition(Ground(arena.spawnArea->center));
    points.spawnArea = area->AddComponent<PlayerSpawnArea>();
    points.spawnArea->SetSize(arena.spawnArea->size.x, arena.spawnArea->size.y);
    points.botSpawnersParent = &scene.CreateGameObject("BotSpawners")->transform();
    for (std::size_t i = 0; i < arena.spawnPoints.size(); ++i)
    {
        Engine::GameObject* point =
            scene.CreateGameObject("BotSpawner_" + std::to_string(i), points.botSpawnersParent);
        point->transform().SetPosition(Ground(arena.spawnPoints[i]));
    }
    return points;
}

void BattleStarter::Construct(IBattleUser* userService, IBattleBackend* battleAPI,
                              std::shared_ptr<const IGameDataSource> gameDataService,
                              const Hero::Factory* heroFactory, IBattleAudio* audioService,
                              IPlayerFactory* playerFactory, BattlePlayers* battlePlayers,
                              IBattleRoyaleLoop* gameLoop)
{
    // Only the game data source is held by shared ownership. The other services are borrowed and
    // must live as long as this component uses them.
    _userService = userService;
    _battleAPI = battleAPI;
    _gameDataService = std::move(gameDataService);
    _heroFactory = heroFactory;
    _audioService = audioService;
    _playerFactory = playerFactory;
    _battlePlayers = battlePlayers;
    _gameLoop = gameLoop;
}

void BattleStarter::SetStartPoints(const BattleStartPoints& points)
{
    _playerSpawnArea = points.spawnArea;
    _botSpawnersParent = points.botSpawnersParent;
}

void BattleStarter::Start()
{
    // Without a game loop nothing is subscribed, and PrepareGame and StartGame run only if called
    // directly.
    if (_gameLoop == nullptr)
        return;
    _gameLoop->OnBattlePrepare()
        .Subscribe([this](const IBattleRoyaleLoop::Prepare& data) { PrepareGame(data); })
        .AddTo(_subscriptions);
    _gameLoop->StateLoaded().Subscribe([this](Engine::Unit) { StartGame(); }).AddTo(_subscriptions);
}

void BattleStarter::OnDestroy()
{
    // The subscribed callbacks capture this, so they have to be released before the component is
    // gone.
    _subscriptions.Dispose();
}

void BattleStarter::PrepareGame(const IBattleRoyaleLoop::Prepare& data)
{
    _battleConfig = data.config;
    _spawnPosition = data.position;
    // This is the number wanted; SpawnBots lowers it when points or models run out.
    _botsCount = _gameDataService->GD()->BattleRoyaleConfig().botsCount;
    // The user comes first because placing them removes the spawn points nearby, and the bots must
    // choose from what is left.
    SpawnOurPlayer();
    StartRoutine(SpawnBotsNextFrame());
}

void BattleStarter::SpawnOurPlayer()
{
    // The clearance is measured from this final world position, not from the raw drop point. The
    // limit is strict: with the user at the origin, a point at (30, 0, 40) is exactly 50 away and
    // stays, while one at (30, 0, 39) is removed.
    const Engine::Vector3 position = _playerSpawnArea->GetSpawnPosition(_spawnPosition);
    // Bots never start next to the user.
    for (Engine::Transform* point : FreeSpawnPoints(*_botSpawnersParent))
        if (Engine::Vector3::Distance(point->position(), position) < BotSpawnClearance)
            Engine::Destroy(&point->gameObject());
    _playerFactory->Create(_userService->Name(), _userService->SelectedHero(), position, true);
}

Engine::Routine BattleStarter::SpawnBotsNextFrame()
{
    co_await Engine::SkipFrame();
    SpawnBots();
}

void BattleStarter::SpawnBots()
{
    const auto gd = _gameDataService->GD();
    const int level = _userService->SelectedHero()->Level().Value();
    // A level below 1 would give stats below the hero's base.
    const int maxLevel = std::max(1, static_cast<int>(gd->HeroesSetting().maxLevel));
    // The backend's offsets become levels here: any offset past the data's range lands at its end,
    // and none can overflow the sum.
    const auto bounded = [maxLevel](int offset) { return std::clamp(offset, -maxLevel, maxLevel); };
    // Taking the smaller and the larger value accepts the two offsets in either order. With hero
    // level 5, a maximum of 20 and offsets 3 and -2, the bots get levels 3 to 8; with hero level 1
    // the lower end would be -1 and is raised to 1.
    const int minOffset = bounded(std::min(_battleConfig.minOffset, _battleConfig.maxOffset));
    const int maxOffset = bounded(std::max(_battleConfig.minOffset, _battleConfig.maxOffset));
    const auto levelAt = [level, maxLevel](int offset)
    { return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{level} + offset, 1, maxLevel)); };
    // Both ends pass through the same clamp, so low can equal high but never exceed it, and the
    // range drawn from below is never empty.
    const int low = levelAt(minOffset);
    const int high = levelAt(maxOffset);

    // Each bot draws its point, model, level and name from this one generator in that order.
    // Changing the order, or adding a draw, changes the bots that a given random sequence
    // produces.
    Engine::Random& random = world().random();
    const auto& models = _playerFactory->HeroesModels();
    for (int i = 0; i < _botsCount; ++i)
    {
        // Collected anew for each bot, since the previous pass destroyed the point it used.
        const std::vector<Engine::Transform*> points = FreeSpawnPoints(*_botSpawnersParent);
        if (points.empty() || models.empty())
        {
            Engine::Debug::LogWarning(
                "Bot spawning stopped after " + std::to_string(i) + " of " + std::to_string(_botsCount) +
                " bots: " + (points.empty() ? "no spawn point left" : "no hero models"));
            // The start call counts the bots that are there.
            _botsCount = i;
            // The bots already made stay in the battle; only the remaining ones are dropped.
            return;
        }
        Engine::Transform* point =
            points[static_cast<std::size_t>(random.Range(0, static_cast<int>(points.size())))];
        const HeroModel& model =
            models[static_cast<std::size_t>(random.Range(0, static_cast<int>(models.size())))];
        // The upper bound of Range is exclusive, hence the + 1 that lets a bot reach the highest
        // level.
        const int botLevel = random.Range(low, high + 1);
        const API::HeroDto record(EnumExtensions::GameDataId(model.Hero), botLevel, 0, false);
        std::shared_ptr<Hero> hero = _heroFactory->Create(record, nullptr);
        const std::string name = BotNames::GetRandomName(random);
        Player& bot = _playerFactory->Create(name, std::move(hero), point->position(), false);
        // Recorded under the bot's address, which StartGame looks up later through the player
        // list.
        _botLevels[&bot] = botLevel;
        Engine::Destroy(&point->gameObject());
    }
}

void BattleStarter::StartGame()
{
    _audioService->Play(SoundId::BattleUI_StartRound, nullptr);
    int sum = 0;
    // Uses find rather than indexing, so a bot without a recorded level adds nothing to the sum
    // and no entry to the map. Levels 3, 4 and 4 over three bots give 3.67.
    for (const Player* bot : _battlePlayers->Bots())
    {
        const auto it = _botLevels.find(bot);
        if (it != _botLevels.end())
            sum += it->second;
    }
    // No bots: nothing to average.
    const float average =
        _botsCount > 0 ? RoundToHundredths(static_cast<float>(sum) / static_cast<float>(_botsCount)) : 0.0f;
    // Not awaited; a failed call is the backend service's to report and does not stop the battle.
    _battleAPI->StartBattle(_battleConfig.id.value_or(""), average, _botsCount)
        .Subscribe([](bool) {}, [](std::exception_ptr) {});
    StartRoutine(AnnounceNextFrame());
}

Engine::Routine BattleStarter::AnnounceNextFrame()
{
    co_await Engine::SkipFrame();
    // Sent before the message goes out, so the level start precedes the events of the statistics
    // service, which sets up its counters on that message.
    Analytics::LevelStart(_userService->SelectedHero()->Level().Value());
    Engine::MessageBroker::Of(world()).Publish(BattleStartedMessage{});
}

}  // namespace Ostrik

// Generates Injectable's members for BattleStarter in this unit, where the container header is
// included.
template class Engine::Injectable<Ostrik::BattleStarter>;
