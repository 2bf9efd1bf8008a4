/*
 * Ties the string names used by layouts to the components of the home screen and to the methods
 * their buttons call. One function fills the LayoutTypes registry, first with the component types,
 * then with the handlers as pairs of a type name and a method name. The strings are separate from
 * the C++ identifiers, so renaming a class or method in code leaves the name the layouts use
 * unchanged.
 */
#include "game/ui/screens/home/home_types.h"

#include "engine/render/particle_system.h"
#include "game/ui/screens/home/hero_preview.h"
#include "game/ui/screens/home/main_menu_screen.h"
#include "game/ui/screens/home/menu_panels.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

void RegisterHomeScreenTypes()
{
    LayoutTypes::Register<MainMenuScreen>("MainMenuScreen");
    LayoutTypes::Register<MoneyPanel>("MoneyPanel");
    // This panel and CommonCardsPanel have no Load of their own; both inherit the one in
    // AmountPanel, which is abstract and so not registered itself.
    LayoutTypes::Register<EnergyPanel>("EnergyPanel");
    LayoutTypes::Register<CommonCardsPanel>("CommonCardsPanel");
    LayoutTypes::Register<HeroPreview>("HeroPreview");
    // No handler is registered for this one: its input comes through the pointer interfaces it
    // implements.
    LayoutTypes::Register<HeroPreviewRotation>("HeroPreviewRotation");
    LayoutTypes::Register<HeroModelTag>("HeroModelTag");
    // The rarity effect of the preview; headless it only counts its plays.
    LayoutTypes::RegisterType(
        "ParticleSystem", typeid(Engine::ParticleSystem),
        [](Engine::GameObject& o) -> Engine::Component* { return o.AddComponent<Engine::ParticleSystem>(); },
        [](Engine::Component&, const LayoutFields&) {},
        [](Engine::GameObject& o) -> Engine::Component* { return o.GetComponent<Engine::ParticleSystem>(); });

    LayoutTypes::RegisterHandler<MainMenuScreen>("MainMenuScreen", "StartBattle",
                                                 &MainMenuScreen::StartBattle);
    LayoutTypes::RegisterHandler<MainMenuScreen>("MainMenuScreen", "ShowHeroesScreen",
                                                 &MainMenuScreen::ShowHeroesScreen);
    LayoutTypes::RegisterHandler<MainMenuScreen>("MainMenuScreen", "ShowShopScreen",
                                                 &MainMenuScreen::ShowShopScreen);
    LayoutTypes::RegisterHandler<MainMenuScreen>("MainMenuScreen", "ShowSurveyModal",
                                                 &MainMenuScreen::ShowSurveyModal);
    LayoutTypes::RegisterHandler<MainMenuScreen>("MainMenuScreen", "OpenDiscord",
                                                 &MainMenuScreen::OpenDiscord);
    // Opens the same shop as MainMenuScreen's ShowShopScreen, but passes a different source
    // string.
    LayoutTypes::RegisterHandler<MoneyPanel>("MoneyPanel", "ShowShop", &MoneyPanel::ShowShop);
    LayoutTypes::RegisterHandler<HeroPreview>("HeroPreview", "OnRightHeroButtonClick",
                                              &HeroPreview::OnRightHeroButtonClick);
    LayoutTypes::RegisterHandler<HeroPreview>("HeroPreview", "OnLeftHeroButtonClick",
                                              &HeroPreview::OnLeftHeroButtonClick);
    LayoutTypes::RegisterHandler<HeroPreview>("HeroPreview", "OnPreviewButtonClick",
                                              &HeroPreview::OnPreviewButtonClick);
}

}  // namespace Ostrik::UI
