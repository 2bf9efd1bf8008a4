/*
 * Builds the shipped layouts and checks that the components and named objects the code relies on
 * are in them. The fixture registers the content folder, after which each test instantiates
 * templates by address or fills a scene from the catalog. Services found on the built objects are
 * constructed with fakes or with each other before they are asked for modals or screens.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/rx/message_broker.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/kit/money_view.h"
#include "game/ui/kit/progress_bar.h"
#include "game/ui/modals/error_modals.h"
#include "game/ui/modals/loading_screen.h"
#include "game/ui/modals/modal_factory.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/screens/base_layout.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "tests/game/ui/ui_test_support.h"

namespace UiTesting
{
namespace
{

// The shipped layouts: every template builds, and the names code binds to are there.
class ContentLayoutsTest : public UiTest
{
protected:
    // The world is passed along with the folder, because the loading screen test expects its scene
    // in this world's catalog.
    ContentLayoutsTest() { UiLayouts::RegisterFolder(OSTRIK_UI_CONTENT_DIR, &world); }
};

TEST_F(ContentLayoutsTest, EveryTemplateBuilds)
{
    for (const char* name : {"UI/Widgets/OstrikButton",
                             "UI/Widgets/BaseButton",
                             "UI/Widgets/Switcher",
                             "UI/Widgets/SettingTab",
                             "UI/Widgets/StatsTooltip",
                             "UI/Widgets/ProgressBar",
                             "UI/Widgets/HeroCardsBar",
                             "UI/Widgets/MoneyView",
                             "UI/Widgets/RewardIcon",
                             "UI/Widgets/ErrorNotification",
                             "UI/Modals/LaunchErrorModal",
                             "UI/Modals/NoConnectionModal",
                             "UI/Modals/ServerMaintenanceModal",
                             "UI/Modals/UpdateVersionModal",
                             "UI/Modals/TermsModal",
                             "UI/GlobalUi",
                             "UI/ModalsService",
                             "UI/MainMenu/ModalsService",
                             "Audio/AudioService",
                             "UI/MainMenu/Menu"})
    {
        SCOPED_TRACE(name);
        // A missing address ends the test here, before Instantiate needs the entry; the trace
        // above tells which name it was.
        ASSERT_TRUE(Engine::AssetCatalog::Contains(name));
        EXPECT_NE(Instantiate(name), nullptr);
    }
}

TEST_F(ContentLayoutsTest, ProjectModalsServiceAloneRoutesErrorsAndHoldsTheErrorModals)
{
    Engine::GameObject* global = Instantiate("UI/GlobalUi");
    Engine::GameObject* project = Instantiate("UI/ModalsService");
    Engine::GameObject* menu = Instantiate("UI/MainMenu/ModalsService");
    EXPECT_EQ(global->GetComponent<ModalsService>(), nullptr);
    EXPECT_TRUE(project->GetComponent<ModalsService>()->RoutesErrors());
    EXPECT_FALSE(menu->GetComponent<ModalsService>()->RoutesErrors());
    // Asserted, since the next line reads through the pointer.
    ASSERT_NE(global->GetComponent<GlobalUi>()->ModalsRoot(), nullptr);
    EXPECT_EQ(global->GetComponent<GlobalUi>()->ModalsRoot()->gameObject().name(), "ModalsRoot");

    // The least a modals service needs: it builds the template under the given parent and injects
    // nothing.
    class Plain final : public IModalFactory
    {
    public:
        using IModalFactory::Create;
        // The override would hide the base's other Create overloads; the using declaration above
        // keeps them callable.
        BaseModal* Create(const Engine::Template& t, Engine::Transform& parent) override
        {
            return t.Build(parent.scene(), &parent)->GetComponent<BaseModal>();
        }
    } factory;
    auto* service = project->GetComponent<ModalsService>();
    // The service gets its factory and UI root here, so this has to come before the first
    // GetModal.
    service->Construct(factory, *global->GetComponent<GlobalUi>());
    EXPECT_NE(service->GetModal<LaunchErrorModal>(), nullptr);
    EXPECT_NE(service->GetModal<NoConnectionModal>(), nullptr);
    EXPECT_NE(service->GetModal<ServerMaintenanceModal>(), nullptr);
    EXPECT_NE(service->GetModal<UpdateVersionModal>(), nullptr);
    EXPECT_NE(service->GetModal<TermsModal>(), nullptr);
}

TEST_F(ContentLayoutsTest, MainMenuHasAScreenOfEveryRequestedType)
{
    Engine::GameObject* menu = Instantiate("UI/MainMenu/Menu");
    // Passing true includes inactive children, so the service is found even where its object
    // starts switched off.
    auto* service = menu->GetComponentInChildren<MainMenuScreensService>(true);
    ASSERT_NE(service, nullptr);
    FakeShop shop;
    FakeGameLoop loop;
    FakeAnalytics analytics;
    service->Construct(shop, loop, analytics, Engine::MessageBroker::Of(world));
    ui.RunFrames(1);
    // The fake loop reports the loaded state by hand, once the service has been constructed and a
    // frame has run.
    loop.loaded.OnNext(Engine::Unit{});
    // MainMenu comes last, so it is reached by returning from another screen and not just found
    // already on show.
    for (UIMenuScreen type :
         {UIMenuScreen::UpgradeHero, UIMenuScreen::Heroes, UIMenuScreen::TrophiesRoad, UIMenuScreen::Shop,
          UIMenuScreen::Reward, UIMenuScreen::UpgradePassive, UIMenuScreen::Survey, UIMenuScreen::MainMenu})
    {
        SCOPED_TRACE(NameOf(type));
        service->ShowScreen(type, true);
        // Asserted because the type is read through this pointer; the check after it catches a
        // screen that stayed on the previous type.
        ASSERT_NE(service->DisplayedScreen().Value(), nullptr);
        EXPECT_EQ(service->DisplayedScreen().Value()->Type(), type);
    }
}

TEST_F(ContentLayoutsTest, LoadingScreenSceneBindsItsParts)
{
    ASSERT_TRUE(world.sceneCatalog().Contains("LoadingScreen"));
    // The registered builder is called directly on a fresh scene, so only what it puts there can
    // be found below.
    Engine::Scene& scene = world.sceneManager().CreateScene("LoadingScreen");
    (*world.sceneCatalog().Find("LoadingScreen"))(scene);
    auto* screen = scene.FindObjectOfType<LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    // Ten frames of 0.1 s make one second, at which progress must stand at 50. The label and the
    // bar are checked separately, since either could fall behind the other.
    ui.SetFrameTime(0.1);
    ui.RunFrames(10);
    EXPECT_EQ(ui.TextOf("Percents"), "50%");
    EXPECT_EQ(Get<ProgressBar>("LoadingBar").Value(), 50);
}

}  // namespace
}  // namespace UiTesting
