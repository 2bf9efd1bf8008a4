#pragma once

#include "app/battle_options.h"

namespace Engine
{
class Container;
class HeadlessRunner;
}  // namespace Engine

namespace Ostrik::App
{

// The match alone, the backend's calls answered locally. Returns the exit status.
int RunOfflineBattle(const BattleOptions& options);

// Once the main menu is up: the battle created at the backend, the match, the start and reward
// calls, with the project's services in `container`; the application's frames of `runner` keep the
// backend's replies coming. Returns the exit status.
int RunOnlineBattle(const BattleOptions& options, Engine::Container& container,
                    Engine::HeadlessRunner& runner);

}  // namespace Ostrik::App
