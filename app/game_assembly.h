#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "game/battle/match/battle_installers.h"
#include "game/core/loop/headless_devices.h"
#include "game/ui/hud/hud_installer.h"
#include "game/ui/ui_installers.h"

namespace Engine
{
class Container;
class HttpClient;
class Preferences;
class ProjectContext;
class Template;
class World;
}  // namespace Engine

namespace Ostrik::App
{

// The game composed once, the same for every command: the authored content registered (assets, the
// battle's templates, the scenes, the interface's layouts), the headless devices, and the project
// context with the project-wide set, the battle's views of the game's services and the scene sets of
// the main menu and the battle. The executable, `ostrik battle` online and offline, the match runner
// of tests and benchmarks all run on it.
class GameAssembly
{
public:
    struct Options
    {
        std::filesystem::path content;
        // More project bindings (a battle's input script).
        std::function<void(Engine::Container&)> project;
        // What a driver puts between the battle and the game's services.
        BattleServicesHooks battle;
        // No start-up: the loop waits for its first entry (an offline battle, which has no backend).
        bool startUp = true;
        // The battle's HUD, which plays the user's participant; without it a script does, or nothing.
        bool hud = true;
        // False: the units' looks and sounds and the markers are left out of the battle's content.
        bool presentation = true;
    };

    // Registers the content and loads the start scene; nothing is built before `Start`.
    GameAssembly(Engine::World& world, Engine::HttpClient& http, Engine::Preferences& preferences,
                 Options options);
    ~GameAssembly();
    GameAssembly(const GameAssembly&) = delete;
    GameAssembly& operator=(const GameAssembly&) = delete;

    // Builds the project context (its start hooks run: with a start-up, the game loop enters InitState).
    void Start();
    Engine::ProjectContext& Context();
    Engine::Container& Project();

private:
    Engine::World& _world;
    Options _options;
    HeadlessDevices _local;
    Devices _devices;
    std::optional<UI::InstallerReferences> _references;
    // The main menu's tutorial overlay.
    std::shared_ptr<const Engine::Template> _menuTutorial;
    std::optional<BattleReferences> _battleReferences;
    std::optional<UI::HudReferences> _hudReferences;
    // Ends before the devices and the world.
    std::unique_ptr<Engine::ProjectContext> _context;
};

}  // namespace Ostrik::App
