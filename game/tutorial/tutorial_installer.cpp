#include "game/tutorial/tutorial_installer.h"

#include "engine/core/world.h"
#include "engine/di/container.h"
#include "game/core/api/tutorial_api.h"
#include "game/core/loop/scenes_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/ui/modals/modals_service.h"

namespace Ostrik::Tutorial
{

namespace
{

// The project-wide modals service, found when a step first opens one.
class TutorialModals final : public ITutorialModals
{
public:
    explicit TutorialModals(Engine::Container& container) : _container(container) {}

    Engine::Observable<bool> ShowTermsModal() override { return Modals().ShowTermsModal(); }
    Engine::Observable<bool> ShowNicknameInput(bool, const std::string&) override
    {
        return Modals().ShowByName("NicknameModal");
    }

private:
    UI::ModalsService& Modals() { return _container.Resolve<UI::ModalsService>(); }

    Engine::Container& _container;
};

}  // namespace

void InstallProjectTutorial(Engine::Container& container)
{
    container.Bind<LazyGameLoop>().FromMethod([](Engine::Container& c)
                                              { return std::make_shared<LazyGameLoop>(c); });
    container.Bind<TutorialModals>().As<ITutorialModals>().FromMethod(
        [](Engine::Container& c) { return std::make_shared<TutorialModals>(c); });
    container.Bind<TutorialService>().As<TutorialService, ITutorialService, UI::IUiTutorial>().FromMethod(
        [](Engine::Container& c)
        {
            return std::make_shared<TutorialService>(
                c.Resolve<API::TutorialAPI>(), c.Resolve<ScenesService>(), c.Resolve<TutorialStatesFactory>(),
                c.Resolve<LazyGameLoop>(), c.Resolve<Engine::World>());
        });
    container.Bind<TutorialStatesFactory>().FromMethod(
        [](Engine::Container& c) { return std::make_shared<TutorialStatesFactory>(c); });
}

InterfaceBindings WithTutorial(InterfaceBindings bindings)
{
    bindings.tutorial = InstallProjectTutorial;
    return bindings;
}

}  // namespace Ostrik::Tutorial
