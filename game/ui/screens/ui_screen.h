#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/tween/tweens.h"
#include "game/ui/ui_menu_screen.h"

namespace Engine
{
class CanvasGroup;
}

namespace Ostrik
{

namespace UI
{
class IUiAnalytics;
class LayoutFields;
}  // namespace UI

// The base of every main-menu screen: it fades in when shown and out when hidden, and reports
// how long it was visited.
class UIScreen : public Engine::Component
{
public:
    // Raised when a hide has finished.
    Engine::Event<> OnHide;

    UIMenuScreen Type() const { return _type; }
    void SetAnalytics(UI::IUiAnalytics* analytics) { _analytics = analytics; }

    virtual void SetFade(float value);
    virtual void Hide(float fadeDuration);
    // Stops a hide still fading, so a screen shown again stays shown.
    virtual void Show(float appearStartAlpha, float fadeDuration);

    void Load(const UI::LayoutFields& f);

protected:
    void LoadScreen(const UI::LayoutFields& f);

    UIMenuScreen _type = UIMenuScreen::MainMenu;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    float _openTime = 0.0f;
    Engine::Tween _fade;
    UI::IUiAnalytics* _analytics = nullptr;
};

// The project-wide interface root; every modal is made under its ModalsRoot.
class GlobalUi final : public Engine::Component
{
public:
    Engine::Transform* ModalsRoot() const { return _modalsRoot; }
    void SetModalsRoot(Engine::Transform* root) { _modalsRoot = root; }

    void Load(const UI::LayoutFields& f);

private:
    Engine::Transform* _modalsRoot = nullptr;
};

}  // namespace Ostrik
