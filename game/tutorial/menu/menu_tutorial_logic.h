#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "game/tutorial/objects/tutorial_hand_menu.h"
#include "game/tutorial/objects/ui_blocker.h"
#include "game/tutorial/tutorial_service.h"
#include "game/ui/ui_menu_screen.h"

namespace Engine
{
class Canvas;
class RectTransform;
}  // namespace Engine

namespace Ostrik
{
class LocalizationService;
enum class LocalizationString : int;
namespace UI
{
class LayoutFields;
class MainMenuScreensService;
class TalkingHead;
}  // namespace UI
}  // namespace Ostrik

namespace Ostrik::Tutorial
{

// Shows the menu's tutorial overlay, and so starts its step logic, only while the tutorial runs.
class TutorialMenuLogic final : public Engine::Component, public Engine::Injectable<TutorialMenuLogic>
{
public:
    void Construct(TutorialService& tutorialService);
    void OnDestroy() override { _subscriptions.Dispose(); }
    void Load(const UI::LayoutFields&) {}

private:
    Engine::Disposables _subscriptions;
};

// What the menu's step logic shares: it hears its step's entries while its scene is open, points at
// the control to press and, for most steps, waits for the screen that pressing it shows.
template <class State>
class MenuStepLogic : public Engine::Component
{
public:
    void Start() override
    {
        if (_tutorialService == nullptr)
            return;
        _tutorialService->template GetState<State>()
            .SelectMany([](State* state) { return Engine::Observable<State*>(state->OnInit); })
            .Subscribe(
                [this](State* state)
                {
                    _step.Clear();
                    AtStep(*state);
                })
            .AddTo(_subscriptions);
    }
    void OnDestroy() override
    {
        _step.Dispose();
        _subscriptions.Dispose();
    }

protected:
    virtual void AtStep(State& state) = 0;

    // The text of a key; empty without one.
    std::string TextOf(LocalizationString key) const;
    // The first active object of the loaded scenes with that name, as a rectangle; a missing one is
    // logged, and the caller skips its focus.
    Engine::RectTransform* Named(const std::string& name) const;
    // Completes the step when that screen is, or once it becomes, the displayed one.
    void CompleteAtScreen(State& state, UIMenuScreen screen);
    // Stops the first scroll view under the first screen of type T, so the target stays put.
    template <class T>
    void StopScrolling() const;
    void Focus(Engine::RectTransform* target, LocalizationString key, TutorialHandMenu::TextPosition position,
               bool blocker = true);
    // Focus on the control named by `_target` one frame later: a step that starts as its screen is
    // chosen would otherwise look for the control before the screen has shown it.
    void FocusNextFrame(LocalizationString key, TutorialHandMenu::TextPosition position);
    // The services a pointing step takes, from its Construct.
    void Use(TutorialService& tutorialService, TutorialHandMenu& hand,
             LocalizationService& localizationService, UiBlocker& blocker,
             UI::MainMenuScreensService* screens)
    {
        _tutorialService = &tutorialService;
        _hand = &hand;
        _localizationService = &localizationService;
        _blocker = &blocker;
        _screens = screens;
    }
    // The name of the control the step points at, set on the object.
    void LoadTarget(const UI::LayoutFields& f);

    TutorialService* _tutorialService = nullptr;
    LocalizationService* _localizationService = nullptr;
    UiBlocker* _blocker = nullptr;
    TutorialHandMenu* _hand = nullptr;
    UI::MainMenuScreensService* _screens = nullptr;
    // Set on the object: the name of the control the step points at.
    std::string _target;
    // What one entry of the step watches; it ends at the next entry.
    Engine::Disposables _step;

private:
    Engine::Disposables _subscriptions;
};

class EnterNameLogic final : public MenuStepLogic<EnterNameState>, public Engine::Injectable<EnterNameLogic>
{
public:
    void Construct(TutorialService& tutorialService, UI::TalkingHead& talkingHead,
                   LocalizationService& localizationService);
    void Load(const UI::LayoutFields& f);

private:
    void AtStep(EnterNameState& state) override;

