#include "game/ui/hud/hud_installer.h"

#include <nlohmann/json.hpp>

#include "engine/core/exceptions.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/io/asset_catalog.h"
#include "engine/io/files.h"
#include "game/battle/match/end_battle_observer.h"
#include "game/battle/units/battle_audio.h"
#include "game/battle/units/camera_controller.h"
#include "game/ui/hud/game_ui.h"
#include "game/ui/hud/hud_camera.h"

namespace Ostrik::UI
{

HudReferences HudReferences::Load(const std::filesystem::path& installersFile)
{
    const auto text = Engine::Files::ReadAll(installersFile);
    if (!text)
        throw Engine::InvalidOperationException(installersFile.string() + ": cannot be read");
    std::string name;
    try
    {
        name = nlohmann::json::parse(*text).at("BattleHudInstaller").at("gameUi").get<std::string>();
    }
    catch (const nlohmann::json::exception& error)
    {
        throw Engine::InvalidOperationException(installersFile.string() + ": " + error.what());
    }
    const Engine::AssetCatalog::Entry* entry = Engine::AssetCatalog::Find(name);
    if (entry == nullptr || entry->type != typeid(Engine::Template))
        throw Engine::InvalidOperationException(installersFile.string() + ": 'gameUi' names no template '" +
                                                name + "'");
    HudReferences references;
    references.gameUi = std::static_pointer_cast<const Engine::Template>(entry->loader());
    return references;
}

void BattleHudInstaller::InstallBindings(Engine::Container& container, const HudReferences& references)
{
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
