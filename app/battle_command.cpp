#include "app/battle_command.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/core/headless_runner.h"
#include "engine/di/container.h"
#include "engine/io/folders.h"
#include "game/battle/match/battle_services.h"
#include "game/battle/match/match_run.h"
#include "game/core/api/battle_api.h"
#include "game/core/game_data_service.h"
#include "game/core/settings_service.h"
#include "game/core/user_service.h"
#include "game/data/registry/game_data.h"

namespace Ostrik::App
{

namespace
{

constexpr int ReplyFrames = 60 * 60;

MatchRun::Options MatchOptions(const BattleOptions& options, std::shared_ptr<const Data::GameData> data)
{
    MatchRun::Options match;
    match.seed = options.seed;
    match.contentDir = Engine::Folders::Content().string();
    match.data = std::move(data);
    match.hero = options.hero;
    match.input = options.input;
    return match;
}

void PrintResult(const MatchRun::Result& result)
{
    std::printf("ostrik: battle finished: place %d, kills %d, duration %.2f s, hash %016" PRIx64
                ", damage dealt %d, items collected %d, level %d, grenades thrown %d\n",
                result.place, result.kills, result.seconds, result.hash, result.damageDealt,
                result.itemsCollected, result.level, result.grenadesThrown);
}

}  // namespace

int RunOfflineBattle(const BattleOptions& options)
{
    const auto path = Engine::Folders::Content() / "GameData.gdjs";
    auto data = std::make_shared<const Data::GameData>(
        std::make_shared<std::ifstream>(path, std::ios::binary), Data::GameData::Format::Json);
    MatchRun match(MatchOptions(options, data));
    while (match.Frame())
    {
    }
    if (!match.Finished())
    {
        std::fprintf(stderr, "ostrik: the battle did not finish within its time\n");
        return 4;
    }
    PrintResult(match.GetResult());
    return 0;
}

int RunOnlineBattle(const BattleOptions& options, Engine::Container& container,
                    Engine::HeadlessRunner& runner)
{
    auto& battles = container.Resolve<API::BattleAPI>();
    auto& gameData = container.Resolve<GameDataService>();

    API::BattleConfigDtoPtr config;
    auto create = battles.CreateBattle().Subscribe([&](const API::BattleConfigDtoPtr& c) { config = c; });
    if (!runner.RunUntil([&] { return config != nullptr; }, ReplyFrames) || config->id.value_or("").empty())
    {
        std::fprintf(stderr, "ostrik: the backend created no battle\n");
        return 5;
    }
    BattleApiBackend backend(battles);
    ServicesBattleUser user(container.Resolve<UserService>(), container.Resolve<SettingsService>());
    MatchRun::Options match = MatchOptions(options, gameData.GD());
    match.backend = &backend;
    match.user = &user;
    match.config = *config;
    MatchRun run(match);
    // The application's frames go on beside the battle's, so the backend's replies arrive.
    for (int frame = 0; run.Frame(); ++frame)
        if (frame % 30 == 0)
            runner.RunFrame();
    if (!run.Finished())
    {
        std::fprintf(stderr, "ostrik: the battle did not finish within its time\n");
        return 4;
    }
    if (!runner.RunUntil([&] { return run.Announced(); }, ReplyFrames))
    {
        std::fprintf(stderr, "ostrik: the backend granted no reward\n");
        return 6;
    }
    const MatchRun::Result result = run.GetResult();
    std::printf("ostrik: battle %s, reward requests %d, reward soft %d, hard %d, rating %d\n",
                config->id->c_str(), result.rewardRequests, result.reward->soft, result.reward->hard,
                result.reward->rating);
    PrintResult(result);
    return 0;
}

}  // namespace Ostrik::App
