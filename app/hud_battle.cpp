/*
 * Plays a battle on its HUD and reports how it went. PlayBattleOnHud waits for the battle state to
 * load, attaches a BattleWatch to the scene's container, steps the runner and any script's fingers
 * until the watch has finished, then runs on until the reward is announced. The caller enters the
 * battle state first, and the counted requests must exist by the time it has loaded. TapCollect is
 * the step after that, leaving the result screen.
 */
#include "app/hud_battle.h"

#include <cinttypes>
#include <cstdio>
#include <optional>

#include "app/battle_command.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/context.h"
#include "engine/ui/pointer_driver.h"
#include "game/core/loop/game_loop_states.h"
#include "game/core/loop/scenes_service.h"
#include "game/ui/battle_result/win_screen.h"
#include "game/ui/hud/game_ui.h"
#include "game/ui/hud/hud_camera.h"
#include "game/ui/hud/hud_input_player.h"

namespace Ostrik::App
{

namespace
{

// Null while the battle scene is not loaded; the callers check for it.
Engine::Container* BattleContainer(Engine::ProjectContext& context)
{
    Engine::World& world = context.container().Resolve<Engine::World>();
    Engine::Scene* scene = world.sceneManager().GetSceneByName(std::string(ScenesService::BattleSceneName));
    return scene != nullptr ? context.SceneContainer(*scene) : nullptr;
}

UI::WinScreen* FindWinScreen(Engine::World& world)
{
    for (const auto& scene : world.sceneManager().scenes())
        for (Engine::GameObject* root : scene->GetRootGameObjects())
            if (auto* screen = root->GetComponentInChildren<UI::WinScreen>(true))
                return screen;
    return nullptr;
}

}  // namespace

// The hook captures `this` and returns a reference to what `_requests` owns, so this object must
// outlive the battle's services.
BattleServicesHooks BattleRequests::Hooks()
{
    BattleServicesHooks hooks;
    hooks.backend = [this](Engine::Container&, IBattleBackend& backend) -> IBattleBackend&
    {
        _requests = std::make_unique<RewardRequests>(backend);
        return *_requests;
    };
    return hooks;
}

HudBattleOutcome PlayBattleOnHud(Engine::ProjectContext& context, Engine::HeadlessRunner& runner,
                                 Engine::PointerDriver& pointers,
                                 const std::function<RewardRequests*()>& requests, const InputScript* script,
                                 const HudBattleLimits& limits)
{
    HudBattleOutcome outcome;
    // Returns the outcome with whatever was gathered so far: a missing reward gives status 6 and
    // still carries the battle's summary.
    const auto fail = [&outcome](int status, std::string why)
    {
        outcome.status = status;
        outcome.failure = std::move(why);
        return outcome;
    };
    Engine::Container& project = context.container();
    auto& loop = project.Resolve<IGameLoop>();
    Engine::World& world = project.Resolve<Engine::World>();
    std::optional<BattleWatch> watch;
    // Declared after `watch`, so it is destroyed first, while what the callback refers to still
    // exists.
    Engine::Disposables subscriptions;
    loop.StateLoaded<BattleRoyaleState>()
        .Subscribe(
            [&](BattleRoyaleState*)
            {
                Engine::Container* battle = BattleContainer(context);
                RewardRequests* counted = requests();
                // `watch` stays empty then, and unless a later load fills it the wait below ends
                // with status 4.
                if (battle == nullptr || counted == nullptr)
                    return;
                // The requests of an earlier battle are not this one's.
                counted->Restart();
                watch.emplace(*battle, *counted, OnlineBattle::FrameSeconds);
            })
        .AddTo(subscriptions);
    if (!runner.RunUntil([&] { return watch.has_value(); }, limits.loadingFrames))
        return fail(4, "the battle did not come up");
    // The script's fingers on the battle's HUD: the user is played by what its controls make of them.
    std::optional<UI::HudInputPlayer> fingers;
    if (script != nullptr)
    {
        Engine::Container* battle = BattleContainer(context);
        UI::GameUI* hud = battle != nullptr ? battle->TryResolve<UI::GameUI>() : nullptr;
        if (hud == nullptr)
            return fail(4, "the battle has no HUD to play its input on");
        // The HUD is required, but the camera is passed on as found, even null.
        fingers.emplace(pointers, *hud, battle->TryResolve<UI::IHudCamera>(), *script);
    }
    while (!watch->Finished() && watch->Frames() < limits.battleFrames)
    {
        // If Step runs 2 frames and RunFrame one more, the count goes from 100 to 103 and the
        // watch gets 3 frames; one call a round would leave it behind the world's time.
        const int before = world.time().frameCount();
        if (fingers)
            fingers->Step();
        runner.RunFrame();
        // Every press and drag runs a frame of its own.
        for (int frame = before; frame < world.time().frameCount(); ++frame)
            watch->Frame();
    }
    // Taken before the time check, so a battle that ran out of time still reports its cards.
    if (fingers)
        outcome.cardsPicked = fingers->CardsPicked();
    if (!watch->Finished())
        return fail(4, "the battle did not finish within its time");
    // Copied now, because more frames run while waiting for the reward; afterwards the reward
    // alone is added, and the rest stays as it was at the end.
    outcome.result = watch->Result();
    if (!runner.RunUntil([&] { return watch->Announced(); }, limits.rewardFrames))
        return fail(6, "the backend granted no reward");
    outcome.result.reward = watch->Result().reward;
    return outcome;
}

std::string DescribeBattle(const BattleResult& result)
{
    char line[256];
    // The hash is padded to 16 hex digits, so 0x2a prints as 000000000000002a.
    std::snprintf(line, sizeof line,
                  "place %d, kills %d, duration %.2f s, hash %016" PRIx64
                  ", damage dealt %d, items collected %d, level %d, grenades thrown %d",
                  result.place, result.kills, result.seconds, result.hash, result.damageDealt,
                  result.itemsCollected, result.level, result.grenadesThrown);
    return line;
}

bool TapCollect(Engine::ProjectContext& context, Engine::PointerDriver& pointers, int frames)
{
    Engine::World& world = context.container().Resolve<Engine::World>();
    Engine::GameObject* collect = nullptr;
    // Looks the screen up afresh at each check, since it may not exist yet. The button counts once
    // the screen takes input, it is active and nothing keeps a pointer from hitting it.
    const auto ready = [&]
    {
        const UI::WinScreen* screen = FindWinScreen(world);
        collect = screen != nullptr && screen->CollectInteractable() ? screen->CollectButton() : nullptr;
        return collect != nullptr && collect->activeInHierarchy() &&
               pointers.WhyNotHit(*collect, pointers.ScreenPoint(*collect)).empty();
    };
    if (!pointers.frames().RunUntil(ready, frames))
        return false;
    // `ready` has just held, so `collect` is set. Reaching the menu after the tap is left for the
    // caller to wait for.
    pointers.Tap(Engine::PointerDriver::PathOf(*collect));
    return true;
}

}  // namespace Ostrik::App
