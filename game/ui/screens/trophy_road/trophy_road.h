#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "game/core/meta/trophy_road_service.h"
#include "game/ui/kit/observable_list_view.h"
#include "game/ui/kit/progress_bar.h"
#include "game/ui/screens/ui_screen.h"

namespace Engine
{
class HorizontalLayoutGroup;
class Image;
class MessageBroker;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace Engine

namespace Ostrik
{
class GameDataHelper;
class OstrikButton;
class UserService;
}  // namespace Ostrik

namespace Ostrik::UI
{

class AsyncImage;
class LayoutFields;
class MainMenuScreensService;

// Where a rating stands on the road whose steps have these points (ascending). A rating equal to a
// step's points counts that step as reached, equal points and a first step at 0 included.
// The button's bar: 0..100 within the step being climbed (100 once the last is reached).
int StepPosition(const std::vector<int>& points, int rating);
// The screen's bar: 0..10000, an equal share per step.
int RoadPosition(const std::vector<int>& points, int rating);

// The asset address of an item's picture by its kind (a hero's portrait, a currency's, a box's or
// the item's own icon); empty when the kind has none.
std::string ItemIconAddress(const GameDataHelper& helper, const Data::Item& item);

// The home screen's name plate: the player's name and the progress within the current step, or the
// next reward to claim.
class TrophiesRoadButton final : public Engine::Component, public Engine::Injectable<TrophiesRoadButton>
{
public:
    static constexpr int _barMax = 100;

    void Construct(TrophiesRoad::TrophyRoadService& trophyRoadService, UserService& userService,
                   GameDataHelper& gameDataHelper, MainMenuScreensService& screensService,
                   Engine::MessageBroker& broker);

    void OnClick();
    void UpdateReward();
    int FindBarPosition(int rating) const;

    void Start() override;
    void OnDestroy() override { _subscriptions.Dispose(); }
    void Load(const LayoutFields& f);

private:
    Engine::Text* _usernameText = nullptr;
    Engine::Text* _claimText = nullptr;
    Engine::Text* _raitingValue = nullptr;
    ProgressBar* _progressBar = nullptr;
    AsyncImage* _rewardIcon = nullptr;
    Engine::Image* _background = nullptr;
    Engine::SpritePtr _defaultBg;
    Engine::SpritePtr _claimBg;
    OstrikButton* _button = nullptr;
    Engine::GameObject* _comingSoon = nullptr;
    TrophiesRoad::TrophyRoadService* _trophyRoadService = nullptr;
    UserService* _userService = nullptr;
    GameDataHelper* _gameDataHelper = nullptr;
    MainMenuScreensService* _screensService = nullptr;
    Engine::MessageBroker* _broker = nullptr;
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik::UI

namespace Ostrik::UI::Trophies
{

// The road's bar with a second fill for the best rating reached.
class RaitingBar final : public ProgressBar
{
public:
    void SetMaxRaitingValue(int value);
    void Load(const LayoutFields& f);

private:
    Engine::RectTransform* _maxRaitngRect = nullptr;
};

class TrophyCardBoxContent final : public Engine::Component, public Engine::Injectable<TrophyCardBoxContent>
{
public:
    void Construct(GameDataHelper& gameDataHelper) { _gameDataHelper = &gameDataHelper; }
    void Init(const TrophiesRoad::TrophyRoadStep& step);
    void Load(const LayoutFields& f);

private:
    AsyncImage* _icon = nullptr;
    Engine::Text* _title = nullptr;
    GameDataHelper* _gameDataHelper = nullptr;
};

class TrophyCardCurrencyContent final : public Engine::Component,
                                        public Engine::Injectable<TrophyCardCurrencyContent>
{
public:
    void Construct(GameDataHelper& gameDataHelper) { _gameDataHelper = &gameDataHelper; }
    void Init(const TrophiesRoad::TrophyRoadStep& step);
    void Load(const LayoutFields& f);

private:
    AsyncImage* _icon = nullptr;
    Engine::Text* _quantity = nullptr;
    GameDataHelper* _gameDataHelper = nullptr;
};

class TrophyCardHeroContent final : public Engine::Component, public Engine::Injectable<TrophyCardHeroContent>
{
public:
    void Construct(GameDataHelper& gameDataHelper) { _gameDataHelper = &gameDataHelper; }
    void Init(const std::shared_ptr<TrophiesRoad::TrophyRoadStep>& step);
    void OnDestroy() override { _subscriptions.Dispose(); }
    void Load(const LayoutFields& f);

private:
    Engine::Text* _name = nullptr;
    Engine::Image* _bg = nullptr;
    Engine::Image* _backlight1 = nullptr;
    Engine::Image* _backlight2 = nullptr;
    AsyncImage* _portrait = nullptr;
    // In rarity order: common, rare, epic, legendary, chromatic.
    std::vector<Engine::SpritePtr> _rarityBgs;
    GameDataHelper* _gameDataHelper = nullptr;
    Engine::Disposables _subscriptions;
};

// One step of the road: its points, its reward and its claim.
class TrophyCard final : public Engine::Component
{
public:
    class Factory : public Engine::TemplateFactory<TrophyCard>
    {
    public:
        using Engine::TemplateFactory<TrophyCard>::TemplateFactory;
    };

