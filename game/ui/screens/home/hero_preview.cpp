/*
 * Shows the 3D model of the current hero in the menu, lets the player turn it by dragging, and
 * celebrates level and rarity gains. A hero arrives from the user's selection in Init or from the
 * displayed hero service, and both paths end in OnDisplayedHeroChanged, which switches the models
 * and follows that hero's level and rarity. The displayed screen decides separately whether the
 * preview is active, which buttons work and whether dragging is allowed. Injection and the request
 * to start may come in either order, so Construct catches up on whatever was asked for earlier.
 */
#include "game/ui/screens/home/hero_preview.h"

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/di/container.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "game/core/meta/displayed_hero_service.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/data/model/enum_names.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

namespace
{
// A null screen counts as off, so dragging stops when no screen is displayed.
bool TurnsOn(const UIScreen* screen)
{
    return screen != nullptr &&
           (screen->Type() == UIMenuScreen::MainMenu || screen->Type() == UIMenuScreen::UpgradeHero);
}
}  // namespace

// --- HeroPreviewRotation ---

void HeroPreviewRotation::Construct(MainMenuScreensService& screensService)
{
    screensService.DisplayedScreen()
        .Subscribe([this](UIScreen* screen) { _enabledDrag = TurnsOn(screen); })
        .AddTo(_subscriptions);
    // The angle to return to is read here and in Load, as the transform is known here only if Load
    // has already run.
    if (_heroTransform != nullptr)
        _startRotationY = _heroTransform->localEulerAngles().y;
}

void HeroPreviewRotation::OnPointerDown(const Engine::PointerEventData&)
{
    // The flag is cleared on press and not on release, so a click handled after the release can
    // still tell a drag from a tap.
    _isDragging = false;
}

void HeroPreviewRotation::OnDrag(const Engine::PointerEventData& eventData)
{
    if (!_enabledDrag || _heroTransform == nullptr)
        return;
    _isDragging = true;
    // A return still running from the last release would fight the drag over the same angles, so
    // it is stopped first.
    _tween.Kill(false);
    const Engine::Vector3 angles = _heroTransform->localEulerAngles();
    // Only the y angle changes, against the pointer's horizontal movement: at y = 180 with a
    // sensitivity of 0.5, a delta of 10 gives 175.
    _heroTransform->SetLocalEulerAngles({angles.x, angles.y - eventData.delta.x * _sensivity, angles.z});
}

void HeroPreviewRotation::OnPointerUp(const Engine::PointerEventData&)
{
    if (_heroTransform == nullptr)
        return;
    // Only y goes back to its starting value; x and z are kept as they are now. This also runs
    // when dragging is disabled, so a model turned before the screen changed still returns.
    const Engine::Vector3 angles = _heroTransform->localEulerAngles();
    _tween.Kill(false);
    _tween = Engine::Tweens::RotateLocal(*_heroTransform,
                                         Engine::Quaternion::Euler({angles.x, _startRotationY, angles.z}),
                                         _returnDuration)
                 .SetLink(gameObject());
}

void HeroPreviewRotation::Load(const LayoutFields& f)
{
    Engine::GameObject* hero = f.Object("_heroTransform");
    _heroTransform = hero != nullptr ? &hero->transform() : nullptr;
    _sensivity = f.Float("_sensivity", _sensivity);
    _returnDuration = f.Float("_returnDuration", _returnDuration);
    if (_heroTransform != nullptr)
        _startRotationY = _heroTransform->localEulerAngles().y;
}

// --- HeroPreview ---

void HeroModelTag::Load(const LayoutFields& f)
{
    _hero = f.Enum("Hero", _hero);
}

void HeroPreview::Construct(Assets::Scripts::Services::DisplayedHeroService& displayedHeroService,
                            MainMenuScreensService& screensService, IUiSound& audioService,
                            UserService& userService)
{
    _displayedHeroService = &displayedHeroService;
    _screensService = &screensService;
    _audioService = &audioService;
    _userService = &userService;
    // If the object was enabled before injection, OnEnable returned early for lack of the service,
    // so it is run again here. An inactive object needs nothing: its own OnEnable will subscribe
    // later.
    if (gameObject().activeInHierarchy())
        OnEnable();
    if (_initRequested)
        Init();
}

void HeroPreview::Init()
{
    // The frame may ask before the container has reached the preview: it starts once it has.
    _initRequested = true;
    if (_userService != nullptr && _userService->User())
        OnDisplayedHeroChanged(_userService->User()->SelectedHero().Value());
    if (_screensService != nullptr)
    {
        // Init may run more than once; clearing first keeps a single screen subscription, so a
        // screen change is not handled twice.
        _screenDisposable.Clear();
        _screensService->DisplayedScreen()
            .Subscribe([this](UIScreen* screen) { OnScreenChanged(screen); })
            .AddTo(_screenDisposable);
    }
}

void HeroPreview::OnEnable()
{
    if (_displayedHeroService == nullptr)
        return;
    // Construct can call this on an object already enabled, so an earlier subscription is replaced
    // instead of added to.
    _displayedHeroDisposable.Clear();
    _displayedHeroService->DisplayedHero()
        .Where([](const std::shared_ptr<Hero>& hero) { return hero != nullptr; })
        .Subscribe([this](const std::shared_ptr<Hero>& hero) { OnDisplayedHeroChanged(hero); })
        .AddTo(_displayedHeroDisposable);
}

