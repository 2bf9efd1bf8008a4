/*
 * Gives printable names to game loop states and error types for the program's output lines; the
 * strings are literals, so callers need not keep or free them.
 */
#include "app/game_names.h"

#include "game/core/broker_messages.h"
#include "game/core/game_loop_states.h"

namespace Ostrik::App
{

// dynamic_cast of a null pointer gives null, so no state falls through to "none", and so does a
// state type not listed here.
const char* StateName(const IGameLoopBaseState* state)
{
    if (dynamic_cast<const InitState*>(state) != nullptr)
        return "InitState";
    if (dynamic_cast<const MainMenuState*>(state) != nullptr)
        return "MainMenuState";
    if (dynamic_cast<const BattleRoyaleState*>(state) != nullptr)
        return "BattleRoyaleState";
    if (dynamic_cast<const FirstTutorialBattleState*>(state) != nullptr)
        return "FirstTutorialBattleState";
    return "none";
}

const char* ErrorTypeName(ErrorMessageType type)
{
    // Without a default label a compiler can warn about an enumerator left out; a value outside
    // the enumerators ends at "Unknown".
    switch (type)
    {
        case ErrorMessageType::Default:
            return "Default";
        case ErrorMessageType::NoConnection:
            return "NoConnection";
        case ErrorMessageType::GameDataError:
            return "GameDataError";
        case ErrorMessageType::LaunchError:
            return "LaunchError";
        case ErrorMessageType::ServerDown:
            return "ServerDown";
        case ErrorMessageType::Ads:
            return "Ads";
    }
    return "Unknown";
}

}  // namespace Ostrik::App
