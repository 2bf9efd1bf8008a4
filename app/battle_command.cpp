#include "app/battle_command.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/headless_runner.h"
#include "engine/di/container.h"
#include "engine/io/folders.h"
#include "engine/rx/message_broker.h"
#include "game/battle/match/battle_services.h"
#include "game/battle/match/match_run.h"
#include "game/core/api/battle_api.h"
#include "game/core/broker_messages.h"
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

// The backend with the reward call's failure kept, so the run can end naming it: the battle itself
// goes on to its result with an empty reward.
class RewardWatch final : public IBattleBackend
{
public:
    RewardWatch(IBattleBackend& inner, Engine::MessageBroker& broker) : _inner(inner)
    {
        broker.Receive<ErrorMessage>()
            .Subscribe(
                [this](const ErrorMessage& error)
                {
                    if (_calling)
                        _published = error.Message();
                })
            .AddTo(_watch);
    }
    Engine::Observable<bool> StartBattle(const std::string& battleId, float averageLevel,
                                         int playersCount) override
    {
        return _inner.StartBattle(battleId, averageLevel, playersCount);
    }
    Engine::Observable<API::BattleRewardDto> GetBattleReward(const std::string& battleId, bool isWin,
                                                             int wavesCount, int kills,
                                                             int playersLeft) override
    {
        const auto call = _inner.GetBattleReward(battleId, isWin, wavesCount, kills, playersLeft);
        return Engine::Observable<API::BattleRewardDto>(
            [this, call](Engine::Subscriber<API::BattleRewardDto> down)
            {
                _calling = true;
                return call.Subscribe(
                    [this, down](const API::BattleRewardDto& reward)
                    {
                        _calling = false;
                        down.OnNext(reward);
                    },
                    [this, down](std::exception_ptr error)
                    {
                        _calling = false;
                        _failure = Describe(error);
                        if (!_published.empty())
                            *_failure += " (" + _published + ")";
                        down.OnError(error);
                    },
                    [down] { down.OnCompleted(); });
            });
    }
    const std::optional<std::string>& Failure() const { return _failure; }

private:
    static std::string Describe(const std::exception_ptr& error)
    {
        try
        {
            std::rethrow_exception(error);
        }
        catch (const std::exception& e)
        {
            return e.what();
        }
        catch (...)
        {
            return "unknown error";
        }
    }

    IBattleBackend& _inner;
    Engine::Disposables _watch;
    bool _calling = false;
    std::string _published;
    std::optional<std::string> _failure;
};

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
    BattleApiBackend api(battles);
    RewardWatch backend(api, container.Resolve<Engine::MessageBroker>());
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
    if (backend.Failure())
    {
        std::fprintf(stderr, "ostrik: the battle reward failed: %s\n", backend.Failure()->c_str());
        PrintResult(run.GetResult());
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
