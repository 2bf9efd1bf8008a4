/*
 * Writes through a reference, so the flag's owner sees each flip at once.
 */
#include "game/core/loop/battle_debug_keys.h"

#include "engine/input/input.h"

namespace Ostrik
{

void BattleDebugKeys::Tick()
{
    if (Engine::Input::Of(_world).GetKeyDown(Engine::KeyCode::RightBracket))
    {
        _isNsfcDisabled = !_isNsfcDisabled;
    }
}

}  // namespace Ostrik
