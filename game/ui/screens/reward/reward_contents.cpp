/*
 * Fills and animates the contents of a reward: a hero, a currency, cards, a box or a summary of
 * several items. Init writes the data into the widgets that Load has resolved and, except for a
 * currency, returns a task for the pictures still loading. Show is separate and plays the entrance
 * tweens without checking that task. Several of these tweens end at the position the widget has
 * when Show begins, so the layout should be at rest by then. The hero, cards and summary contents
 * also depend on injected services, and skip the parts that need them when they are null.
 */
#include "game/ui/screens/reward/reward_contents.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/data/registry/game_data.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/kit/hero_cards_bar.h"
#include "game/ui/screens/reward/reward_items.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

namespace
{

const char* RarityName(Rarity rarity)
{
    switch (rarity)
    {
        case Rarity::Common:
            return "Common";
        case Rarity::Rare:
            return "Rare";
        case Rarity::Epic:
            return "Epic";
        case Rarity::Legendary:
            return "Legendary";
        case Rarity::Chromatic:
            return "Chromatic";
    }
    // Reached only for a value outside the enum, which then shows as empty text.
    return "";
}

Engine::RectTransform* RectOf(const LayoutFields& f, std::string_view key)
{
    return f.Ref<Engine::RectTransform>(key);
}

}  // namespace

UiTask RewardHeroSkillInfo::Init(const UiRewardPassive& passive)
{
    if (_title != nullptr)
        _title->SetText(passive.title);
    if (_description != nullptr)
        _description->SetText(passive.description);
    // The icon task is taken before the layout work and returned as it is: the caller waits for
    // the picture, not for the new layout.
    UiTask icon = _image != nullptr ? _image->SetImage(passive.iconAddress) : UiTask::Done();
    // Laid out anew a frame later, once the texts are in.
    if (_layoutGroup != nullptr)
    {
        _layoutGroup->SetEnabled(false);
        // If the routine cannot start, nothing would switch the group back on a frame later, so it
        // is enabled again right away.
        if (!StartRoutine(Relayout()))
            _layoutGroup->SetEnabled(true);
    }
    return icon;
}

Engine::Routine RewardHeroSkillInfo::Relayout()
{
    co_await Engine::SkipFrame();
    if (_layoutGroup != nullptr)
        _layoutGroup->SetEnabled(true);
}

void RewardHeroSkillInfo::Load(const LayoutFields& f)
{
    _title = f.Ref<Engine::Text>("_title");
    _description = f.Ref<Engine::Text>("_description");
    _image = f.Ref<AsyncImage>("_image");
    _layoutGroup = f.Ref<Engine::LayoutGroup>("_layoutGroup");
}

UiTask HeroRewardContent::Init(const Data::Hero& heroData)
{
    const std::optional<UiRewardHero> hero = _items != nullptr ? _items->HeroOf(heroData) : std::nullopt;
    if (_heroName != nullptr)
        _heroName->SetText(heroData.name.value_or(""));
    std::vector<UiTask> loads;
    // Name and picture come from the document, so they are set before the hero entry is checked. A
    // hero the user lacks still shows both, and the returned task covers the picture load.
    if (_heroImage != nullptr)
        loads.push_back(_heroImage->SetImage(AddressOf(heroData.FullHeightImage())));
    if (!hero)
    {
        Engine::Debug::LogError("A hero reward names a hero the user does not have: '" +
                                heroData.id.value_or("") + "'.");
        return UiTask::AllSettled(loads);
    }
    if (_rarityText != nullptr)
        _rarityText->SetText(RarityName(hero->rarity));
    if (_rarityBg != nullptr)
    {
        switch (hero->rarity)
        {
            case Rarity::Common:
                _rarityBg->SetColor(_commonColor);
                break;
            case Rarity::Rare:
                _rarityBg->SetColor(_rareColor);
                break;
            case Rarity::Epic:
                _rarityBg->SetColor(_epicColor);
                break;
            case Rarity::Legendary:
                _rarityBg->SetColor(_legendaryColor);
                break;
            // Chromatic swaps the sprite, whereas the other rarities tint the background with a
            // colour.
            case Rarity::Chromatic:
                _rarityBg->SetSprite(_chromaticBgSprite);
                break;
        }
    }
    // Stops at the shorter list: with three slots and two passives the third slot is not touched.
    // Each slot adds its icon load to the task returned below.
    for (std::size_t i = 0; i < _skills.size() && i < hero->passives.size(); ++i)
        if (_skills[i] != nullptr)
            loads.push_back(_skills[i]->Init(hero->passives[i]));
    return UiTask::AllSettled(loads);
}