    UI::TalkingHead* _talkingHead = nullptr;
    Engine::Canvas* _tutorialCanvas = nullptr;
};

class TapTrophyRoadLogic final : public MenuStepLogic<TapTrophyRoadState>,
                                 public Engine::Injectable<TapTrophyRoadLogic>
{
public:
    void Construct(TutorialService& tutorialService, LocalizationService& localizationService,
                   UiBlocker& blocker, TutorialHandMenu& hand, UI::MainMenuScreensService& screens);
    void Load(const UI::LayoutFields& f);

private:
    void AtStep(TapTrophyRoadState& state) override;
};

class ClaimTrophyRoadLogic final : public MenuStepLogic<ClaimTrophyRoadState>,
                                   public Engine::Injectable<ClaimTrophyRoadLogic>
{
public:
    static constexpr const char* TargetName = "TrophyCard_TutorialTarget";

    void Construct(TutorialService& tutorialService, LocalizationService& localizationService,
                   UiBlocker& blocker, TutorialHandMenu& hand, UI::MainMenuScreensService& screens);
    void Load(const UI::LayoutFields&) {}

private:
    void AtStep(ClaimTrophyRoadState& state) override;
};

class OpenBoxLogic final : public MenuStepLogic<OpenBoxState>, public Engine::Injectable<OpenBoxLogic>
{
public:
    void Construct(TutorialService& tutorialService, TutorialHandMenu& hand,
                   UI::MainMenuScreensService& screens);
    void Load(const UI::LayoutFields&) {}

private:
    void AtStep(OpenBoxState& state) override;
};

class CloseTrophyRoadLogic final : public MenuStepLogic<CloseTrophyRoadState>,
                                   public Engine::Injectable<CloseTrophyRoadLogic>
{
public:
    void Construct(TutorialService& tutorialService, TutorialHandMenu& hand,
                   LocalizationService& localizationService, UiBlocker& blocker,
                   UI::MainMenuScreensService& screens);
    void Load(const UI::LayoutFields& f);

private:
    void AtStep(CloseTrophyRoadState& state) override;
};

class TapHeroMenuLogic final : public MenuStepLogic<TapHeroMenuState>,
                               public Engine::Injectable<TapHeroMenuLogic>
{
public:
    void Construct(TutorialService& tutorialService, TutorialHandMenu& hand,
                   LocalizationService& localizationService, UiBlocker& blocker,
                   UI::MainMenuScreensService& screens);
    void Load(const UI::LayoutFields& f);

private:
    void AtStep(TapHeroMenuState& state) override;
};

class TapSelectHeroLogic final : public MenuStepLogic<TapSelectHeroState>,
                                 public Engine::Injectable<TapSelectHeroLogic>
{
public:
    static constexpr const char* TargetName = "HeroCard_TutorialTarget";

    void Construct(TutorialService& tutorialService, TutorialHandMenu& hand,
                   LocalizationService& localizationService, UiBlocker& blocker,
                   UI::MainMenuScreensService& screens);
    void Load(const UI::LayoutFields&) {}

private:
    void AtStep(TapSelectHeroState& state) override;
};

class TapUpgradeHeroLogic final : public MenuStepLogic<TapUpgradeHeroState>,
                                  public Engine::Injectable<TapUpgradeHeroLogic>
{
public:
    void Construct(TutorialService& tutorialService, LocalizationService& localizationService,
                   UiBlocker& blocker, TutorialHandMenu& hand);
    void Load(const UI::LayoutFields& f);

private:
    void AtStep(TapUpgradeHeroState& state) override;
};

class CloseUpgradeHeroLogic final : public MenuStepLogic<CloseUpgradeHeroState>,
                                    public Engine::Injectable<CloseUpgradeHeroLogic>
{
public:
    void Construct(TutorialService& tutorialService, TutorialHandMenu& hand,
                   LocalizationService& localizationService, UiBlocker& blocker,
                   UI::MainMenuScreensService& screens);
    void Load(const UI::LayoutFields& f);

private:
    void AtStep(CloseUpgradeHeroState& state) override;
};

class TapBattleLogic final : public MenuStepLogic<TapBattleState>, public Engine::Injectable<TapBattleLogic>
{
public:
    void Construct(TutorialService& tutorialService, TutorialHandMenu& hand,
                   LocalizationService& localizationService, UiBlocker& blocker);
    void Load(const UI::LayoutFields& f);

private:
    void AtStep(TapBattleState& state) override;
};

}  // namespace Ostrik::Tutorial
