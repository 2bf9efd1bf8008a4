#pragma once

#include <memory>
#include <optional>

#include "app/battle_options.h"
#include "game/battle/match/battle_installers.h"

namespace Engine
{
class Container;
class HeadlessRunner;
class MessageBroker;
class ProjectContext;
}  // namespace Engine

namespace Ostrik
{
class RewardRequests;
}

namespace Ostrik::App
{

class RewardWatch;

// The match alone, the backend's calls answered locally. Returns the exit status.
int RunOfflineBattle(const BattleOptions& options);

// `ostrik battle` against the backend, in the game's own assembly: what it adds to the project set
// (the input script, the watches over the battle's backend calls, another hero), then, once the main
// menu is up, one battle as the menu's battle button starts it, its summary, and the way back to the
// menu as the result screen takes it.
class OnlineBattle
{
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    OnlineBattle(const BattleOptions& options, Engine::MessageBroker& broker);
    ~OnlineBattle();
    OnlineBattle(const OnlineBattle&) = delete;
    OnlineBattle& operator=(const OnlineBattle&) = delete;

    // Into the project set, with `BattleServicesInstaller` given `Hooks()`.
    void Install(Engine::Container& project);
    BattleServicesHooks Hooks();

    // Once the main menu is up; `menuLoaded` prints the menu line and is true once it is up again.
    // Returns the exit status.
    int Run(Engine::ProjectContext& context, Engine::HeadlessRunner& runner);

private:
    BattleOptions _options;
    Engine::MessageBroker& _broker;
    BattleUserInput _input;
    // Played on the battle HUD by pointers, once the battle is up.
    std::optional<InputScript> _script;
    std::unique_ptr<RewardWatch> _rewardWatch;
    std::unique_ptr<RewardRequests> _requests;
    std::unique_ptr<IBattleUser> _user;
};

}  // namespace Ostrik::App
