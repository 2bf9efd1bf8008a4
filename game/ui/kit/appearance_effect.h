/*
 * Declares a component that plays a slide and stretch on a menu panel when the service reports the
 * screen it belongs to. Construct and Load have to come before Start, which without a service
 * never subscribes.
 */
#pragma once

#include "engine/core/component.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tweens.h"
#include "game/ui/ui_menu_screen.h"

namespace Engine
{
class RectTransform;
}

namespace Ostrik::UI
{

class LayoutFields;
class MainMenuScreensService;

// A main-menu panel that slides in from its side of the screen each time its screen is displayed.
class AppearanceEffect final : public Engine::Component
{
public:
    static constexpr float _animationDuration = 0.3f;
    static constexpr float _startOffsetX = 300.0f;
    static constexpr float _startScaleX = 0.6f;

    void Construct(MainMenuScreensService& screensService) { _screensService = &screensService; }
    bool IsRight() const { return _isRight; }

    void Start() override;
    // Disabling ends the animation but keeps the subscription, which lasts until OnDestroy.
    void OnDisable() override { _sequence.Kill(false); }
    void OnDestroy() override { _subscription.Dispose(); }

    void Load(const LayoutFields& f);

private:
    void Play();

    UIMenuScreen _screen = UIMenuScreen::MainMenu;
    Engine::RectTransform* _rectTransform = nullptr;
    // The anchored x the panel rests at, read once in Start; each slide ends there.
    float _startPositionX = 0.0f;
    bool _isRight = false;
    Engine::Tween _sequence;
    MainMenuScreensService* _screensService = nullptr;
    Engine::Disposables _subscription;
};

}  // namespace Ostrik::UI
