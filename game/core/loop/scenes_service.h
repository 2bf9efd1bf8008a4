#pragma once

#include "engine/math/vector2.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"

#include <array>
#include <string_view>

namespace Engine
{
class World;
}

namespace Ostrik
{

enum class Scenes : int
{
    GameStarter = 0,
    MainMenu = 1,
    BattleRoyale = 2,
    Tutorial = 3,
    LoadingScreen = 4,
    BattleLoading = 5,
};

// What the battle state needs of the battle loading screen: the drop point once it can no longer
// change, then "loaded"; the screen's component implements it.
class IBattleLoadingScreen
{
public:
    virtual ~IBattleLoadingScreen() = default;
    virtual Engine::Observable<Engine::Vector2> OneSecondLeft() const = 0;
    virtual Engine::Observable<Engine::Unit> Loaded() const = 0;
    // The battle scene is open already: report a point at once and "loaded" a frame later.
    virtual void SetDebug() = 0;
};

// Which of the game's scenes are open; loads, adds and unloads them.
class ScenesService
{
public:
    static constexpr std::string_view BattleSceneName = "BattleRoyale";

    explicit ScenesService(Engine::World& world);

    static std::string_view SceneName(Scenes scene);

    // A value outside the six scenes raises "Scene detect error".
    bool IsSceneLoaded(Scenes scene) const;

    // The main menu in place of every open scene; yields once it has loaded.
    Engine::Observable<Engine::Unit> LoadMainMenu();
    Engine::Observable<Engine::Unit> LoadTutorial();
    // The battle scene beside the open ones.
    Engine::Observable<Engine::Unit> StartBattleRoyale();
    // Beside the battle scene when it is open, else in place of every scene; yields the screen once.
    Engine::Observable<IBattleLoadingScreen*> ShowBattleRoyaleLoadingScreen();
    void HideBattleLoadingScreen();
    // Loads the loading screen in place of every scene unless it is open and `force` is false.
    void ShowLoadingScreen(bool force);

private:
    Engine::Observable<Engine::Unit> LoadAsync(Scenes scene, bool additive) const;

    Engine::World& _world;
};

}  // namespace Ostrik
