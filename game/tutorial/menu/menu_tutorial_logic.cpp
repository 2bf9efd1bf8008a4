/*
 * Drives the tutorial's steps in the menu: a step points a hand at a control, and several of them
 * complete once an expected screen is displayed. The usual path through AtStep is Named to find
 * the target, Focus to put the blocker and the hand on it, and CompleteAtScreen to wait for the
 * screen. Steps entered before their target is laid out do the lookup a frame later. Construct has
 * to supply the services first, and Load the target's name or the canvas where the layout gives
 * one. Whatever an entry subscribes to is kept in _step.
 */
#include "game/tutorial/menu/menu_tutorial_logic.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/rx/frame_timers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/platform/game_data_service.h"
#include "game/tutorial/objects/talking_head.h"
#include "game/ui/screens/heroes/heroes_screen.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/reward/reward_screen.h"
#include "game/ui/screens/trophy_road/trophy_road.h"
#include "game/ui/screens/ui_screen.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::Tutorial
{

using Position = TutorialHandMenu::TextPosition;

// --- TutorialMenuLogic ---

void TutorialMenuLogic::Construct(TutorialService& tutorialService)
{
    // The machine itself is not looked at: any value from the stream, even a null one, switches
    // the object on.
    tutorialService.GetStateMachine()
        .Subscribe([this](TutorialStateMachine*) { gameObject().SetActive(true); })
        .AddTo(_subscriptions);
}

// --- the shared part ---

template <class State>
void MenuStepLogic<State>::LoadTarget(const UI::LayoutFields& f)
{
    // Keeps the name and not the object, so the lookup happens at the step's entry, when the
    // target has had time to appear.
    _target = f.String("_target");
}

// Gives an empty text both without a localization service and for a key that has no translation,
// so callers can pass the result on without a test.
template <class State>
std::string MenuStepLogic<State>::TextOf(LocalizationString key) const
{
    if (_localizationService == nullptr)
        return {};
    return _localizationService->Localize(key).value_or(std::string());
}

// Asks each loaded scene in turn and returns the first match that has a RectTransform. If the
// first scene's match is a plain object without one, the search moves on to the second scene and
// not to another object of that name in the first. Finding nothing gives a warning and null, which
// Focus accepts.
template <class State>
Engine::RectTransform* MenuStepLogic<State>::Named(const std::string& name) const
{
    for (const auto& scene : world().sceneManager().scenes())
        if (Engine::GameObject* found = scene->Find(name))
            if (auto* rect = found->GetComponent<Engine::RectTransform>())
                return rect;
    Engine::Debug::LogWarning("tutorial: no active '" + name + "' to point at; the step shows no hand");
    return nullptr;
}

template <class State>
void MenuStepLogic<State>::CompleteAtScreen(State& state, UIMenuScreen screen)
{
    // A step set up without the screens service, as TapBattleLogic is, cannot be completed this
    // way.
    if (_screens == nullptr)
        return;
    State* s = &state;
    // Null has to be ruled out before Type is called. Where also has to stand before Take, or the
    // single take would be spent on any screen: waiting for Heroes, a MainMenu value is passed
    // over and the next Heroes value completes the step, once. The callback holds the state's
    // address, so the state has to outlive the subscription.
    Engine::Observable<UIScreen*>(_screens->DisplayedScreen())
        .Where([screen](UIScreen* shown) { return shown != nullptr && shown->Type() == screen; })
        .Take(1)
        .Subscribe([s](UIScreen*) { s->Complete(); })
        .AddTo(_step);
}

// Keeps the list still, so the target cannot slide away from under the hand and out of the
// blocker's hole. A missing screen or scroll view costs only a warning, and the step goes on.
template <class State>
template <class T>
void MenuStepLogic<State>::StopScrolling() const
{
    T* screen = world().sceneManager().template FindObjectOfType<T>(true);
    if (screen == nullptr)
    {
        Engine::Debug::LogWarning("tutorial: no screen to stop scrolling on");
        return;
    }
    // Inactive ones too: the heroes' list is stopped before its screen is shown.
    if (auto* scroll = screen->template GetComponentInChildren<Engine::ScrollRect>(true))
        scroll->SetEnabled(false);
    else
        Engine::Debug::LogWarning("tutorial: '" + screen->gameObject().name() + "' has no scroll view");
}

// Doing nothing on a null target lets callers write Focus(Named(...)) directly. It also means a
// failed lookup never puts up a blocker that has no hole to press through.
template <class State>
void MenuStepLogic<State>::Focus(Engine::RectTransform* target, LocalizationString key, Position position,
                                 bool blocker)
{
    if (target == nullptr)
        return;
    // The blocker can be missing in two ways: the caller declines it, or the step was built
    // without one, as OpenBoxLogic is. The hand is placed either way.
    if (blocker && _blocker != nullptr)
        _blocker->Focus(*target, UiBlocker::UiBlockerShape::Rectangle);
    if (_hand != nullptr)
        _hand->Focus(*target, TextOf(key), position);
}

// Named is called inside the callback and not before it, since the target may not be active yet at
// this moment. The key and position are copied, while _target is read when the frame comes.
template <class State>
void MenuStepLogic<State>::FocusNextFrame(LocalizationString key, Position position)
{
    Engine::Rx::NextFrame(world())
        .Subscribe([this, key, position](Engine::Unit) { Focus(Named(_target), key, position); })
        .AddTo(_step);
}

// --- enter_name ---

void EnterNameLogic::Construct(TutorialService& tutorialService, UI::TalkingHead& talkingHead,
                               LocalizationService& localizationService)
{
    _tutorialService = &tutorialService;
    _talkingHead = &talkingHead;
    _localizationService = &localizationService;
}

void EnterNameLogic::Load(const UI::LayoutFields& f)
{
    // May be null. AtStep then leaves the render mode alone and still asks for the name.
    _tutorialCanvas = f.Ref<Engine::Canvas>("_tutorialCanvas");
}

void EnterNameLogic::AtStep(EnterNameState& state)
{
    // Over everything, the nickname modal included, while the name is asked for.
    if (_tutorialCanvas != nullptr)
        _tutorialCanvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
    // Set up before the text is shown, so leaving the step hides the head and takes the canvas
    // down from the top. The camera mode is set outright and not restored from what was found at
    // entry.
    Engine::Observable<Engine::Unit>(state.OnExit)
        .Take(1)
        .Subscribe(
            [this](Engine::Unit)
            {
                _talkingHead->Hide();
                if (_tutorialCanvas != nullptr)
                    _tutorialCanvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
            })
        .AddTo(_step);
    _talkingHead->ShowText(TextOf(LocalizationString::Tutorial_EnterNicknameDialogue));
}

// --- tap_trophy_road ---

void TapTrophyRoadLogic::Construct(TutorialService& tutorialService, LocalizationService& localizationService,
                                   UiBlocker& blocker, TutorialHandMenu& hand,
                                   UI::MainMenuScreensService& screens)
{
    _tutorialService = &tutorialService;
    _localizationService = &localizationService;
    _blocker = &blocker;
    _hand = &hand;
    _screens = &screens;
}

void TapTrophyRoadLogic::Load(const UI::LayoutFields& f)
{
    LoadTarget(f);
}

// The completion does not depend on the hand: if the target is not found, the step still ends when
// the trophy road is displayed.
void TapTrophyRoadLogic::AtStep(TapTrophyRoadState& state)
{
    Focus(Named(_target), LocalizationString::Tutorial_OpenTrophyRoad, Position::Right);
    CompleteAtScreen(state, UIMenuScreen::TrophiesRoad);
}

// --- claim_trophy_road ---

void ClaimTrophyRoadLogic::Construct(TutorialService& tutorialService,
                                     LocalizationService& localizationService, UiBlocker& blocker,
                                     TutorialHandMenu& hand, UI::MainMenuScreensService& screens)
{
    _tutorialService = &tutorialService;
    _localizationService = &localizationService;
    _blocker = &blocker;
    _hand = &hand;
    _screens = &screens;
}

// Does not complete the state itself; it only places the hand and listens for the state's exit.
void ClaimTrophyRoadLogic::AtStep(ClaimTrophyRoadState& state)
{
    ClaimTrophyRoadState* s = &state;
    // The road lays out its cards in the frame it is shown: the target is looked up a frame later.
    Engine::Rx::NextFrame(world())
        .Subscribe(
            [this, s](Engine::Unit)
            {
                // Subscribed just before Focus puts the blocker up, so that the step's exit takes
                // it down again.
                Engine::Observable<Engine::Unit>(s->OnExit)
                    .Take(1)
                    .Subscribe([this](Engine::Unit) { _blocker->Disable(); })
                    .AddTo(_step);
                // The scrolling stops before the target is focused, so the hand is placed on a
                // card that no longer moves.
                StopScrolling<UI::Trophies::TrophiesRoadScreen>();
                Focus(Named(TargetName), LocalizationString::Tutorial_ClaimTrophyRoadReward, Position::Right);
            })
        .AddTo(_step);
}

// --- open_box ---

void OpenBoxLogic::Construct(TutorialService& tutorialService, TutorialHandMenu& hand,
                             UI::MainMenuScreensService& screens)
{
    _tutorialService = &tutorialService;
    _hand = &hand;
    _screens = &screens;
}

void OpenBoxLogic::AtStep(OpenBoxState& state)
{
    // Looked up by type, with inactive objects included, so the screen is found even before it is
    // shown. The hand is called directly with an empty text, as this step has no blocker and no
    // localization service. Without a reward screen no hand appears, but the completion below is
    // still watched.
    if (auto* reward = world().sceneManager().FindObjectOfType<UI::RewardScreen>(true))
        if (auto* rect = reward->gameObject().GetComponent<Engine::RectTransform>())
            _hand->Focus(*rect, std::string(), Position::Right);
    CompleteAtScreen(state, UIMenuScreen::TrophiesRoad);
}

// --- close_trophy_road ---

void CloseTrophyRoadLogic::Construct(TutorialService& tutorialService, TutorialHandMenu& hand,
                                     LocalizationService& localizationService, UiBlocker& blocker,
                                     UI::MainMenuScreensService& screens)
{
    Use(tutorialService, hand, localizationService, blocker, &screens);
}

void CloseTrophyRoadLogic::Load(const UI::LayoutFields& f)
{
    LoadTarget(f);
}

void CloseTrophyRoadLogic::AtStep(CloseTrophyRoadState& state)
{
    // The step ends when the main menu is displayed and not at the press itself, so any other way
    // back there completes it too.
    Focus(Named(_target), LocalizationString::Tutorial_TrophyRoadBack, Position::Right);
    CompleteAtScreen(state, UIMenuScreen::MainMenu);
}

// --- tap_hero_menu ---

void TapHeroMenuLogic::Construct(TutorialService& tutorialService, TutorialHandMenu& hand,
                                 LocalizationService& localizationService, UiBlocker& blocker,
                                 UI::MainMenuScreensService& screens)
{
    Use(tutorialService, hand, localizationService, blocker, &screens);
}

void TapHeroMenuLogic::Load(const UI::LayoutFields& f)
{
    LoadTarget(f);
}

void TapHeroMenuLogic::AtStep(TapHeroMenuState& state)
{
    // Done here, while the heroes screen is still to come, so that its list already stands still
    // when TapSelectHeroLogic points at a card.
    StopScrolling<UI::HeroesScreen>();
    Focus(Named(_target), LocalizationString::Tutorial_OpenBattlersScreen, Position::Right);
    CompleteAtScreen(state, UIMenuScreen::Heroes);
}

// --- tap_select_hero ---

void TapSelectHeroLogic::Construct(TutorialService& tutorialService, TutorialHandMenu& hand,
                                   LocalizationService& localizationService, UiBlocker& blocker,
                                   UI::MainMenuScreensService& screens)
{
    Use(tutorialService, hand, localizationService, blocker, &screens);
}

void TapSelectHeroLogic::AtStep(TapSelectHeroState& state)
{
    // Both the hand and the watch for the hero's screen start a frame later, inside the callback.
    // The state is passed there by address and has to live beyond this call.
    TapSelectHeroState* s = &state;
    // The heroes screen lays out its cards in the frame it is shown.
    Engine::Rx::NextFrame(world())
        .Subscribe(
            [this, s](Engine::Unit)
            {
                Focus(Named(TargetName), LocalizationString::Tutorial_TapToHero, Position::Right);
                CompleteAtScreen(*s, UIMenuScreen::UpgradeHero);
            })
        .AddTo(_step);
}

// --- tap_upgrade_hero ---

void TapUpgradeHeroLogic::Construct(TutorialService& tutorialService,
                                    LocalizationService& localizationService, UiBlocker& blocker,
                                    TutorialHandMenu& hand)
{
    _tutorialService = &tutorialService;
    _localizationService = &localizationService;
    _blocker = &blocker;
    _hand = &hand;
}

void TapUpgradeHeroLogic::Load(const UI::LayoutFields& f)
{
    LoadTarget(f);
}

// The state is left unnamed because this method only places the hand and does not complete the
// step.
void TapUpgradeHeroLogic::AtStep(TapUpgradeHeroState&)
{
    // Entered as the hero's screen is chosen, before it shows its upgrade button.
    FocusNextFrame(LocalizationString::Tutorial_UpgradeHero, Position::Top);
}

// --- close_upgrade_hero ---

void CloseUpgradeHeroLogic::Construct(TutorialService& tutorialService, TutorialHandMenu& hand,
                                      LocalizationService& localizationService, UiBlocker& blocker,
                                      UI::MainMenuScreensService& screens)
{
    Use(tutorialService, hand, localizationService, blocker, &screens);
}

void CloseUpgradeHeroLogic::Load(const UI::LayoutFields& f)
{
    LoadTarget(f);
}

void CloseUpgradeHeroLogic::AtStep(CloseUpgradeHeroState& state)
{
    Focus(Named(_target), LocalizationString::Tutorial_CloseHeroScreen, Position::Bottom);
    CompleteAtScreen(state, UIMenuScreen::MainMenu);
}

// --- tap_battle ---

void TapBattleLogic::Construct(TutorialService& tutorialService, TutorialHandMenu& hand,
                               LocalizationService& localizationService, UiBlocker& blocker)
{
    // Null for the screens service is allowed because AtStep here never calls CompleteAtScreen.
    Use(tutorialService, hand, localizationService, blocker, nullptr);
}

void TapBattleLogic::Load(const UI::LayoutFields& f)
{
    LoadTarget(f);
}

void TapBattleLogic::AtStep(TapBattleState&)
{
    // Entered as the home screen is chosen, before it shows its battle button.
    FocusNextFrame(LocalizationString::Tutorial_StartFirstBattle, Position::Top);
}

}  // namespace Ostrik::Tutorial

// Explicit instantiations, which emit the injection code for each class in the file where its
// Construct is defined. A new step class needs its own line here.
template class Engine::Injectable<Ostrik::Tutorial::TutorialMenuLogic>;
template class Engine::Injectable<Ostrik::Tutorial::EnterNameLogic>;
template class Engine::Injectable<Ostrik::Tutorial::TapTrophyRoadLogic>;
template class Engine::Injectable<Ostrik::Tutorial::ClaimTrophyRoadLogic>;
template class Engine::Injectable<Ostrik::Tutorial::OpenBoxLogic>;
template class Engine::Injectable<Ostrik::Tutorial::CloseTrophyRoadLogic>;
template class Engine::Injectable<Ostrik::Tutorial::TapHeroMenuLogic>;
template class Engine::Injectable<Ostrik::Tutorial::TapSelectHeroLogic>;
template class Engine::Injectable<Ostrik::Tutorial::TapUpgradeHeroLogic>;
template class Engine::Injectable<Ostrik::Tutorial::CloseUpgradeHeroLogic>;
template class Engine::Injectable<Ostrik::Tutorial::TapBattleLogic>;
