#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "game/battle/match/player_factory.h"
#include "game/battle/match/scripted_input.h"
#include "game/battle/units/layers.h"
#include "game/core/loop/scene_content.h"

namespace Engine
{
class Container;
class GameObject;
class Template;
}  // namespace Engine

namespace Ostrik
{

class ContentReader;
class IBattleBackend;
class IBattleUser;

// What the battle scenes' sets are made from, as content/installers.json names them: configured
// assets (files under the content folder, templates by address) and the scene objects that carry the
// scene instances.
struct BattleReferences
{
    PlayerFactorySettings playerFactory;
    std::shared_ptr<const Engine::Template> weaponPickup;
    std::shared_ptr<const Engine::Template> consumablePickup;
    Layers layers;
    std::string parentsService;
    std::string cameraController;
    std::shared_ptr<const Engine::Template> zombie;
    std::string battleRoyaleZone;

    // The battle templates must be in the asset catalog; a missing file, member or template is an
    // error that names it.
    static BattleReferences Load(const std::filesystem::path& installersFile,
                                 const std::filesystem::path& contentFolder);
    // The installers file as read once for the whole game; the files it names are under its folder.
    static BattleReferences Load(const ContentReader& installers);
};

// What a battle shows and sounds like and nothing it plays by: the template components of the units'
// looks and sounds and the player factory's markers around the participants.
struct BattlePresentation
{
    // The component types of the templates.
    static std::set<std::string> Components();
    // The factory's marker templates are left out.
    static void LeaveOutMarkers(PlayerFactorySettings& settings);
};

// The battle's authored content that scenes and installers name: the collision layers' names and
// the battle templates in the asset catalog, without the component types of `leftOut`. Before the
// first battle scene loads.
void RegisterBattleContent(const std::filesystem::path& contentFolder,
                           const std::set<std::string>& leftOut = {});

// The user's participant's input without a battle screen: an input script, or standing still.
struct BattleUserInput
{
    std::optional<InputScript> script;
};

// Every battle scene's set: bonuses, layers, the player list, scene parents, the camera, the map
// grid, the bots' shared AI, statistics, the debug switch and the factories.
class BattleInstaller
{
public:
    static void InstallBindings(Engine::Container& container, const BattleReferences& references);

private:
    static void InstallFactories(Engine::Container& container, const BattleReferences& references);
};

// Beside the battle set in the battle-royale scene: the zone, the zombie spawner, the tutorial's
// hook, the zombie factory and the end-of-battle observer.
class BattleRoyaleInstaller
{
public:
    static void InstallBindings(Engine::Container& container, const BattleReferences& references);
};

// Gives a zombie unit made from the zombie template the battle's services, as the zombie factory
// does for its own; for zombies that a scene places.
void InjectZombie(Engine::Container& container, Engine::GameObject& object);

// What a driver puts between the battle and the game's services (watches over the backend's calls,
// another hero for the user): each is handed the project's container and the view it stands before,
// once, and returns what the battle uses instead.
struct BattleServicesHooks
{
    std::function<IBattleBackend&(Engine::Container&, IBattleBackend&)> backend;
    std::function<IBattleUser&(Engine::Container&, IBattleUser&)> user;
};

// The project-wide views the battle takes of the game's services (the user, the backend's battle
// calls, the battle state, the game data, the audio), over the real services.
class BattleServicesInstaller
{
public:
    static void InstallBindings(Engine::Container& container, const BattleServicesHooks& hooks = {});
};

// The component types of the battle scenes (battle_scene_components.cpp), added by
// RegisterBattleContent.
void AddBattleSceneComponents();

}  // namespace Ostrik
