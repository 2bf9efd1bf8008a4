/*
 * Registers, under string names, the component types that layouts of the passive upgrade screen
 * use.
 */
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/ui/screens/area_layout_types.h"
#include "game/ui/screens/passive_upgrade/upgrade_passive_screen.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

// The two game types go through the Register template. ScrollRect gets three functions of its own:
// one adds it to an object, one fills it from layout fields, one finds it on an object.
void RegisterUpgradePassiveScreenTypes()
{
    using UpgradePassives::UpgradePassiveLevel;
    using UpgradePassives::UpgradePassiveScreen;
    LayoutTypes::Register<UpgradePassiveScreen>("UpgradePassiveScreen");
    LayoutTypes::Register<UpgradePassiveLevel>("UpgradePassiveLevel");
    // The scroll views of the menu's lists.
    LayoutTypes::RegisterType(
        "ScrollRect", typeid(Engine::ScrollRect),
        [](Engine::GameObject& o) -> Engine::Component* { return o.AddComponent<Engine::ScrollRect>(); },
        [](Engine::Component& c, const LayoutFields& f)
        {
            // The cast is unchecked and relies on the component being the ScrollRect this entry
            // stands for.
            auto& scroll = static_cast<Engine::ScrollRect&>(c);
            scroll.SetContent(f.Ref<Engine::RectTransform>("content"));
            // The scroll view's present settings are passed along as the fallbacks.
            scroll.SetHorizontal(f.Bool("horizontal", scroll.horizontal()));
            scroll.SetVertical(f.Bool("vertical", scroll.vertical()));
            scroll.SetMovementType(f.Enum("movementType", scroll.movementType()));
            // A bound call reads the position from the scroll view itself.
            for (auto& call : f.Calls("onValueChanged"))
                scroll.onValueChanged.Add([call](Engine::Vector2) { call(); });
        },
        [](Engine::GameObject& o) -> Engine::Component* { return o.GetComponent<Engine::ScrollRect>(); });
}

}  // namespace Ostrik::UI