void HeroRewardContent::Show()
{
    Engine::Sequence sequence = Engine::Tweens::Of(world()).CreateSequence();
    if (_imageTransform != nullptr)
        sequence.Join(Engine::Tweens::Scale(_imageTransform->transform(), 1.0f, 0.5f)
                          .From(Engine::Vector3(0.3f, 0.3f, 0.3f))
                          .SetEase(Engine::Ease::OutBack));
    // The block drops from 300 to a fixed 0, not to its position in the layout, so its resting
    // place has to be at 0.
    if (_infoBlock != nullptr)
        sequence.Join(Engine::UiTweens::AnchorPosY(*_infoBlock, 0.0f, 0.5f)
                          .From(300.0f)
                          .SetEase(Engine::Ease::OutBack));
    // Start times within the sequence. Each entry runs for 0.3 seconds, so the skills arrive
    // during 0.3 to 0.6, 0.5 to 0.8 and 0.7 to 1.0, each overlapping the one before.
    const float starts[] = {0.3f, 0.5f, 0.7f};
    // The limit of 3 is the length of starts; a fourth skill would need a start time of its own.
    for (std::size_t i = 0; i < _skillTransforms.size() && i < 3; ++i)
    {
        // The target is the x the rect has now, read before the tween moves it to 1200, so each
        // skill slides back to its place in the layout.
        if (Engine::RectTransform* rect = _skillTransforms[i])
            sequence.Insert(starts[i], Engine::UiTweens::AnchorPosX(*rect, rect->anchoredPosition().x, 0.3f)
                                           .From(1200.0f)
                                           .SetEase(Engine::Ease::OutSine));
        if (i < _skillCanvases.size() && _skillCanvases[i] != nullptr)
            sequence.Insert(starts[i], Engine::UiTweens::Fade(*_skillCanvases[i], 1.0f, 0.3f).From(0.0f));
    }
    sequence.SetLink(gameObject());
}

void HeroRewardContent::Load(const LayoutFields& f)
{
    _heroName = f.Ref<Engine::Text>("_heroName");
    _rarityText = f.Ref<Engine::Text>("_rarityText");
    _heroImage = f.Ref<AsyncImage>("_heroImage");
    _imageTransform = RectOf(f, "_imageTransform");
    // The three lists run in parallel: index i means the same skill in each, and Show pairs
    // transform and canvas by it. Entries may be null but keep their place, so the indices still
    // match.
    _skills = {f.Ref<RewardHeroSkillInfo>("_skill1"), f.Ref<RewardHeroSkillInfo>("_skill2"),
               f.Ref<RewardHeroSkillInfo>("_skill3")};
    _skillTransforms = {RectOf(f, "_skill1Transform"), RectOf(f, "_skill2Transform"),
                        RectOf(f, "_skill3Transform")};
    _skillCanvases = {f.Ref<Engine::CanvasGroup>("_skill1TCanvas"),
                      f.Ref<Engine::CanvasGroup>("_skill2TCanvas"),
                      f.Ref<Engine::CanvasGroup>("_skill3TCanvas")};
    _rarityBg = f.Ref<Engine::Image>("_rarityBg");
    _chromaticBgSprite = f.Sprite("_chromaticBgSprite");
    _commonColor = f.ColorOf("_commonColor", _commonColor);
    _rareColor = f.ColorOf("_rareColor", _rareColor);
    _epicColor = f.ColorOf("_epicColor", _epicColor);
    _legendaryColor = f.ColorOf("_legendaryColor", _legendaryColor);
    _infoBlock = RectOf(f, "_infoBlock");
}

void CurrencyRewardContent::Init(Data::CurrencyType currency, int quantity)
{
    if (_quantity != nullptr)
        _quantity->SetText(std::to_string(quantity));
    // The quantity is already written at this point, so it shows even without an icon.
    if (_icon == nullptr)
        return;
    switch (currency)
    {
        case Data::CurrencyType::Soft:
            _icon->SetSprite(_softCurrencyIcon);
            break;
        case Data::CurrencyType::Hard:
            _icon->SetSprite(_hardCurrencyIcon);
            break;
        case Data::CurrencyType::Energy:
            _icon->SetSprite(_energyIcon);
            break;
        // Common cards also end up here: they have a content of their own, CardsRewardContent. The
        // icon keeps its earlier sprite.
        default:
            Engine::Debug::LogError("A currency reward cannot show the currency type " +
                                    std::to_string(static_cast<int>(currency)) + ".");
            break;
    }
}

