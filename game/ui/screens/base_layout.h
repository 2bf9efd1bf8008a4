/*
 * Declares a component that is filled in two stages: Load takes the widgets and sprites from the
 * layout, and Construct takes the services. The pointers start out null and are not owned here.
 * Once both are done, the component is driven by its subscriptions and by the three click
 * handlers.
 */
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/di/lifecycle.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"

namespace Engine
{
class Image;
class Text;
}  // namespace Engine

namespace Ostrik
{
class BaseButton;
class UIScreen;
}  // namespace Ostrik

namespace Ostrik::UI
{

class IUiGameLoop;
class IUiUser;
class HeroPreview;
class LayoutFields;
class MainMenuScreensService;
class ModalsService;

// The frame drawn around the main-menu screens: the home and back buttons and the title, set for
// each displayed screen.
class BaseLayout final : public Engine::Component, public Engine::Injectable<BaseLayout>
{
public:
    // Raised by OnBackgroundClick, so that others can react to a tap on the background without
    // this class knowing them.
    Engine::Event<> OnBackgroundClicked;

    void Construct(IUiUser& userService, ModalsService& modalsService, MainMenuScreensService& screensService,
                   IUiGameLoop& gameLoop);

    void OnHomeNavigationClick();
    void OnReturnNavigationClick();
    void OnBackgroundClick();

    void OnDestroy() override { _subscriptions.Dispose(); }

    void Load(const LayoutFields& f);

private:
    void Init();
    void OnScreenChanged(UIScreen* screen);
    Engine::Routine SetHomeSoundNextFrame(bool mainMenu);

    HeroPreview* _heroPreview = nullptr;
    BaseButton* _returnNavigation = nullptr;
    BaseButton* _homeNavigation = nullptr;
    Engine::Image* _homeNavigationIconImage = nullptr;
    Engine::SpritePtr _homeIcon;
    Engine::SpritePtr _settingIcon;
    Engine::Text* _titleText = nullptr;
    IUiUser* _userService = nullptr;
    MainMenuScreensService* _screensService = nullptr;
    ModalsService* _modalsService = nullptr;
    // Holds the callbacks that capture this; OnDestroy disposes of them so that none runs on a
    // destroyed component.
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik::UI
