/*
 * Shows the levels of one hero passive as a list of rows and buys the next level. The screen's
 * Init rebuilds the rows and subscribes to the passive; _selectedLevel is the state they share.
 * Row clicks and SelectNearestLevel write it, the rows read it for their highlight, and OnSelected
 * and OnLevels turn it into texts, price and button state. Pressing the button starts an upgrade,
 * and its result or failure selects the nearest level again. Construct and Load have to come
 * before Init, which makes rows from the container, template and parent they supply.
 */
#include "game/ui/screens/passive_upgrade/upgrade_passive_screen.h"

#include "engine/core/transform.h"
#include "engine/di/container.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text_format.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/hero_passive.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/game_data_service.h"
#include "game/data/registry/game_data.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/screens/hero_upgrade/upgrade_hero_screen.h"
#include "game/ui/screens/screen_widgets.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI::UpgradePassives
{

using Widgets::Show;
using Widgets::Write;

// --- UpgradePassiveLevel ---

bool UpgradePassiveLevel::IsRankLocked(int heroLevel) const
{
    // Without game data a row does not count as locked, and a common row has no rank to wait for.
    // Otherwise reaching the unlock level is enough: were it 20, a hero at 19 would be locked out
    // and one at 20 would not.
    const auto& gameData = _gameDataService != nullptr ? _gameDataService->GD() : nullptr;
    if (!gameData || _rarity == Ostrik::Rarity::Common)
        return false;
    return heroLevel < UnlockLevel(gameData->HeroesSetting(), _rarity);
}

void UpgradePassiveLevel::Init(const std::shared_ptr<HeroPassive>& passive, int level,
                               Engine::Observable<int> selectedLevel)
{
    // Init can run again on the same row, so the old subscriptions go first; otherwise they would
    // keep repainting it from the previous passive.
    _subscriptions.Clear();
    _level = level;
    // The button's handler is not part of _subscriptions and survives the Clear above. The flag
    // keeps a second Init from adding it again, which would yield the row twice per click.
    if (!_clickWired && _button != nullptr)
    {
        _clickWired = true;
        _button->onClick.Add([this] { _clicks.OnNext(this); });
    }
    const Data::HeroPassive& data = passive->Data();
    _rarity = Ostrik::Rarity::Common;
    Engine::Color colour = _commonColor;
    // A row is common unless its level equals one of three thresholds. Later checks overwrite
    // earlier ones, so if epicLevel and legendaryLevel were both 10, row 10 would be legendary.
    if (level == data.rareLevel)
    {
        _rarity = Ostrik::Rarity::Rare;
        colour = _rareColor;
    }
    if (level == data.epicLevel)
    {
        _rarity = Ostrik::Rarity::Epic;
        colour = _epicColor;
    }
    if (level == data.legendaryLevel)
    {
        _rarity = Ostrik::Rarity::Legendary;
        colour = _legendaryColor;
    }
    if (_bg != nullptr)
        _bg->SetColor(colour);

    selectedLevel.Subscribe([this](int selected) { Show(_selection, selected == _level); })
        .AddTo(_subscriptions);
    Engine::Observable<int>(passive->Level())
        .CombineLatest(Engine::Observable<int>(passive->Hero().Level()),
                       [](int a, int b) { return std::pair<int, int>(a, b); })
        .Subscribe(
            [this](const std::pair<int, int>& levels)
            {
                const auto [passiveLevel, heroLevel] = levels;
                // Each new pair of levels starts from the plain state, so a row that was rank
                // locked gets its level text back once the hero has grown enough.
                Write(_lockedText, "");
                Show(_upgradedIcon, false);
                Show(_lockedIcon, false);
                Write(_levelText, Engine::TextFormat::Format("Level {0}", _level));
                const bool rankLocked = IsRankLocked(heroLevel);
                if (rankLocked)
                {
                    Write(_lockedText,
                          Engine::TextFormat::Format("Необходим ранг героя - {0}", RarityName(_rarity)));
                    Write(_levelText, "");
                }
                // With the passive at 3, rows 1 to 3 show the upgraded icon, row 4 shows no lock
                // unless its rank is locked, and row 5 shows the lock because 3 + 1 < 5.
                Show(_upgradedIcon, passiveLevel >= _level);
                Show(_lockedIcon, passiveLevel + 1 < _level || rankLocked);
            })
        .AddTo(_subscriptions);
}

void UpgradePassiveLevel::OnDestroy()
{
    // The callbacks capture this, so they are cut before the row goes. Completing _clicks then
    // ends the stream for whoever listens to the row.
    _subscriptions.Dispose();
    _clicks.OnCompleted();
}

void UpgradePassiveLevel::Load(const LayoutFields& f)
{
    _button = f.Ref<Engine::Button>("_button");
    _selection = f.Object("_selection");
    _levelText = f.Ref<Engine::Text>("_levelText");
    _lockedText = f.Ref<Engine::Text>("_lockedText");
    _upgradedIcon = f.Object("_upgradedIcon");
    _lockedIcon = f.Object("_lockedIcon");
    _bg = f.Ref<Engine::Image>("_bg");
    _commonColor = f.ColorOf("_commonColor", _commonColor);
    _rareColor = f.ColorOf("_rareColor", _rareColor);
    _epicColor = f.ColorOf("_epicColor", _epicColor);
    _legendaryColor = f.ColorOf("_legendaryColor", _legendaryColor);
}

// --- UpgradePassiveScreen ---

void UpgradePassiveScreen::Construct(UserService& userService, GameDataService& gameDataService,
                                     Engine::Container& container)
{
    // Only addresses are kept, so the services and the container have to outlive the screen.
    _userService = &userService;
    _gameDataService = &gameDataService;
    _container = &container;
}

void UpgradePassiveScreen::OnDestroy()
{
    _disposable.Dispose();
    _rowClicks.Dispose();
}

int UpgradePassiveScreen::HeroLevel() const
{
    return _passive ? _passive->Hero().Level().Value() : 0;
}

UpgradePassiveLevel* UpgradePassiveScreen::Row(int level) const
{
    // Rows are matched by level, not by index: level 1 sits at index 0. Null covers a level
    // without a row, such as the selection's initial 0.
    for (UpgradePassiveLevel* row : _levels)
        if (row->Level() == level)
            return row;
    return nullptr;
}

void UpgradePassiveScreen::Init(const std::shared_ptr<HeroPassive>& passive)
{
    // This also drops the subscription to an upgrade still under way. Its callbacks would have
    // reset _upgrading, so the flag has to be reset here, or the new passive could not be
    // upgraded.
    _disposable.Clear();
    _upgrading = false;
    _passive = passive;
    if (!passive)
        return;
    Write(_title, passive->Title());
    if (_icon != nullptr)
        _icon->SetImage(passive->IconAddress());

    // The click subscriptions belong to the old rows and go before them. Emptying _levels
    // afterwards keeps Row from returning a destroyed row.
    _rowClicks.Clear();
    for (UpgradePassiveLevel* row : _levels)
        Engine::Destroy(&row->gameObject());
    _levels.clear();
    // Levels count from 1 up to and including maxLevel. If the container, template or parent is
    // absent the list stays empty, which Row and ScrollPosition both allow for.
    if (_container != nullptr && _levelTemplate && _levelsParent != nullptr)
        for (int i = 1; i <= passive->Data().maxLevel; ++i)
        {
            UpgradePassiveLevel* row = Engine::TemplateFactory<UpgradePassiveLevel>(*_container)
                                           .Create(*_levelTemplate, _levelsParent);
            row->Init(passive, i, Engine::Observable<int>(_selectedLevel));
            row->OnClick()
                .Subscribe([this, i](UpgradePassiveLevel*) { _selectedLevel.SetValue(i); })
                .AddTo(_rowClicks);
            _levels.push_back(row);
        }

    // Needs the finished rows, since the scroll position depends on their number. It comes before
    // the subscriptions below so that OnSelected does not start from the level selected for the
    // previous passive.
    SelectNearestLevel();
    _selectedLevel.Subscribe([this](int selected) { OnSelected(selected); }).AddTo(_disposable);
    Engine::Observable<int>(passive->Level())
        .CombineLatest(Engine::Observable<int>(_selectedLevel),
                       [](int a, int s) { return std::pair<int, int>(a, s); })
        .Subscribe([this](const std::pair<int, int>& pair) { OnLevels(pair.first, pair.second); })
        .AddTo(_disposable);
    if (_upgradeButton != nullptr)
        _upgradeButton->OnClick.Where([](bool enabled) { return enabled; })
            .Subscribe(
                [this](bool)
                {
                    // Guards against a second purchase while one is running, in addition to the
                    // disabled button.
                    if (!_passive || _upgrading)
                        return;
                    _upgrading = true;
                    _upgradeButton->SetDisabled(true);
                    _passive->Upgrade()
                        .Subscribe(
                            [this](bool)
                            {
                                // Cleared before the selection is renewed, because OnSelected
                                // reads the flag when it decides whether the button is disabled.
                                _upgrading = false;
                                _upgradeButton->SetDisabled(false);
                                SelectNearestLevel();
                            },
                            [this](std::exception_ptr)
                            {
                                _upgrading = false;
                                _upgradeButton->SetDisabled(false);
                                SelectNearestLevel();
                            })
                        .AddTo(_disposable);
                })
            .AddTo(_disposable);
}

void UpgradePassiveScreen::SelectNearestLevel()
{
    if (!_passive)
        return;
    const int level = _passive->Level().Value();
    const int max = _passive->Data().maxLevel;
    // Picks the level to buy next, or the last one when the passive is complete: with a maximum of
    // 10, level 3 selects 4 and level 10 stays at 10.
    _selectedLevel.SetValue(level != max ? level + 1 : max);
    if (_scrollRect == nullptr)
        return;
    const float position = ScrollPosition(_selectedLevel.Value(), static_cast<int>(_levels.size()));
    // The running scroll is stopped first, so that two tweens do not pull the same position in
    // different directions.
    _scrollTween.Kill(false);
    _scrollTween = Engine::UiTweens::VerticalNormalizedPos(*_scrollRect, position, 0.5f)
                       .SetEase(Engine::Ease::OutQuad)
                       .SetLink(gameObject());
}

float UpgradePassiveScreen::ScrollPosition(int selectedLevel, int rows)
{
    // A single row has nothing to scroll: it stays at the top.
    if (rows <= 1)
        return 1.0f;
    // With 5 rows, level 1 gives 1 - 0/4 = 1, level 3 gives 1 - 2/4 = 0.5 and level 5 gives 0. The
    // result stays within 0 to 1 as long as the level is between 1 and rows.
    return 1.0f - static_cast<float>(selectedLevel - 1) / static_cast<float>(rows - 1);
}

void UpgradePassiveScreen::OnSelected(int selected)
{
    UpgradePassiveLevel* row = Row(selected);
    if (row == nullptr || !_passive)
        return;
    Write(_rarityText,
          row->Rarity() != Ostrik::Rarity::Common
              ? Engine::TextFormat::Format("Необходим ранг бойца - {0}", RarityName(row->Rarity()))
              : std::string());
    if (_upgradeButton != nullptr)
    {
        // Only the level right after the current one can be bought: at level 3 the button shows
        // for row 4 and hides for rows 3 and 5. A rank lock hides it too, while too little energy
        // merely disables it.
        _upgradeButton->SetActive(row->Level() == _passive->Level().Value() + 1 &&
                                  !row->IsRankLocked(HeroLevel()));
        // The price of reaching the selected level from the one below it: the data's cost is counted
        // from the level upgraded, and that is what the backend takes.
        const int cost = _passive->UpgradeCost(selected - 1);
        // Without a user the energy counts as 0, so any positive cost disables the button. Energy
        // equal to the cost is enough.
        const auto& user = _userService != nullptr ? _userService->User() : nullptr;
        const int energy = user ? user->Energy().Value() : 0;
        _upgradeButton->SetDisabled(_upgrading || energy < cost);
        Write(_costText, Engine::TextFormat::Format("{0}", cost));
    }
    Write(_description, _passive->FormattedDescription(selected));
}

void UpgradePassiveScreen::OnLevels(int passiveLevel, int selected)
{
    if (!_passive || _upgradeButton == nullptr)
        return;
    const int max = _passive->Data().maxLevel;
    // Buying the last level leaves the selection where it was, so the change of the passive's
    // level has to update the button here. With a maximum of 10 it shows at level 9 and hides at
    // 10.
    if (selected != max)
        return;
    UpgradePassiveLevel* row = Row(selected);
    _upgradeButton->SetActive(passiveLevel == max - 1 && (row == nullptr || !row->IsRankLocked(HeroLevel())));
}

void UpgradePassiveScreen::Load(const LayoutFields& f)
{
    LoadScreen(f);
    Engine::GameObject* parent = f.Object("_levelsParent");
    // Rows are parented to a transform, so the object is resolved to its own; null is kept and
    // makes Init skip the rows.
    _levelsParent = parent != nullptr ? &parent->transform() : nullptr;
    _levelTemplate = f.Template("_levelTemplate");
    _upgradeButton = f.Ref<OstrikButton>("_upgradeButton");
    _costText = f.Ref<Engine::Text>("_costText");
    _title = f.Ref<Engine::Text>("_title");
    _description = f.Ref<Engine::Text>("_description");
    _rarityText = f.Ref<Engine::Text>("_rarityText");
    _icon = f.Ref<AsyncImage>("_icon");
    _scrollRect = f.Ref<Engine::ScrollRect>("_scrollRect");
}

}  // namespace Ostrik::UI::UpgradePassives

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::UI::UpgradePassives::UpgradePassiveLevel>;
template class Engine::Injectable<Ostrik::UI::UpgradePassives::UpgradePassiveScreen>;
