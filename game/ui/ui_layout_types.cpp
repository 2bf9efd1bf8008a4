/*
 * Fills the layouts' registry of component types in one pass: the register functions of the
 * interface folders first, then the two audio types declared in place, and the debug panel's types
 * last in development builds. The whole pass is the initializer of a function-local static, so a
 * repeated call finds it done and registers nothing twice. It has to run before a layout is
 * parsed, because a type name the registry does not know is an error there.
 */
#include "game/ui/ui_layout_types.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "game/core/platform/audio_service.h"

#include "game/ui/ui_layout.h"

#ifdef OSTRIK_DEVELOPMENT
#include "game/ui/debug/debug_panel.h"
#endif

namespace Ostrik::UI
{

void RegisterUiLayoutTypes()
{
    // The language runs this initializer once even when threads race for it. If a registration
    // throws, the static stays uninitialised and the next call starts the list again from the top.
    static const bool registered = []
    {
        // Each folder registers its own types, in a file of its own beside them.
        RegisterKitLayoutTypes();
        RegisterScreenLayoutTypes();
        RegisterModalLayoutTypes();
        RegisterBattleLoadingLayoutTypes();
        RegisterRewardLayoutTypes();
        RegisterResultLayoutTypes();
        RegisterHudLayoutTypes();
        // The project-wide audio service's template: its two sources and the game's mixer.
        LayoutTypes::RegisterType(
            "AudioSource", typeid(Engine::AudioSource),
            [](Engine::GameObject& o) -> Engine::Component* { return o.AddComponent<Engine::AudioSource>(); },
            [](Engine::Component&, const LayoutFields&) {},
            [](Engine::GameObject& o) -> Engine::Component*
            { return o.GetComponent<Engine::AudioSource>(); });
        LayoutTypes::RegisterType(
            "AudioService", typeid(AudioService),
            [](Engine::GameObject& o) -> Engine::Component* { return o.AddComponent<AudioService>(); },
            [](Engine::Component& c, const LayoutFields& f)
            {
                // Ref gives null for a member the layout leaves out, so either source may arrive
                // here as null. The mixer takes the name "Game" unless the layout sets "_mixer".
                static_cast<AudioService&>(c).Configure(
                    f.Ref<Engine::AudioSource>("_soundsSource"), f.Ref<Engine::AudioSource>("_musicSource"),
                    std::make_shared<Engine::AudioMixer>(f.String("_mixer", "Game")));
            },
            [](Engine::GameObject& o) -> Engine::Component* { return o.GetComponent<AudioService>(); });

#ifdef OSTRIK_DEVELOPMENT
        RegisterDebugLayoutTypes();
#endif
        return true;
    }();
    (void)registered;
}

}  // namespace Ostrik::UI
