/*
 * Reads which template the battle HUD is built from and binds the HUD and its camera view into a
 * battle's container. Loading and binding are separate steps: the references have to be filled
 * first, because the binding dereferences the template.
 */
#include "game/ui/hud/hud_installer.h"

#include "engine/core/exceptions.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/io/asset_catalog.h"
#include "game/battle/match/end_battle_observer.h"
#include "game/battle/units/battle_audio.h"
#include "game/battle/units/camera_controller.h"
#include "game/core/shared/content_file.h"
#include "game/ui/hud/game_ui.h"
#include "game/ui/hud/hud_camera.h"

namespace Ostrik::UI
{

// The file's own folder goes to the reader as its second path.
HudReferences HudReferences::Load(const std::filesystem::path& installersFile)
{
    return Load(ContentReader::Open(installersFile, installersFile.parent_path()));
}

HudReferences HudReferences::Load(const ContentReader& installers)
{
    HudReferences references;
    references.gameUi = ContentValues(installers, installers.Root(), "")
                            .Object("BattleHudInstaller")
                            .RequiredTemplate("gameUi");
    return references;
}

void BattleHudInstaller::InstallBindings(Engine::Container& container, const HudReferences& references)
{
    // The world is required here, while the camera controller is only tried for, so a scene
    // without one can still get an IHudCamera.
    container.Bind<BattleHudCamera>().As<IHudCamera>().FromMethod(
        [](Engine::Container& c) {
            return std::make_shared<BattleHudCamera>(c.Resolve<Engine::World>(),
                                                     c.TryResolve<CameraController>());
        });
    container.Bind<GameUI>()
        .As<GameUI, IBattleInput, IUnitInfoHud, IWeaponInfoHud>()
        .FromTemplate(*references.gameUi)
        .NonLazy();
}

}  // namespace Ostrik::UI
