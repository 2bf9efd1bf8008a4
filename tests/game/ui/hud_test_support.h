#pragma once

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/io/asset_catalog.h"
#include "game/ui/hud/game_ui.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_layout_types.h"
#include "tests/support/ui_scene.h"

namespace Ostrik::Tests
{

// The shipped battle HUD, built into `scene` from its layout on a 1920 x 1080 screen.
inline UI::GameUI& BuildShippedHud(OstrikTest::UiScene& ui, Engine::Scene& scene)
{
    UI::RegisterUiLayoutTypes();
    UI::UiLayouts::RegisterFolder(OSTRIK_UI_CONTENT_DIR, nullptr);
    ui.SetScreenSize(1920, 1080);
    const auto* entry = Engine::AssetCatalog::Find("UI/Battle/GameUI");
    const auto hud = std::static_pointer_cast<const Engine::Template>(entry->loader());
    return *hud->Build(scene)->GetComponent<UI::GameUI>();
}

}  // namespace Ostrik::Tests
