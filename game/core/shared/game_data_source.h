#pragma once

#include "game/data/registry/game_data.h"

#include <functional>
#include <memory>

namespace Ostrik
{

// The registry current at the time of the call (`GameDataService.GD`); null before the first load.
using GameDataSource = std::function<std::shared_ptr<const Data::GameData>()>;

}  // namespace Ostrik
