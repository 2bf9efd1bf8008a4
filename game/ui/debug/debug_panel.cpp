/*
 * Runs a panel of cheat buttons that send requests to the development API, with one row for each
 * of the user's heroes. A press goes from a handler registered by name to a panel method and on to
 * Call, which keeps the subscription until the object is destroyed. Results are not applied here:
 * the rows redraw because they listen to their hero's properties, and failures are logged. The
 * rows are built at Start and laid out a frame later.
 */
#include "game/ui/debug/debug_panel.h"

#include <exception>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_format.h"
#include "game/core/api/config.h"
#include "game/core/api/debug_api.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/game_data_service.h"
#include "game/data/registry/game_data.h"
#include "game/ui/ui_layout.h"

namespace Ostrik
{

namespace
{

// A development call ends in an error only after it has published its own; the panels log it.
void LogFailure(std::exception_ptr error)
{
    // An exception_ptr gives no direct access to what it holds, so it is rethrown to be caught by
    // type. The second handler takes whatever does not derive from std::exception.
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogException(e);
    }
    catch (...)
    {
        Engine::Debug::LogError("a development call failed");
    }
}

// The value itself is ignored; only a failure leaves a trace. Whoever disposes the list passed as
// calls also drops the subscriptions still under way.
template <class T>
void RunLogged(const Engine::Observable<T>& call, Engine::Disposables& calls)
{
    call.Subscribe([](const T&) {}, LogFailure).AddTo(calls);
}

}  // namespace

// --- DebugHeroPanel ---

void DebugHeroPanel::Construct(API::DebugScripts::DebugAPI& debugAPI, GameDataService& gameDataService)
{
    _debugAPI = &debugAPI;
    _gameDataService = &gameDataService;
}

// Binds the row to a hero, which must not be null. It may be called again for another one: the old
// subscriptions go first, or the previous hero would keep writing to these texts. The services are
// not needed yet, so FillHeroes can call this before Construct.
DebugHeroPanel& DebugHeroPanel::Init(std::shared_ptr<Hero> hero)
{
    _subscriptions.Clear();
    _hero = std::move(hero);
    _hero->IsAvailable()
        .Subscribe(
            [this](bool owned)
            {
                for (Engine::GameObject* object : _unlockedButtons)
                    object->SetActive(owned);
                // One button serves both directions, so its label follows the same value that
                // UnlockButtonClick reads to choose between removing and unlocking.
                if (_unlockButtonText != nullptr)
                    _unlockButtonText->SetText(owned ? "Delete" : "Unlock");
            })
        .AddTo(_subscriptions);
    // Every value of either counts as a change, whatever it is.
    const auto ownership = _hero->IsAvailable().Select([](bool) { return 0; });
    // Merge needs streams of one element type, hence the ownership flag mapped to an int. The
    // merged number is thrown away, and UpdateNameText reads the properties afresh.
    Engine::Rx::Merge(std::vector<Engine::Observable<int>>{_hero->Cards(), _hero->Level(), ownership})
        .Subscribe([this](int) { UpdateNameText(); })
        .AddTo(_subscriptions);
    return *this;
}

// Kept in _calls and not in _subscriptions, so that Init can bind another hero without dropping a
// call already under way.
template <class T>
void DebugHeroPanel::Call(const Engine::Observable<T>& call)
{
    RunLogged(call, _calls);
}

void DebugHeroPanel::UnlockButtonClick()
{
    if (_hero->IsAvailable().Value())
        Call(_debugAPI->RemoveHero(_hero->Id()));
    else
        Call(_debugAPI->UnlockHero(_hero->Id()));
}

void DebugHeroPanel::SetMaxLevel()
{
    // The top level is read at each press, so the game data must be loaded by then.
    Call(_debugAPI->SetHeroLvl(_hero->Id(), _gameDataService->GD()->HeroesSetting().maxLevel));
}

void DebugHeroPanel::AddCards(int value)
{
    Call(_debugAPI->AddHeroCards(_hero->Id(), value));
}

// An owned hero named Bolt at level 3 with 12 cards gives "Bolt  3 lvl" and "12 cards" below it; a
// hero not owned shows the bare name.
void DebugHeroPanel::UpdateNameText()
{
    if (_name == nullptr)
        return;
    if (!_hero->IsAvailable().Value())
    {
        _name->SetText(_hero->Name());
        return;
    }
    _name->SetText(Engine::TextFormat::Format("{0}  {1} lvl\n\r{2} cards", _hero->Name(),
                                              _hero->Level().Value(), _hero->Cards().Value()));
}

