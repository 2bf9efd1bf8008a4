#include "game/ui/ui_layout_types.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "game/core/audio_service.h"

#include "game/ui/kit/appearance_effect.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/kit/hero_cards_bar.h"
#include "game/ui/kit/localized_field.h"
#include "game/ui/kit/money_view.h"
#include "game/ui/kit/progress_bar.h"
#include "game/ui/kit/reward_animation.h"
#include "game/ui/kit/switcher.h"
#include "game/ui/kit/tooltips.h"
#include "game/ui/modals/error_modals.h"
#include "game/ui/modals/loading_screen.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/screens/base_layout.h"
#include "game/ui/screens/home/home_types.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/ui_screen.h"
#include "game/ui/ui_layout.h"

#ifdef OSTRIK_DEVELOPMENT
#include "game/ui/debug/debug_panel.h"
#endif

namespace Ostrik::UI
{

void RegisterUiLayoutTypes()
{
    static const bool registered = []
    {
        // Component types by the names the layouts use.
        LayoutTypes::Register<BaseButton>("BaseButton");
        LayoutTypes::Register<OstrikButton>("OstrikButton");
        LayoutTypes::Register<Switcher>("Switcher");
        LayoutTypes::Register<SettingTab>("SettingTab");
        LayoutTypes::Register<Tooltip>("Tooltip");
        LayoutTypes::Register<StatsTooltip>("StatsTooltip");
        LayoutTypes::Register<TooltipTarget>("TooltipTarget");
        LayoutTypes::Register<ProgressBar>("ProgressBar");
        LayoutTypes::Register<ParameterBar>("ParameterBar");
        LayoutTypes::Register<CardsBar>("CardsBar");
        LayoutTypes::Register<RankBar>("RankBar");
        LayoutTypes::Register<UIHeroParameter>("UIHeroParameter");
        LayoutTypes::Register<LeaguePlayerPanel>("LeaguePlayerPanel");
        LayoutTypes::Register<HeroCardsBar>("HeroCardsBar");
        LayoutTypes::Register<MoneyView>("MoneyView");
        LayoutTypes::Register<AsyncImage>("AsyncImage");
        LayoutTypes::Register<LocalizedField>("LocalizedField");
        LayoutTypes::Register<AppearanceEffect>("AppearanceEffect");
        LayoutTypes::Register<UIAnimationReward>("UIAnimationReward");
        LayoutTypes::Register<UIScreen>("UIScreen");
        LayoutTypes::Register<GlobalUi>("GlobalUi");
        LayoutTypes::Register<MainMenuScreensService>("MainMenuScreensService");
        LayoutTypes::Register<BaseLayout>("BaseLayout");
        LayoutTypes::Register<ModalsRoot>("ModalsRoot");
        LayoutTypes::Register<ModalsService>("ModalsService");
        LayoutTypes::Register<BaseModal>("BaseModal");
        LayoutTypes::Register<LaunchErrorModal>("LaunchErrorModal");
        LayoutTypes::Register<NoConnectionModal>("NoConnectionModal");
        LayoutTypes::Register<ServerMaintenanceModal>("ServerMaintenanceModal");
        LayoutTypes::Register<UpdateVersionModal>("UpdateVersionModal");
        LayoutTypes::Register<TermsModal>("TermsModal");
        LayoutTypes::Register<ErrorNotification>("ErrorNotification");
        LayoutTypes::Register<LoadingScreen>("LoadingScreen");
        RegisterHomeScreenTypes();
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
                static_cast<AudioService&>(c).Configure(
                    f.Ref<Engine::AudioSource>("_soundsSource"), f.Ref<Engine::AudioSource>("_musicSource"),
                    std::make_shared<Engine::AudioMixer>(f.String("_mixer", "Game")));
            },
            [](Engine::GameObject& o) -> Engine::Component* { return o.GetComponent<AudioService>(); });

        // Handlers that buttons call, bound in the layouts.
        LayoutTypes::RegisterHandler<Switcher>("Switcher", "Switch", &Switcher::Switch);
        LayoutTypes::RegisterHandler<HeroCardsBar>("HeroCardsBar", "UseCards", &HeroCardsBar::UseCards);
        LayoutTypes::RegisterHandler<TooltipTarget>("TooltipTarget", "TryHideTooltip",
                                                    &TooltipTarget::TryHideTooltip);
        LayoutTypes::RegisterHandler<BaseLayout>("BaseLayout", "OnHomeNavigationClick",
                                                 &BaseLayout::OnHomeNavigationClick);
        LayoutTypes::RegisterHandler<BaseLayout>("BaseLayout", "OnReturnNavigationClick",
                                                 &BaseLayout::OnReturnNavigationClick);
        LayoutTypes::RegisterHandler<BaseLayout>("BaseLayout", "OnBackgroundClick",
                                                 &BaseLayout::OnBackgroundClick);
        LayoutTypes::RegisterHandler<MainMenuScreensService>("MainMenuScreensService", "Back",
                                                             &MainMenuScreensService::Back);
        // Every modal closes and cancels from its buttons; the error modals retry.
        for (const char* modal : {"BaseModal", "LaunchErrorModal", "NoConnectionModal",
                                  "ServerMaintenanceModal", "UpdateVersionModal", "TermsModal"})
        {
            LayoutTypes::RegisterHandler<BaseModal>(modal, "Close", &BaseModal::Close);
            LayoutTypes::RegisterHandler<BaseModal>(modal, "Cancel", &BaseModal::Cancel);
        }
        for (const char* modal : {"LaunchErrorModal", "NoConnectionModal", "ServerMaintenanceModal"})
            LayoutTypes::RegisterHandler<RetryModal>(modal, "Retry", &RetryModal::Retry);
        LayoutTypes::RegisterHandler<UpdateVersionModal>("UpdateVersionModal", "GoToStore",
                                                         &UpdateVersionModal::GoToStore);
        LayoutTypes::RegisterHandler<TermsModal>("TermsModal", "OpenTerms", &TermsModal::OpenTerms);
        LayoutTypes::RegisterHandler<TermsModal>("TermsModal", "OpenPrivacy", &TermsModal::OpenPrivacy);
        LayoutTypes::RegisterHandler<LoadingScreen>("LoadingScreen", "CopyGameInfo",
                                                    &LoadingScreen::CopyGameInfo);
#ifdef OSTRIK_DEVELOPMENT
        RegisterDebugLayoutTypes();
#endif
        return true;
    }();
    (void)registered;
}

}  // namespace Ostrik::UI
