#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/di/lifecycle.h"
#include "engine/math/color.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/tween/tweens.h"
#include "game/core/shared/rarity.h"
#include "game/ui/screens/ui_screen.h"

namespace Engine
{
class Button;
class Container;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace Engine

namespace Ostrik
{
class GameDataService;
class HeroPassive;
class OstrikButton;
class UserService;
}  // namespace Ostrik

namespace Ostrik::UI
{
class AsyncImage;
class LayoutFields;
}  // namespace Ostrik::UI

namespace Ostrik::UI::UpgradePassives
{

// One level of the passive on the passive upgrade screen: bought, next, locked, or waiting for the
// hero's rank.
class UpgradePassiveLevel final : public Engine::Component, public Engine::Injectable<UpgradePassiveLevel>
{
public:
    void Construct(GameDataService& gameDataService) { _gameDataService = &gameDataService; }

    void Init(const std::shared_ptr<HeroPassive>& passive, int level, Engine::Observable<int> selectedLevel);

    // Yields this row on every click of its button.
    Engine::Observable<UpgradePassiveLevel*> OnClick() const { return _clicks; }
    int Level() const { return _level; }
    Ostrik::Rarity Rarity() const { return _rarity; }
    // The hero's level is below the rank this row's rarity needs.
    bool IsRankLocked(int heroLevel) const;

    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    Engine::Button* _button = nullptr;
    Engine::GameObject* _selection = nullptr;
    Engine::Text* _levelText = nullptr;
    Engine::Text* _lockedText = nullptr;
    Engine::GameObject* _upgradedIcon = nullptr;
    Engine::GameObject* _lockedIcon = nullptr;
    Engine::Image* _bg = nullptr;
    Engine::Color _commonColor = Engine::Color::white();
    Engine::Color _rareColor = Engine::Color::white();
    Engine::Color _epicColor = Engine::Color::white();
    Engine::Color _legendaryColor = Engine::Color::white();
    int _level = 0;
    Ostrik::Rarity _rarity = Ostrik::Rarity::Common;
    Engine::Subject<UpgradePassiveLevel*> _clicks;
    bool _clickWired = false;
    Engine::Disposables _subscriptions;
    GameDataService* _gameDataService = nullptr;
};

// The levels of one passive, one row each; the level after the current one is bought with energy.
class UpgradePassiveScreen final : public UIScreen, public Engine::Injectable<UpgradePassiveScreen>
{
public:
    void Construct(UserService& userService, GameDataService& gameDataService, Engine::Container& container);

    void Init(const std::shared_ptr<HeroPassive>& passive);
    void SelectNearestLevel();
    // The list's vertical position that shows a level: 1 for the first row at the top, 0 for the last.
    static float ScrollPosition(int selectedLevel, int rows);

    const std::vector<UpgradePassiveLevel*>& Levels() const { return _levels; }
    int SelectedLevel() const { return _selectedLevel.Value(); }
    OstrikButton* UpgradeButton() const { return _upgradeButton; }

    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    void OnSelected(int selected);
    void OnLevels(int passiveLevel, int selected);
    UpgradePassiveLevel* Row(int level) const;
    int HeroLevel() const;

    Engine::Transform* _levelsParent = nullptr;
    std::shared_ptr<const Engine::Template> _levelTemplate;
    OstrikButton* _upgradeButton = nullptr;
    Engine::Text* _costText = nullptr;
    Engine::Text* _title = nullptr;
    Engine::Text* _description = nullptr;
    Engine::Text* _rarityText = nullptr;
    AsyncImage* _icon = nullptr;
    Engine::ScrollRect* _scrollRect = nullptr;
    std::vector<UpgradePassiveLevel*> _levels;
    Engine::ReactiveProperty<int> _selectedLevel{0};
    std::shared_ptr<HeroPassive> _passive;
    // An upgrade call is on its way: the button stays disabled until it ends.
    bool _upgrading = false;
    Engine::Disposables _disposable;
    Engine::Disposables _rowClicks;
    Engine::Tween _scrollTween;
    UserService* _userService = nullptr;
    GameDataService* _gameDataService = nullptr;
    Engine::Container* _container = nullptr;
};

}  // namespace Ostrik::UI::UpgradePassives
