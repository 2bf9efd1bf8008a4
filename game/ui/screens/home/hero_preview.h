#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tweens.h"
#include "engine/ui/pointer_events.h"
#include "game/data/id_enums.h"

namespace Engine
{
class Button;
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace Ostrik
{
class Hero;
class UIScreen;
class UserService;
namespace Assets::Scripts::Services
{
class DisplayedHeroService;
}
}  // namespace Ostrik

namespace Ostrik::UI
{

class IUiSound;
class LayoutFields;
class MainMenuScreensService;

// The hero on show turned about its vertical axis by a finger, and turned back on release.
class HeroPreviewRotation final : public Engine::Component,
                                  public Engine::Injectable<HeroPreviewRotation>,
                                  public Engine::IPointerDownHandler,
                                  public Engine::IPointerUpHandler,
                                  public Engine::IDragHandler
{
public:
    void Construct(MainMenuScreensService& screensService);

    // Stays set after the release until the next press, so the click that ends a drag is told
    // apart from a tap.
    bool IsDragging() const { return _isDragging; }

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;
    void OnDestroy() override { _subscriptions.Dispose(); }

    void Load(const LayoutFields& f);

private:
    Engine::Transform* _heroTransform = nullptr;
    float _sensivity = 0.5f;
    float _returnDuration = 1.0f;
    bool _isDragging = false;
    Engine::Tween _tween;
    bool _enabledDrag = false;
    float _startRotationY = 0.0f;
    Engine::Disposables _subscriptions;
};

// One hero's model in the menu.
struct HeroModel
{
    HeroId Hero{};
    Engine::Ref<Engine::GameObject> Model;
};

// Marks a model object in the content with the hero it shows; the preview's list names these.
class HeroModelTag final : public Engine::Component
{
public:
    HeroId Hero() const { return _hero; }
    void Load(const LayoutFields& f);

private:
    HeroId _hero{};
};

// The hero on show in the menu's background, with the buttons that step through the heroes and
// the tap that opens the heroes screen.
class HeroPreview final : public Engine::Component, public Engine::Injectable<HeroPreview>
{
public:
    void Construct(Assets::Scripts::Services::DisplayedHeroService& displayedHeroService,
                   MainMenuScreensService& screensService, IUiSound& audioService, UserService& userService);

    // Called once by the menu frame when the main-menu state has become current.
    void Init();
    void OnRightHeroButtonClick();
    void OnLeftHeroButtonClick();
    void OnPreviewButtonClick();

    // The model on show, or null.
    Engine::GameObject* SelectedModel() const { return _selectedHero ? _selectedHero->Model.Get() : nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Load(const LayoutFields& f);

private:
    void OnDisplayedHeroChanged(const std::shared_ptr<Hero>& hero);
    void OnScreenChanged(UIScreen* screen);

    Engine::GameObject* _model = nullptr;
    Engine::Button* _heroButton = nullptr;
    Engine::GameObject* _leftHeroButton = nullptr;
    Engine::GameObject* _rightHeroButton = nullptr;
    Engine::ParticleSystem* _upgradeVfx = nullptr;
    HeroPreviewRotation* _heroPreviewRotation = nullptr;
    std::vector<HeroModel> _heroes;
    // Read into `_heroes` on first use: the tags are loaded after the preview.
    std::vector<HeroModelTag*> _heroTags;
    const HeroModel* _selectedHero = nullptr;
    bool _initRequested = false;
    Engine::Disposables _levelDisposable;
    Engine::Disposables _rarityDisposable;
    Engine::Disposables _displayedHeroDisposable;
    Engine::Disposables _screenDisposable;
    Assets::Scripts::Services::DisplayedHeroService* _displayedHeroService = nullptr;
    MainMenuScreensService* _screensService = nullptr;
    IUiSound* _audioService = nullptr;
    UserService* _userService = nullptr;
};

}  // namespace Ostrik::UI
