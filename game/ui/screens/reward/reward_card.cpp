/*
 * Fills one reward card from an item record. Init branches on the item's type and looks its
 * document up through _items: a character brings a name, portrait and rarity background, a
 * currency picks among the sprites Load has read, and a hero's card joins the hero's portrait and
 * name with the small card icon. Construct and Load have to run before Init. Widgets are checked
 * for null before use, so a template may leave some of them out.
 */
#include "game/ui/screens/reward/reward_card.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "game/data/registry/game_data.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/screens/reward/reward_items.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

UiTask RewardCard::ShowPicture(const std::string& address)
{
    // Without a picture widget the task is already complete, so a caller waiting on the card is
    // not held up.
    if (_icon == nullptr)
        return UiTask::Done();
    return _icon->SetImage(address);
}

void RewardCard::ShowPicture(const Engine::SpritePtr& sprite)
{
    if (_icon != nullptr)
        _icon->SetImage(sprite);
}

void RewardCard::SetQuantity(int quantity)
{
    // A quantity of 5 reads "+5" while _addPlusToCount is set and "5" otherwise.
    if (_quantityText != nullptr)
        _quantityText->SetText((_addPlusToCount ? "+" : "") + std::to_string(quantity));
}

UiTask RewardCard::Init(const API::ItemInfoDto& itemInfo)
{
    const std::string id = itemInfo.itemId.value_or("");
    // Returns a completed task so that the branches can log and leave in one statement. It
    // captures id and itemInfo by reference, so it must not be kept beyond this call.
    const auto missing = [&]
    {
        Engine::Debug::LogError("A reward card has no document for item '" + id + "' of type " +
                                std::to_string(static_cast<int>(itemInfo.type)) + ".");
        return UiTask::Done();
    };
    if (_items == nullptr)
        return UiTask::Done();
    switch (itemInfo.type)
    {
        case Data::ItemType::Character:
        {
            const Data::Hero* heroData = _items->HeroDataFromItemId(id);
            if (heroData == nullptr)
                return missing();
            // When there is no hero entry for the document, the name comes from the document
            // itself and the background stays as it is, since the rarity is known only from the
            // entry.
            const std::optional<UiRewardHero> hero = _items->HeroOf(*heroData);
            if (_title != nullptr)
                _title->SetText(hero ? hero->name : heroData->name.value_or(""));
            // Loading starts here, but the task is returned last, so the texts are set without
            // waiting for the portrait.
            UiTask picture = ShowPicture(AddressOf(heroData->Portrait()));
            if (hero)
                SetBg(hero->rarity);
            // A character has no count to show, so the quantity text carries a label instead and
            // the layout element of the quantity icon is switched off.
            if (_quantityText != nullptr)
                _quantityText->SetText("NEW BATTLER");
            if (_quantityIconLayoutEl != nullptr)
                _quantityIconLayoutEl->SetEnabled(false);
            return picture;
        }
        case Data::ItemType::Currency:
        {
            const Data::Currency* currency = _items->CurrencyFromItemId(id);
            if (currency == nullptr)
                return missing();
            // Sets the small sprite beside the quantity and the big one as the picture. Both were
            // read by Load, so there is nothing to wait for and this branch returns a completed
            // task.
            const auto show = [this](const Engine::SpritePtr& small, const Engine::SpritePtr& big)
            {
                if (_quantityIcon != nullptr)
                    _quantityIcon->SetSprite(small);
                ShowPicture(big);
            };
            switch (currency->currencyType)
            {
                case Data::CurrencyType::Soft:
                    show(_softCurrencyIconSmall, _softCurrencyIcon);
                    break;
                case Data::CurrencyType::Hard:
                    show(_hardCurrencyIconSmall, _hardCurrencyIcon);
                    break;
                case Data::CurrencyType::Energy:
                    show(_energyIconSmall, _energyPackIcon);
                    break;
                case Data::CurrencyType::CommonCards:
                    show(_commonCardIconSmall, _commonCardIcon);
                    break;
                default:
                    // Real money is never granted as an item; the card keeps the pictures it has.
                    Engine::Debug::LogError("A reward card cannot show the currency of item '" + id + "'.");
                    break;
            }
            // Reached from the default case as well: a currency without pictures still gets its
            // quantity, and its title is hidden.
            SetQuantity(itemInfo.quantity);
            if (_titleWrapper != nullptr)
                _titleWrapper->SetActive(false);
            return UiTask::Done();
        }
        case Data::ItemType::Card:
        {
            // The id here names the card item, not the hero, hence a different lookup from the one
            // for characters.
            const Data::Hero* heroData = _items->HeroDataFromCardItemId(id);
            if (heroData == nullptr)
                return missing();
            const std::optional<UiRewardHero> hero = _items->HeroOf(*heroData);
            UiTask picture = ShowPicture(AddressOf(heroData->Portrait()));
            if (_title != nullptr)
                _title->SetText(hero ? hero->name : heroData->name.value_or(""));
            if (_quantityIcon != nullptr)
                _quantityIcon->SetSprite(_commonCardIconSmall);
            SetQuantity(itemInfo.quantity);
            return picture;
        }
        // Other item types leave the card untouched and complete at once, without a log entry.
        default:
            return UiTask::Done();
    }
}

void RewardCard::SetBg(Rarity rarity)
{
    if (_bg == nullptr)
        return;
    // There is no default case, so a rarity added to the enum keeps the previous background until
    // it gets a case and a sprite here.
    switch (rarity)
    {
        case Rarity::Common:
            _bg->SetSprite(_commonBg);
            break;
        case Rarity::Rare:
            _bg->SetSprite(_rareBg);
            break;
        case Rarity::Epic:
            _bg->SetSprite(_epicBg);
            break;
        case Rarity::Legendary:
            _bg->SetSprite(_legendaryBg);
            break;
        case Rarity::Chromatic:
            _bg->SetSprite(_chromaticBg);
            break;
    }
}

void RewardCard::Load(const LayoutFields& f)
{
    _title = f.Ref<Engine::Text>("_title");
    _titleWrapper = f.Object("_titleWrapper");
    _icon = f.Ref<AsyncImage>("_icon");
    _quantityText = f.Ref<Engine::Text>("_quantityText");
    _quantityIcon = f.Ref<Engine::Image>("_quantityIcon");
    _quantityIconLayoutEl = f.Ref<Engine::LayoutElement>("_quantityIconLayoutEl");
    _bg = f.Ref<Engine::Image>("_bg");
    _commonCardIcon = f.Sprite("_commonCardIcon");
    _commonCardIconSmall = f.Sprite("_commonCardIconSmall");
    _softCurrencyIcon = f.Sprite("_softCurrencyIcon");
    _softCurrencyIconSmall = f.Sprite("_softCurrencyIconSmall");
    _hardCurrencyIcon = f.Sprite("_hardCurrencyIcon");
    _hardCurrencyIconSmall = f.Sprite("_hardCurrencyIconSmall");
    _energyIconSmall = f.Sprite("_energyIconSmall");
    _energyPackIcon = f.Sprite("_energyPackIcon");
    _commonBg = f.Sprite("_commonBg");
    _rareBg = f.Sprite("_rareBg");
    _epicBg = f.Sprite("_epicBg");
    _legendaryBg = f.Sprite("_legendaryBg");
    _chromaticBg = f.Sprite("_chromaticBg");
    // The present value is passed as the fallback; SetAddPlusToCount can still change it
    // afterwards, and the next SetQuantity uses it.
    _addPlusToCount = f.Bool("_addPlusToCount", _addPlusToCount);
}

}  // namespace Ostrik::UI

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::UI::RewardCard>;
