#pragma once

// Moved beside the services that read it; kept so existing includes still build.
#include "game/core/weapon_id.h"
