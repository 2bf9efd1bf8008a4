#include "engine/audio/audio_source.h"
#include "game/ui/battle_loading/battle_loading_screen.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_layout_types.h"

namespace Ostrik::UI
{

// The battle loading screen's component types by the names its layout uses.
void RegisterBattleLoadingLayoutTypes()
{
    using namespace BattleLoading;
    LayoutTypes::Register<BattleLoadingScreen>("BattleLoadingScreen");
    LayoutTypes::Register<BattleLoadingCell>("BattleLoadingCell");
    LayoutTypes::Register<PositionSelector>("PositionSelector");
    LayoutTypes::Register<PlayerPosition>("PlayerPosition");
    LayoutTypes::Register<RandomSpawnCircle>("RandomSpawnCircle");
    // The scene's own ears until the battle scene brings its own.
    LayoutTypes::RegisterType(
        "AudioListener", typeid(Engine::AudioListener),
        [](Engine::GameObject& o) -> Engine::Component* { return o.AddComponent<Engine::AudioListener>(); },
        [](Engine::Component&, const LayoutFields&) {},
        [](Engine::GameObject& o) -> Engine::Component* { return o.GetComponent<Engine::AudioListener>(); });
}

}  // namespace Ostrik::UI
