/*
 * Binds the tutorial into the dependency container in two parts: the project-wide service with its
 * helpers, and the three objects of the menu overlay. The bindings are factory functions, so each
 * object's dependencies are resolved when it is made and not when it is bound. WithTutorial passes
 * the project part on as a function in the bindings set, while InstallMenuTutorial builds the
 * overlay from a template such as the one MenuTutorialTemplate reads from the installers content.
 */
#include "game/tutorial/tutorial_installer.h"

#include "engine/core/exceptions.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "game/core/api/tutorial_api.h"
#include "game/core/loop/scenes_service.h"
#include "game/core/shared/content_file.h"
#include "game/tutorial/objects/talking_head.h"
#include "game/tutorial/objects/tutorial_hand_menu.h"
#include "game/tutorial/objects/ui_blocker.h"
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
    Engine::Observable<bool> ShowNicknameInput(bool canClose, const std::string& defaultName) override
    {
        return Modals().ShowNicknameInput(canClose, defaultName);
    }

private:
    // Asks the container on each call and keeps no pointer, so this object can be constructed
    // before a modals service is available.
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
    // The service is reachable under its own type and under both interfaces. It stores references
    // to what is resolved here, so those objects must outlive it.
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

namespace
{

// One of the overlay's objects, found in the scene it was made in; the scene owns it.
template <class T>
void BindSceneObject(Engine::Container& container)
{
    container.Bind<T>().FromMethod(
        [](Engine::Container& c)
        {
            // A container without a scene ends in the same exception as a scene that lacks the
            // object.
            T* found = c.scene() != nullptr ? c.scene()->FindObjectOfType<T>(true) : nullptr;
            if (found == nullptr)
                throw Engine::InvalidOperationException("the menu's tutorial overlay has no " +
                                                        Engine::detail::TypeName(typeid(T)));
            // Built with an empty owner, the pointer has no reference count: dropping it never
            // deletes the scene's object, and holding it does not keep that object alive.
            return std::shared_ptr<T>(std::shared_ptr<T>(), found);
        });
}

}  // namespace

void InstallMenuTutorial(Engine::Container& container, const Engine::Template& overlay)
{
    BindSceneObject<UI::TalkingHead>(container);
    BindSceneObject<UiBlocker>(container);
    BindSceneObject<TutorialHandMenu>(container);
    // The build comes after the bindings so that components injected during it can ask for the
    // three objects. Binding them earlier works because the scene is searched only when one is
    // resolved.
    Engine::detail::BuildInjected(container, overlay, nullptr);
}

std::shared_ptr<const Engine::Template> MenuTutorialTemplate(const ContentReader& installers)
{
    const ContentValues root(installers, installers.Root(), "");
    return root.Object("MainMenuInstaller").RequiredTemplate("tutorial");
}

InterfaceBindings WithTutorial(InterfaceBindings bindings)
{
    // The set was taken by value, so the caller's copy stays as it was; a tutorial entry already
    // in it is replaced.
    bindings.tutorial = InstallProjectTutorial;
    return bindings;
}

}  // namespace Ostrik::Tutorial
