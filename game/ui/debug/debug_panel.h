#pragma once

// Development builds only: the main menu's cheat panel, its hero rows and the button that opens it.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"

namespace Engine
{
class GameObject;
class Text;
class VerticalLayoutGroup;
}  // namespace Engine

namespace Ostrik
{
class GameDataService;
class Hero;
class UserService;
namespace API::DebugScripts
{
class DebugAPI;
}
namespace UI
{
class LayoutFields;
}

// One hero of the panel: owned or not, level and cards, with unlock, remove, max level and cards.
class DebugHeroPanel final : public Engine::Component
{
public:
    void Construct(API::DebugScripts::DebugAPI& debugAPI, GameDataService& gameDataService);
    DebugHeroPanel& Init(std::shared_ptr<Hero> hero);

    void UnlockButtonClick();
    void SetMaxLevel();
    void AddCards(int value);
    void UpdateNameText();

    void OnDestroy() override;
    void Load(const UI::LayoutFields& f);

private:
    template <class T>
    void Call(const Engine::Observable<T>& call);

    Engine::Text* _name = nullptr;
    Engine::Text* _unlockButtonText = nullptr;
    std::vector<Engine::GameObject*> _unlockedButtons;
    std::shared_ptr<Hero> _hero;
    API::DebugScripts::DebugAPI* _debugAPI = nullptr;
    GameDataService* _gameDataService = nullptr;
    Engine::Disposables _subscriptions;
    Engine::Disposables _calls;
};

namespace DebugScripts
{

// Cheats against the backend's development endpoints; the user's merged record updates the menu.
class DebugPanel final : public Engine::Component, public Engine::Injectable<DebugPanel>
{
public:
    void Construct(UserService& userService, API::DebugScripts::DebugAPI& debugAPI,
                   GameDataService& gameDataService);

    void Show();
    void Close();

    void ChangeSoftCurrency(int value);
    void ChangeHardCurrency(int value);
    void ChangeCardsCurrency(int value);
    void ChangeEnergyCurrency(int value);
    void ChangeSoftCurrencyToZero();
    void ChangeHardCurrencyToZero();
    void ChangeCardsCurrencyToZero();
    void ChangeEnergyCurrencyToZero();
    void UnlockAllHeroes();
    void ResetShop();
    void ResetTrophies();
    void ChangeRaiting(int value);

    // The hero rows, once the panel has started.
    const std::vector<DebugHeroPanel*>& Rows() const noexcept { return _rows; }

    void Start() override;
    void OnDestroy() override { _calls.Dispose(); }
    void Load(const UI::LayoutFields& f);

private:
    void FillHeroes();
    // The layout group of the rows' container's parent, if any.
    Engine::VerticalLayoutGroup* ParentGroup() const;
    Engine::Routine RebuildLayoutNextFrame();
    template <class T>
    void Call(const Engine::Observable<T>& call);

    std::shared_ptr<const Engine::Template> _heroTemplate;
    Engine::VerticalLayoutGroup* _heroesParent = nullptr;
    Engine::VerticalLayoutGroup* _content = nullptr;
    std::vector<DebugHeroPanel*> _rows;
    UserService* _userService = nullptr;
    API::DebugScripts::DebugAPI* _debugAPI = nullptr;
    GameDataService* _gameDataService = nullptr;
    Engine::Disposables _calls;
};

}  // namespace DebugScripts

namespace Assets::Scripts::UI::Menu
{

// Shows the development button; this type exists in development builds only.
class DebugMenu final : public Engine::Component
{
public:
    void Start() override;
    void Load(const Ostrik::UI::LayoutFields& f);

private:
    Engine::GameObject* _debugMenuBtn = nullptr;
};

}  // namespace Assets::Scripts::UI::Menu

namespace UI
{
// The layout types and handlers of the development tools.
void RegisterDebugLayoutTypes();
}  // namespace UI

}  // namespace Ostrik
