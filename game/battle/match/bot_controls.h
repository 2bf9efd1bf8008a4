#pragma once

#include <memory>

#include "game/battle/match/ai_services.h"

namespace Ostrik
{

class Player;

// A player's own parts as the bot AI drives them: its move controller, dash, grenades and level. Parts the
// player lacks stay null. The adapters live as long as the returned holder.
struct BotControlsOfPlayer
{
    BotControls controls;
    std::shared_ptr<void> adapters;

    static BotControlsOfPlayer Of(Player& player);
};

}  // namespace Ostrik
