/*
 * Plays one battle-royale match headless and turns its end into an exit status. Offline, a
 * MatchRun is stepped on locally read game data. Online, OnlineBattle first gives its hooks and
 * bindings to the project set; Run then creates the battle on the backend, enters the battle
 * state, has PlayBattleOnHud play it and taps the result screen. The hooks build the RewardWatch
 * and RewardRequests that Run reads afterwards. Status 4 is a battle or way back that did not
 * come, 5 no battle created, 6 a failed or missing reward.
 */
#include "app/battle_command.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/hud_battle.h"
#include "app/match_run.h"
#include "engine/core/headless_runner.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/context.h"
#include "engine/io/folders.h"
#include "engine/rx/message_broker.h"
#include "engine/ui/pointer_driver.h"
#include "game/battle/match/battle_services.h"
#include "game/battle/match/battle_watch.h"
#include "game/core/api/battle_api.h"
#include "game/core/loop/game_loop_states.h"
#include "game/core/meta/hero.h"
#include "game/core/shared/broker_messages.h"
#include "game/data/registry/game_data.h"

namespace Ostrik::App
{

namespace
{

constexpr int ReplyFrames = 60 * 60;
// The loading screen's cells and countdown take a few seconds; the scene loads alongside.
constexpr int LoadingFrames = 60 * 60;
// Divided by FrameSeconds this gives the online frame limit: 3600 / (1/60) = 216000 frames.
constexpr double MaxBattleSeconds = 3600.0;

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

void PrintResult(const BattleResult& result)
{
    std::printf("ostrik: battle finished: %s\n", DescribeBattle(result).c_str());
}

// Rethrows to reach the text, so `error` must not be null; an exception not derived from
// std::exception has no text to give.
std::string Describe(const std::exception_ptr& error)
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

}  // namespace

// The reward call's failure kept, so the run can end naming it: the battle itself goes on to its
// result with an empty reward.
class RewardWatch final : public ForwardingBattleBackend
{
public:
    RewardWatch(IBattleBackend& inner, Engine::MessageBroker& broker) : ForwardingBattleBackend(inner)
    {
        broker.Receive<ErrorMessage>()
            .Subscribe(
                [this](const ErrorMessage& error)
                {
                    // Errors published while no reward call is open belong to something else and
                    // are ignored.
                    if (_calling)
                        _published = error.Message();
                })
            .AddTo(_watch);
    }
    Engine::Observable<API::BattleRewardDto> GetBattleReward(const std::string& battleId, bool isWin,
                                                             int wavesCount, int kills,
                                                             int playersLeft) override
    {
        const auto call =
            ForwardingBattleBackend::GetBattleReward(battleId, isWin, wavesCount, kills, playersLeft);
        return Engine::Observable<API::BattleRewardDto>(
            [this, call](Engine::Subscriber<API::BattleRewardDto> down)
            {
                // Set before subscribing: a call that answers inside Subscribe clears the flag at
                // once, and setting it afterwards would leave it on after the answer.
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
                        // Stored before the error goes down, so that whoever reacts to it can
                        // already read Failure(). An exception "timeout" with the published
                        // message "no reply" becomes "timeout (no reply)".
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
    Engine::Disposables _watch;
    bool _calling = false;
    std::string _published;
    std::optional<std::string> _failure;
};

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

OnlineBattle::OnlineBattle(const BattleOptions& options, Engine::MessageBroker& broker)
    : _options(options), _broker(broker)
{
    if (options.input)
        _script = InputScript::Load(*options.input);
}

// Defined here, where RewardWatch is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
OnlineBattle::~OnlineBattle() = default;

void OnlineBattle::Install(Engine::Container& project)
{
    // The input script is not put in here: Run gives it to PlayBattleOnHud, whose pointers work
    // the HUD.
    project.Bind<BattleUserInput>().FromInstance(_input);
}

// The hooks capture `this`, so this object must outlive the container that runs them. Battle calls
// pass through RewardRequests, then RewardWatch, then the backend given.
BattleServicesHooks OnlineBattle::Hooks()
{
    BattleServicesHooks hooks;
    hooks.backend = [this](Engine::Container&, IBattleBackend& backend) -> IBattleBackend&
    {
        _rewardWatch = std::make_unique<RewardWatch>(backend, _broker);
        _requests = std::make_unique<RewardRequests>(*_rewardWatch);
        return *_requests;
    };
    // Without a named hero the user hook stays empty. Otherwise the hero comes from the
    // container's own factory, and `_user` keeps the wrapper alive for the reference returned.
    if (_options.hero)
        hooks.user = [this](Engine::Container& c, IBattleUser& user) -> IBattleUser&
        {
            auto hero = c.Resolve<Hero::Factory>().Create(
                API::HeroDto(HeroDocumentId(*_options.hero), 1, 0, false), nullptr);
            _user = std::make_unique<UserWithHero>(user, std::move(hero));
            return *_user;
        };
    return hooks;
}

int OnlineBattle::Run(Engine::ProjectContext& context, Engine::HeadlessRunner& runner)
{
    Engine::Container& project = context.container();
    auto& loop = project.Resolve<IGameLoop>();
    Engine::World& world = project.Resolve<Engine::World>();

    API::BattleConfigDtoPtr config;
    bool answered = false;
    auto create = project.Resolve<API::BattleAPI>().CreateBattle().Subscribe(
        [&](const API::BattleConfigDtoPtr& c)
        {
            config = c;
            answered = true;
        });
    // No answer in time, a null config and a missing or empty id all count as no battle; past this
    // check config->id can be dereferenced for the summary.
    if (!runner.RunUntil([&] { return answered; }, ReplyFrames) || config == nullptr ||
        config->id.value_or("").empty())
    {
        std::fprintf(stderr, "ostrik: the backend created no battle\n");
        return 5;
    }

    // As the menu's battle button does: the loading screen and the battle scene come up from the state.
    loop.Enter<BattleRoyaleState>(*config);
    Engine::PointerDriver pointers(world, runner);
    // The requests are passed as a function because the backend hook makes them; they are looked
    // up when the battle state has loaded, not now.
    const HudBattleOutcome outcome = PlayBattleOnHud(
        context, runner, pointers, [this] { return _requests.get(); }, _script ? &*_script : nullptr,
        {LoadingFrames, static_cast<int>(MaxBattleSeconds / FrameSeconds), ReplyFrames});
    if (outcome.cardsPicked)
        std::printf("ostrik: played on the HUD, level-up cards picked %d\n", *outcome.cardsPicked);
    if (outcome.status != 0)
    {
        std::fprintf(stderr, "ostrik: %s\n", outcome.failure.c_str());
        return outcome.status;
    }
    const BattleResult& result = outcome.result;
    // Status 0 means that PlayBattleOnHud got its requests, so the backend hook ran and
    // `_rewardWatch` is set. A failed call still ends the battle, with an empty reward, so this
    // must come before `result.reward` is read.
    if (_rewardWatch->Failure())
    {
        std::fprintf(stderr, "ostrik: the battle reward failed: %s\n", _rewardWatch->Failure()->c_str());
        PrintResult(result);
        return 6;
    }
    std::printf("ostrik: battle %s, reward requests %d, reward soft %d, hard %d, rating %d\n",
                config->id->c_str(), result.rewardRequests, result.reward->soft, result.reward->hard,
                result.reward->rating);
    PrintResult(result);
    // Back to the menu as the player goes: the result screen's collect.
    if (!TapCollect(context, pointers, ReplyFrames))
    {
        std::fprintf(stderr, "ostrik: the result screen offered no way back to the menu\n");
        return 4;
    }
    return 0;
}

}  // namespace Ostrik::App