void CurrencyRewardContent::Show()
{
    if (_iconParent != nullptr)
        Engine::Tweens::Scale(_iconParent->transform(), 1.0f, 0.3f)
            .From(Engine::Vector3(0.2f, 0.2f, 0.2f))
            .SetEase(Engine::Ease::OutBack);
    Engine::Sequence sequence = Engine::Tweens::Of(world()).CreateSequence();
    // The icon grows on its own from 0 to 0.3 seconds. The gap lets the quantity follow slightly
    // later, from 0.1 to 0.4.
    sequence.AppendInterval(0.1f);
    if (_quantityParent != nullptr)
        sequence.Append(Engine::Tweens::Scale(_quantityParent->transform(), 1.0f, 0.3f)
                            .From(Engine::Vector3(0.2f, 0.2f, 0.2f))
                            .SetEase(Engine::Ease::OutBack));
    if (_quantity != nullptr)
        sequence.Join(Engine::UiTweens::Fade(*_quantity, 1.0f, 0.3f).From(0.0f));
    sequence.SetLink(gameObject());
}

void CurrencyRewardContent::Load(const LayoutFields& f)
{
    _quantity = f.Ref<Engine::Text>("_quantity");
    _icon = f.Ref<Engine::Image>("_icon");
    _softCurrencyIcon = f.Sprite("_softCurrencyIcon");
    _hardCurrencyIcon = f.Sprite("_hardCurrencyIcon");
    _energyIcon = f.Sprite("_energyIcon");
    _iconParent = RectOf(f, "_iconParent");
    _quantityParent = RectOf(f, "_quantityParent");
}

UiTask CardsRewardContent::Init(int quantity)
{
    // Cards given without a hero have no hero to show on the bar, so it is hidden.
    if (_cardsBar != nullptr)
        _cardsBar->gameObject().SetActive(false);
    const Data::Item* item = _items != nullptr ? _items->CommonCardsItem() : nullptr;
    if (_rewardCard == nullptr || item == nullptr)
        return UiTask::Done();
    // Passed as a currency, so the reward card looks the item up among the currencies and hides
    // its title instead of searching for a hero.
    return _rewardCard->Init(API::ItemInfoDto(item->id.value_or(""), Data::ItemType::Currency, quantity));
}

UiTask CardsRewardContent::Init(const Data::Hero& heroData, int quantity)
{
    UiTask card = UiTask::Done();
    // Passed as a card of this hero, so the reward card shows the hero's portrait and name.
    // Without a card item the reward card is left alone and the task stays complete.
    if (_rewardCard != nullptr && heroData.cardItem != nullptr)
        card = _rewardCard->Init(
            API::ItemInfoDto(heroData.cardItem->id.value_or(""), Data::ItemType::Card, quantity));
    // The bar needs the hero object itself, which the entry may lack; it is then not set.
    if (_cardsBar != nullptr && _items != nullptr)
        if (const std::optional<UiRewardHero> hero = _items->HeroOf(heroData); hero && hero->hero)
            _cardsBar->SetHero(hero->hero);
    return card;
}

void CardsRewardContent::Show()
{
    if (_rewardCard != nullptr)
        Engine::Tweens::Scale(_rewardCard->transform(), 1.0f, 0.3f)
            .From(Engine::Vector3(0.2f, 0.2f, 0.2f))
            .SetEase(Engine::Ease::OutBack);
    Engine::Sequence sequence = Engine::Tweens::Of(world()).CreateSequence();
    // The card grows from 0 to 0.3 seconds and the bar starts at 0.2, so the two movements overlap
    // by 0.1.
    sequence.AppendInterval(0.2f);
    if (_cardsBarTransform != nullptr)
    {
        // Read before the tween is made, because From moves the bar away: a bar resting at 40
        // starts at -110 and rises to 40.
        const float y = _cardsBarTransform->anchoredPosition().y;
        sequence.Append(Engine::UiTweens::AnchorPosY(*_cardsBarTransform, y, 0.3f)
                            .From(y - 150.0f)
                            .SetEase(Engine::Ease::OutSine));
    }
    if (_cardsBarCanvas != nullptr)
        sequence.Join(Engine::UiTweens::Fade(*_cardsBarCanvas, 1.0f, 0.3f).From(0.0f));
    sequence.SetLink(gameObject());
}