void DebugHeroPanel::OnDestroy()
{
    _subscriptions.Dispose();
    _calls.Dispose();
}

void DebugHeroPanel::Load(const UI::LayoutFields& f)
{
    _name = f.Ref<Engine::Text>("_name");
    _unlockButtonText = f.Ref<Engine::Text>("_unlockButtonText");
    _unlockedButtons = f.Objects("_unlockedButtons");
}

// --- DebugPanel ---

namespace DebugScripts
{

void DebugPanel::Construct(UserService& userService, API::DebugScripts::DebugAPI& debugAPI,
                           GameDataService& gameDataService)
{
    _userService = &userService;
    _debugAPI = &debugAPI;
    _gameDataService = &gameDataService;
}

void DebugPanel::Show()
{
    gameObject().SetActive(true);
}

void DebugPanel::Close()
{
    gameObject().SetActive(false);
}

template <class T>
void DebugPanel::Call(const Engine::Observable<T>& call)
{
    RunLogged(call, _calls);
}

void DebugPanel::ChangeSoftCurrency(int value)
{
    Call(_debugAPI->ChangeSoftCurrency(value));
}

void DebugPanel::ChangeHardCurrency(int value)
{
    Call(_debugAPI->ChangeHardCurrency(value));
}

void DebugPanel::ChangeCardsCurrency(int value)
{
    Call(_debugAPI->ChangeCardsCurrency(value));
}

void DebugPanel::ChangeEnergyCurrency(int value)
{
    Call(_debugAPI->ChangeEnergyCurrency(value));
}

// Works by difference: the negated balance is sent as the change, so 250 becomes -250 and an empty
// balance sends 0. The balance is the one known here at the press. Call it only once a user
// exists; the three methods below work alike.
void DebugPanel::ChangeSoftCurrencyToZero()
{
    ChangeSoftCurrency(-_userService->User()->SoftCurrency().Value());
}

void DebugPanel::ChangeHardCurrencyToZero()
{
    ChangeHardCurrency(-_userService->User()->HardCurrency().Value());
}

void DebugPanel::ChangeCardsCurrencyToZero()
{
    ChangeCardsCurrency(-_userService->User()->UpgradeCards().Value());
}

void DebugPanel::ChangeEnergyCurrencyToZero()
{
    ChangeEnergyCurrency(-_userService->User()->Energy().Value());
}

void DebugPanel::UnlockAllHeroes()
{
    Call(_debugAPI->UnlockAllHeroes());
}

void DebugPanel::ResetShop()
{
    Call(_debugAPI->ResetShop());
}

void DebugPanel::ResetTrophies()
{
    Call(_debugAPI->ResetTrophies());
}

void DebugPanel::ChangeRaiting(int value)
{
    Call(_debugAPI->ChangeRaiting(value));
}

void DebugPanel::Start()
{
    FillHeroes();
}

// Called from Start alone, so the rows are the heroes the user has at that moment.
void DebugPanel::FillHeroes()
{
    if (_heroTemplate == nullptr || _heroesParent == nullptr || _userService->User() == nullptr)
        return;
    Engine::Transform& parent = _heroesParent->transform();
    for (const auto& hero : _userService->User()->Heroes())
    {
        Engine::GameObject* row = _heroTemplate->Build(parent.scene(), &parent);
        auto* panel = row != nullptr ? row->GetComponent<DebugHeroPanel>() : nullptr;
        if (panel == nullptr)
        {
            // The rows share one template, so the next ones would lack the component too, and
            // filling ends here. The layout groups have not been switched off yet and stay as they
            // are.
            Engine::Debug::LogError("the debug hero row template carries no DebugHeroPanel");
            return;
        }
        // DebugHeroPanel does not derive from Injectable, so the panel hands its own services on;
        // the row's buttons need them.
        panel->Init(hero).Construct(*_debugAPI, *_gameDataService);
        _rows.push_back(panel);
    }
    // Laid out once, a frame later, instead of once per row.
    for (Engine::VerticalLayoutGroup* group : {_heroesParent, ParentGroup(), _content})
        if (group != nullptr)
            group->SetEnabled(false);
    StartRoutine(RebuildLayoutNextFrame());
}

// Reads through _heroesParent, which must be set; FillHeroes checks that before it calls this or
// starts the routine.
Engine::VerticalLayoutGroup* DebugPanel::ParentGroup() const
{
    Engine::Transform* parent = _heroesParent->transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<Engine::VerticalLayoutGroup>() : nullptr;
}

// Waits a frame, then switches on the same three groups that FillHeroes switched off, and only
// after that forces the rebuilds: the parent's rect first, then the rows' container. The groups
// stay off until this has run.
Engine::Routine DebugPanel::RebuildLayoutNextFrame()
{
    co_await Engine::SkipFrame();
    Engine::VerticalLayoutGroup* parentGroup = ParentGroup();
    for (Engine::VerticalLayoutGroup* group : {_heroesParent, parentGroup, _content})
        if (group != nullptr)
            group->SetEnabled(true);
    if (parentGroup != nullptr)
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::EnsureRect(parentGroup->gameObject()));
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::EnsureRect(_heroesParent->gameObject()));
}