// The screen subscription is left running: OnScreenChanged is what activates this object again,
// and it could not do so if disabling dropped it. Level and rarity are followed again once
// OnEnable's subscription delivers a hero.
void HeroPreview::OnDisable()
{
    _displayedHeroDisposable.Clear();
    _levelDisposable.Clear();
    _rarityDisposable.Clear();
}

void HeroPreview::OnDestroy()
{
    _displayedHeroDisposable.Dispose();
    _levelDisposable.Dispose();
    _rarityDisposable.Dispose();
    _screenDisposable.Dispose();
}

void HeroPreview::OnDisplayedHeroChanged(const std::shared_ptr<Hero>& hero)
{
    // Only the hero on show may trigger effects, so the previous hero's subscriptions end before
    // anything else, even when the new hero is null.
    _levelDisposable.Clear();
    _rarityDisposable.Clear();
    if (!hero)
        return;
    // The list is filled once, on the first hero, and not changed here afterwards. _selectedHero
    // points into it, so adding entries later could leave that pointer dangling.
    if (_heroes.empty())
        for (HeroModelTag* tag : _heroTags)
            _heroes.push_back({tag->Hero(), Engine::Ref<Engine::GameObject>(&tag->gameObject())});
    _selectedHero = nullptr;
    for (const HeroModel& model : _heroes)
    {
        // The first model whose id matches is shown and the others are hidden, including a second
        // model with the same id. With no match, all are hidden and _selectedHero stays null.
        const bool shown = _selectedHero == nullptr && EnumExtensions::GameDataId(model.Hero) == hero->Id();
        if (shown)
            _selectedHero = &model;
        if (Engine::GameObject* object = model.Model.Get())
            object->SetActive(shown);
    }
    // Skip(1) drops the first value delivered, which is the level the hero already has; without
    // it, merely browsing to a hero would play the victory animation and sound. Rarity below is
    // treated the same way.
    hero->Level()
        .Skip(1)
        .Subscribe(
            [this](int)
            {
                if (Engine::GameObject* model = SelectedModel())
                    if (auto* animator = model->GetComponentInChildren<Engine::Animator>())
                        animator->Play("Victory");
                if (_audioService != nullptr)
                    _audioService->Play(SoundId::Menu_LevelUp);
            })
        .AddTo(_levelDisposable);
    hero->Rarity()
        .Skip(1)
        .Subscribe(
            [this](Rarity)
            {
                if (_upgradeVfx != nullptr)
                    _upgradeVfx->Play();
                if (_audioService != nullptr)
                    _audioService->Play(SoundId::Menu_RarityUp);
            })
        .AddTo(_rarityDisposable);
}

void HeroPreview::OnScreenChanged(UIScreen* screen)
{
    if (screen == nullptr)
        return;
    const UIMenuScreen type = screen->Type();
    const bool shown = type == UIMenuScreen::MainMenu || type == UIMenuScreen::UpgradeHero;
    // This can run OnDisable or OnEnable on this very component, so the hero subscriptions are
    // dropped or rebuilt along with the screen change.
    gameObject().SetActive(shown);
    if (_model != nullptr)
        _model->SetActive(shown);
    // The arrows for changing hero belong to the upgrade screen, while the click that opens the
    // heroes screen works only in the main menu.
    if (_leftHeroButton != nullptr)
        _leftHeroButton->SetActive(type == UIMenuScreen::UpgradeHero);
    if (_rightHeroButton != nullptr)
        _rightHeroButton->SetActive(type == UIMenuScreen::UpgradeHero);
    if (_heroButton != nullptr)
        _heroButton->SetInteractable(type == UIMenuScreen::MainMenu);
}

void HeroPreview::OnRightHeroButtonClick()
{
    if (_displayedHeroService != nullptr)
        _displayedHeroService->ShowNextHero();
    if (_audioService != nullptr)
        _audioService->Play(SoundId::Menu_Click);
}

void HeroPreview::OnLeftHeroButtonClick()
{
    if (_displayedHeroService != nullptr)
        _displayedHeroService->ShowPrewHero();
    if (_audioService != nullptr)
        _audioService->Play(SoundId::Menu_Click);
}

void HeroPreview::OnPreviewButtonClick()
{
    // Releasing a drag over the button also counts as a click, and without this check turning the
    // model would open the heroes screen.
    if (_heroPreviewRotation != nullptr && _heroPreviewRotation->IsDragging())
        return;
    if (_screensService != nullptr)
        _screensService->ShowHeroesScreen();
}

void HeroPreview::Load(const LayoutFields& f)
{
    _model = f.Object("_model");
    _heroButton = f.Ref<Engine::Button>("_heroButton");
    _leftHeroButton = f.Object("_leftHeroButton");
    _rightHeroButton = f.Object("_rightHeroButton");
    _upgradeVfx = f.Ref<Engine::ParticleSystem>("_upgradeVfx");
    _heroPreviewRotation = f.Ref<HeroPreviewRotation>("_heroPreviewRotation");
    // Only the tags are collected here; OnDisplayedHeroChanged turns them into models when the
    // first hero arrives, so Load must come before that.
    _heroTags = f.Refs<HeroModelTag>("_heroes");
}

}  // namespace Ostrik::UI

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::UI::HeroPreview>;
template class Engine::Injectable<Ostrik::UI::HeroPreviewRotation>;