void CardsRewardContent::Load(const LayoutFields& f)
{
    _rewardCard = f.Ref<RewardCard>("_rewardCard");
    _cardsBar = f.Ref<HeroCardsBar>("_cardsBar");
    _cardsBarTransform = RectOf(f, "_cardsBarTransform");
    _cardsBarCanvas = f.Ref<Engine::CanvasGroup>("_cardsBarCanvas");
}

UiTask BoxRewardContent::Init(const Data::Box& box)
{
    if (_icon == nullptr)
        return UiTask::Done();
    // Enabled before the picture is set, so an icon that the layout keeps switched off becomes
    // visible.
    _icon->SetEnabled(true);
    return _icon->SetImage(AddressOf(box.Icon()));
}

void BoxRewardContent::Load(const LayoutFields& f)
{
    _icon = f.Ref<AsyncImage>("_icon");
}

UiTask SummaryRewardContent::Init(const std::vector<API::ItemInfoDto>& items)
{
    UiTask done;
    // The items are copied into shared storage because the chain of cards can go on after this
    // call returns, when the caller's vector may be gone. The size is chosen once for the whole
    // list: exactly MaxBigCards items still get big cards, one more makes them all small.
    MakeCard(std::make_shared<std::vector<API::ItemInfoDto>>(items), 0,
             static_cast<int>(items.size()) > MaxBigCards, done);
    // MakeCard received a copy of this task and completes that copy, so the code relies on copies
    // of a UiTask sharing one state.
    return done;
}

void SummaryRewardContent::MakeCard(std::shared_ptr<std::vector<API::ItemInfoDto>> items, std::size_t index,
                                    bool small, UiTask done)
{
    // The end of the chain: with two items the calls come with index 0, 1 and 2, and the last
    // completes the task. An empty list completes at once, as does an absent factory or template.
    if (index >= items->size() || _rewardCardFactory == nullptr || _cardTemplate == nullptr)
    {
        done.Complete();
        return;
    }
    RewardCard* card =
        _rewardCardFactory->Create(*_cardTemplate, small ? _smallCardsParent : _bigCardsParent);
    const float scale = small ? SmallCardScale : 1.0f;
    card->transform().SetLocalScale(Engine::Vector3(scale, scale, scale));
    // The next step may run after this content is destroyed, so the callback checks this reference
    // before it touches any member.
    const Engine::Ref<Engine::Component> self(this);
    auto next = [this, self, items, index, small, done]() mutable
    {
        // The task is completed even when the content is gone; otherwise whoever waits for the
        // summary would wait forever.
        if (self.Get() == nullptr)
        {
            done.Complete();
            return;
        }
        MakeCard(items, index + 1, small, done);
    };
    // The next card is made only when this one has finished, which keeps them in the order of the
    // items. Failure leads to the same step as success, so one broken picture does not cost the
    // remaining cards.
    card->Init((*items)[index])
        .AsObservable()
        .Subscribe([next](const Engine::Unit&) mutable { next(); },
                   [next](std::exception_ptr) mutable { next(); });
}

void SummaryRewardContent::Show()
{
    if (_wrapper == nullptr)
        return;
    const float y = _wrapper->anchoredPosition().y;
    Engine::Sequence sequence = Engine::Tweens::Of(world()).CreateSequence();
    sequence.Append(Engine::UiTweens::AnchorPosY(*_wrapper, y, 1.0f).From(y - 300.0f));
    sequence.Join(
        Engine::Tweens::Scale(_wrapper->transform(), 1.0f, 1.0f).From(Engine::Vector3(0.5f, 0.5f, 0.5f)));
    // The ease is set on the sequence as a whole, so the rise and the growth share one curve
    // instead of each having its own.
    sequence.SetEase(Engine::Ease::OutBack).SetLink(gameObject());
}

void SummaryRewardContent::Load(const LayoutFields& f)
{
    // Either parent may be absent in the layout; MakeCard uses only the one that matches the
    // chosen card size.
    Engine::GameObject* small = f.Object("_smallCardsParent");
    Engine::GameObject* big = f.Object("_bigCardsParent");
    _smallCardsParent = small != nullptr ? &small->transform() : nullptr;
    _bigCardsParent = big != nullptr ? &big->transform() : nullptr;
    _cardTemplate = f.Template("_cardTemplate");
    _wrapper = RectOf(f, "_wrapper");
}

}  // namespace Ostrik::UI

// Injected wherever their vtables are emitted.
template class Engine::Injectable<Ostrik::UI::HeroRewardContent>;
template class Engine::Injectable<Ostrik::UI::CardsRewardContent>;
template class Engine::Injectable<Ostrik::UI::SummaryRewardContent>;