void DebugPanel::Load(const UI::LayoutFields& f)
{
    _heroTemplate = f.Template("_heroTemplate");
    _heroesParent = f.Ref<Engine::VerticalLayoutGroup>("_heroesParent");
    _content = f.Ref<Engine::VerticalLayoutGroup>("_content");
}

}  // namespace DebugScripts

// --- DebugMenu ---

namespace Assets::Scripts::UI::Menu
{

void DebugMenu::Start()
{
    if (_debugMenuBtn != nullptr)
        _debugMenuBtn->SetActive(Config::IsDevelopmentBuild());
}

void DebugMenu::Load(const Ostrik::UI::LayoutFields& f)
{
    _debugMenuBtn = f.Object("_debugMenuBtn");
}

}  // namespace Assets::Scripts::UI::Menu

namespace UI
{

// Ties names to the panel types and their button methods. The strings are independent of the C++
// names, so renaming a method leaves its handler's name as it was, and a new button method needs
// its own entry here.
void RegisterDebugLayoutTypes()
{
    using Assets::Scripts::UI::Menu::DebugMenu;
    using DebugScripts::DebugPanel;
    LayoutTypes::Register<DebugPanel>("DebugPanel");
    LayoutTypes::Register<DebugHeroPanel>("DebugHeroPanel");
    LayoutTypes::Register<DebugMenu>("DebugMenu");

    LayoutTypes::RegisterHandler<DebugPanel>("DebugPanel", "Show", &DebugPanel::Show);
    LayoutTypes::RegisterHandler<DebugPanel>("DebugPanel", "Close", &DebugPanel::Close);
    struct ValueCall
    {
        const char* name;
        void (DebugPanel::*method)(int);
    };
    for (const ValueCall& c : {ValueCall{"ChangeSoftCurrency", &DebugPanel::ChangeSoftCurrency},
                               ValueCall{"ChangeHardCurrency", &DebugPanel::ChangeHardCurrency},
                               ValueCall{"ChangeCardsCurrency", &DebugPanel::ChangeCardsCurrency},
                               ValueCall{"ChangeEnergyCurrency", &DebugPanel::ChangeEnergyCurrency},
                               ValueCall{"ChangeRaiting", &DebugPanel::ChangeRaiting}})
        LayoutTypes::RegisterHandler<DebugPanel>("DebugPanel", c.name, c.method);
    // A second table, because a pointer to a method without parameters has another type than the
    // int methods above.
    struct Call
    {
        const char* name;
        void (DebugPanel::*method)();
    };
    for (const Call& c :
         {Call{"ChangeSoftCurrencyToZero", &DebugPanel::ChangeSoftCurrencyToZero},
          Call{"ChangeHardCurrencyToZero", &DebugPanel::ChangeHardCurrencyToZero},
          Call{"ChangeCardsCurrencyToZero", &DebugPanel::ChangeCardsCurrencyToZero},
          Call{"ChangeEnergyCurrencyToZero", &DebugPanel::ChangeEnergyCurrencyToZero},
          Call{"UnlockAllHeroes", &DebugPanel::UnlockAllHeroes}, Call{"ResetShop", &DebugPanel::ResetShop},
          Call{"ResetTrophies", &DebugPanel::ResetTrophies}})
        LayoutTypes::RegisterHandler<DebugPanel>("DebugPanel", c.name, c.method);
    LayoutTypes::RegisterHandler<DebugHeroPanel>("DebugHeroPanel", "UnlockButtonClick",
                                                 &DebugHeroPanel::UnlockButtonClick);
    LayoutTypes::RegisterHandler<DebugHeroPanel>("DebugHeroPanel", "SetMaxLevel",
                                                 &DebugHeroPanel::SetMaxLevel);
    LayoutTypes::RegisterHandler<DebugHeroPanel>("DebugHeroPanel", "AddCards", &DebugHeroPanel::AddCards);
}

}  // namespace UI

}  // namespace Ostrik

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::DebugScripts::DebugPanel>;
