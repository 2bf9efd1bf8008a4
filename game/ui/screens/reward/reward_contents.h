#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/di/lifecycle.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "game/core/api/records.h"
#include "game/ui/kit/ui_task.h"
#include "game/ui/screens/reward/reward_card.h"

namespace Engine
{
class CanvasGroup;
class Image;
class LayoutGroup;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Ostrik
{
namespace Data
{
class Box;
class Hero;
enum class CurrencyType : int;
}  // namespace Data
}  // namespace Ostrik

namespace Ostrik::UI
{

class AsyncImage;
class HeroCardsBar;
class IUiRewardItems;
struct UiRewardPassive;

// The content block of a reward page: one granted item in full.
class RewardContent : public Engine::Component
{
public:
    // Starts the entry animation.
    virtual void Show() = 0;
};

// One passive of a new hero.
class RewardHeroSkillInfo final : public Engine::Component
{
public:
    UiTask Init(const UiRewardPassive& passive);
    void Load(const LayoutFields& f);

private:
    Engine::Routine Relayout();

    Engine::Text* _title = nullptr;
    Engine::Text* _description = nullptr;
    AsyncImage* _image = nullptr;
    Engine::LayoutGroup* _layoutGroup = nullptr;
};

// A new hero with its three passives.
class HeroRewardContent final : public RewardContent, public Engine::Injectable<HeroRewardContent>
{
public:
    void Construct(IUiRewardItems& items) { _items = &items; }
    UiTask Init(const Data::Hero& heroData);
    void Show() override;
    void Load(const LayoutFields& f);

private:
    Engine::Text* _heroName = nullptr;
    Engine::Text* _rarityText = nullptr;
    AsyncImage* _heroImage = nullptr;
    Engine::RectTransform* _imageTransform = nullptr;
    std::vector<RewardHeroSkillInfo*> _skills;
    std::vector<Engine::RectTransform*> _skillTransforms;
    std::vector<Engine::CanvasGroup*> _skillCanvases;
    Engine::Image* _rarityBg = nullptr;
    Engine::SpritePtr _chromaticBgSprite;
    Engine::Color _commonColor = Engine::Color::white();
    Engine::Color _rareColor = Engine::Color::white();
    Engine::Color _epicColor = Engine::Color::white();
    Engine::Color _legendaryColor = Engine::Color::white();
    Engine::RectTransform* _infoBlock = nullptr;
    IUiRewardItems* _items = nullptr;
};

// An amount of soft currency, hard currency or energy.
class CurrencyRewardContent final : public RewardContent
{
public:
    // Another currency type is logged and keeps the icon the content has.
    void Init(Data::CurrencyType currency, int quantity);
    void Show() override;
    void Load(const LayoutFields& f);

private:
    Engine::Text* _quantity = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::SpritePtr _softCurrencyIcon;
    Engine::SpritePtr _hardCurrencyIcon;
    Engine::SpritePtr _energyIcon;
    Engine::RectTransform* _iconParent = nullptr;
    Engine::RectTransform* _quantityParent = nullptr;
};

// Hero cards with the hero's cards bar, or common cards.
class CardsRewardContent final : public RewardContent, public Engine::Injectable<CardsRewardContent>
{
public:
    void Construct(IUiRewardItems& items) { _items = &items; }
    UiTask Init(int quantity);
    UiTask Init(const Data::Hero& heroData, int quantity);
    void Show() override;
    void Load(const LayoutFields& f);

private:
    RewardCard* _rewardCard = nullptr;
    HeroCardsBar* _cardsBar = nullptr;
    Engine::RectTransform* _cardsBarTransform = nullptr;
    Engine::CanvasGroup* _cardsBarCanvas = nullptr;
    IUiRewardItems* _items = nullptr;
};

// A box.
class BoxRewardContent final : public RewardContent
{
public:
    UiTask Init(const Data::Box& box);
    void Show() override {}
    void Load(const LayoutFields& f);

private:
    AsyncImage* _icon = nullptr;
};

// One reward card per item, small when there are many.
class SummaryRewardContent final : public RewardContent, public Engine::Injectable<SummaryRewardContent>
{
public:
    static constexpr float SmallCardScale = 0.61f;
    static constexpr int MaxBigCards = 4;

    void Construct(RewardCard::Factory& rewardCardFactory) { _rewardCardFactory = &rewardCardFactory; }
    // Makes the cards one after another, each once the previous card's picture is set.
    UiTask Init(const std::vector<API::ItemInfoDto>& items);
    void Show() override;
    void Load(const LayoutFields& f);

private:
    void MakeCard(std::shared_ptr<std::vector<API::ItemInfoDto>> items, std::size_t index, bool small,
                  UiTask done);

    Engine::Transform* _smallCardsParent = nullptr;
    Engine::Transform* _bigCardsParent = nullptr;
    std::shared_ptr<const Engine::Template> _cardTemplate;
    Engine::RectTransform* _wrapper = nullptr;
    RewardCard::Factory* _rewardCardFactory = nullptr;
};

}  // namespace Ostrik::UI