    void Init(const std::shared_ptr<TrophiesRoad::TrophyRoadStep>& step);
    // Bound to the claim button in the template.
    void Claim();

    OstrikButton* ClaimButton() const { return _claimBtn; }

    void OnDestroy() override { _subscriptions.Dispose(); }
    void Load(const LayoutFields& f);

private:
    Engine::Text* _pointsField = nullptr;
    Engine::GameObject* _lockedPointsBg = nullptr;
    Engine::GameObject* _claimedImg = nullptr;
    Engine::GameObject* _lockedImg = nullptr;
    OstrikButton* _claimBtn = nullptr;
    std::vector<Engine::Image*> _imagesAffectedByClaimed;
    TrophyCardBoxContent* _boxContent = nullptr;
    TrophyCardCurrencyContent* _currencyContent = nullptr;
    TrophyCardHeroContent* _heroContent = nullptr;
    std::shared_ptr<TrophiesRoad::TrophyRoadStep> _step;
    Engine::Disposables _subscriptions;
};

// The whole road as a strip of cards under one rating bar, scrolled to the current rating.
class TrophiesRoadScreen final : public UIScreen, public Engine::Injectable<TrophiesRoadScreen>
{
public:
    static constexpr int _barMax = 10000;

    void Construct(TrophiesRoad::TrophyRoadService& trophyRoadService, TrophyCard::Factory& cardFactory);

    void Init();
    int FindBarPosition(int rating) const;
    void Show(float appearStartAlpha, float fadeDuration) override;
    void Scroll();

    int CardCount() const { return _cards ? _cards->Count() : 0; }
    RaitingBar* Bar() const { return _trophiesBar; }

    void Start() override { Init(); }
    void OnEnable() override;
    void OnDestroy() override { _subscriptions.Dispose(); }
    void Load(const LayoutFields& f);

private:
    Engine::Routine FollowRatingsNextFrame();
    Engine::Routine RebuildPointsNextFrame();
    Engine::Routine ScrollNextFrame();

    Engine::RectTransform* _stepsParent = nullptr;
    std::shared_ptr<const Engine::Template> _cardTemplate;
    Engine::Text* _currentRaitingField = nullptr;
    RaitingBar* _trophiesBar = nullptr;
    Engine::RectTransform* _contentRect = nullptr;
    Engine::RectTransform* _pointsCountRect = nullptr;
    Engine::RectTransform* _pointLabel = nullptr;
    Engine::ScrollRect* _scrollRect = nullptr;
    Engine::HorizontalLayoutGroup* _contentLayoutGroup = nullptr;
    bool _initialized = false;
    std::shared_ptr<const Engine::ReadOnlyReactiveCollection<std::shared_ptr<TrophiesRoad::TrophyRoadStep>>>
        _steps;
    std::optional<ObservableListView<std::shared_ptr<TrophiesRoad::TrophyRoadStep>, TrophyCard>> _cards;
    TrophiesRoad::TrophyRoadService* _trophyRoadService = nullptr;
    TrophyCard::Factory* _cardFactory = nullptr;
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik::UI::Trophies
