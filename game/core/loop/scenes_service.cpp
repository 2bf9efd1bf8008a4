/*
 * Loads, adds and unloads the game's scenes through the world's scene manager. LoadAsync is the
 * common core: its load starts at subscription, and each subscription starts one of its own. The
 * public loads wrap it with analytics screen names, some reported at the call and others as the
 * load runs. The service keeps no record of open scenes and asks the scene manager each time.
 */
#include "game/core/loop/scenes_service.h"

#include "engine/core/exceptions.h"
#include "engine/core/world.h"
#include "game/core/platform/analytics.h"

#include <memory>

namespace Ostrik
{

namespace
{

// Indexed by the value of Scenes, so the order must follow the enum. The names need not match the
// enumerators: BattleLoading, value 5, is "BattleLoadingScreen".
constexpr std::array<std::string_view, 6> SceneNames = {
    "GameStarter", "MainMenu", "BattleRoyale", "Tutorial", "LoadingScreen", "BattleLoadingScreen",
};

// An enum with a fixed int type can hold any int, so values such as -1 or 6 have to be caught
// before they index the names.
bool IsScene(Scenes scene)
{
    const int value = static_cast<int>(scene);
    return value >= 0 && value < static_cast<int>(SceneNames.size());
}

}  // namespace

ScenesService::ScenesService(Engine::World& world) : _world(world) {}

std::string_view ScenesService::SceneName(Scenes scene)
{
    if (!IsScene(scene))
    {
        throw Engine::InvalidOperationException("Scene detect error");
    }
    return SceneNames[static_cast<std::size_t>(scene)];
}

bool ScenesService::IsSceneLoaded(Scenes scene) const
{
    const std::string_view name = SceneName(scene);
    auto& scenes = _world.sceneManager();
    for (int i = 0; i < scenes.sceneCount(); ++i)
    {
        if (scenes.GetSceneAt(i).name() == name)
        {
            return true;
        }
    }
    return false;
}

// The name is resolved at the call, so a bad value raises there and not at subscription. The
// observable holds the world and a copy of the name instead of the service; the world must outlive
// it.
Engine::Observable<Engine::Unit> ScenesService::LoadAsync(Scenes scene, bool additive) const
{
    Engine::World* world = &_world;
    const std::string name(SceneName(scene));
    return Engine::Observable<Engine::Unit>(
        [world, name, additive](Engine::Subscriber<Engine::Unit> down)
        {
            auto operation = world->sceneManager().LoadSceneAsync(
                name, additive ? Engine::LoadSceneMode::Additive : Engine::LoadSceneMode::Single);
            const auto finish = [down]
            {
                down.OnNext(Engine::Unit{});
                down.OnCompleted();
            };
            // The load may already be done when the call returns; the result is then passed on
            // directly, and there is nothing to undo on disposal.
            if (operation->isDone())
            {
                finish();
                return Engine::Disposable();
            }
            // Held weakly so that a kept subscription does not keep the operation alive. Disposing
            // only removes the handler; the load itself goes on.
            std::weak_ptr<Engine::AsyncOperation> weak = operation;
            const auto connection = operation->completed.Add([finish](Engine::AsyncOperation&) { finish(); });
            return Engine::Disposable(
                [weak, connection]
                {
                    if (auto alive = weak.lock())
                    {
                        alive->completed.Remove(connection);
                    }
                });
        });
}

Engine::Observable<Engine::Unit> ScenesService::LoadMainMenu()
{
    // Reported at the call, even if nobody subscribes to the load.
    Analytics::SetCurrentScreen("load_main_menu");
    return LoadAsync(Scenes::MainMenu, false);
}

Engine::Observable<Engine::Unit> ScenesService::LoadTutorial()
{
    auto load = LoadAsync(Scenes::Tutorial, false);
    // Wrapped so that "load_tutorial" is reported at subscription, just before the load starts.
    // "tutorial" is reported before the value is passed on, so a screen the subscriber reports
    // comes after it.
    return Engine::Observable<Engine::Unit>(
        [load](Engine::Subscriber<Engine::Unit> down)
        {
            Analytics::SetCurrentScreen("load_tutorial");
            return load.Subscribe(
                [down](Engine::Unit)
                {
                    Analytics::SetCurrentScreen("tutorial");
                    down.OnNext(Engine::Unit{});
                },
                [down](std::exception_ptr error) { down.OnError(error); }, [down] { down.OnCompleted(); });
        });
}

Engine::Observable<Engine::Unit> ScenesService::StartBattleRoyale()
{
    Analytics::SetCurrentScreen("load_battle");
    // Do runs as the value passes through, so "battle_royale" is set before the subscriber hears
    // of the load.
    return LoadAsync(Scenes::BattleRoyale, true)
        .Do([](Engine::Unit) { Analytics::SetCurrentScreen("battle_royale"); });
}

Engine::Observable<IBattleLoadingScreen*> ScenesService::ShowBattleRoyaleLoadingScreen()
{
    // Unlike LoadAsync's, this observable uses the service itself when it runs, so the service
    // must outlive it.
    ScenesService* self = this;
    return Engine::Observable<IBattleLoadingScreen*>(
        [self](Engine::Subscriber<IBattleLoadingScreen*> down)
        {
            // Asked at subscription, so it reflects the scenes open when the load starts. A single
            // load here would close an open battle scene.
            const bool beside = self->IsSceneLoaded(Scenes::BattleRoyale);
            return self->LoadAsync(Scenes::BattleLoading, beside)
                .Subscribe(
                    [self, down](Engine::Unit)
                    {
                        Engine::Scene* scene =
                            self->_world.sceneManager().GetSceneByName(SceneName(Scenes::BattleLoading));
                        IBattleLoadingScreen* screen =
                            scene != nullptr ? scene->FindObjectOfType<IBattleLoadingScreen>() : nullptr;
                        if (screen == nullptr)
                        {
                            down.OnError(std::make_exception_ptr(Engine::InvalidOperationException(
                                "the battle loading scene has no loading screen")));
                            return;
                        }
                        down.OnNext(screen);
                    },
                    [down](std::exception_ptr error) { down.OnError(error); });
        });
}

void ScenesService::HideBattleLoadingScreen()
{
    // Does nothing when the screen is not open. The unload is only started here; the caller gets
    // no signal of its end.
    if (IsSceneLoaded(Scenes::BattleLoading))
    {
        _world.sceneManager().UnloadSceneAsync(std::string(SceneName(Scenes::BattleLoading)));
    }
}

void ScenesService::ShowLoadingScreen(bool force)
{
    if (force || !IsSceneLoaded(Scenes::LoadingScreen))
    {
        _world.sceneManager().LoadScene(std::string(SceneName(Scenes::LoadingScreen)));
    }
}

}  // namespace Ostrik
