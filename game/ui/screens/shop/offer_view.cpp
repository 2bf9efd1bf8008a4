/*
 * Fills a shop card from an Offer and keeps it in step with that offer while it is shown.
 * OfferView::Init sets the common parts, then picks one content component by the offer's category
 * and passes itself along, so that the content can write to the card's name, background and header
 * through its getters. The card listens to its offer for removal and for the new marker, and both
 * links must be cut when the offer changes or the card is destroyed. A click leads to the
 * confirmation modal, not straight to a purchase.
 */
#include "game/ui/screens/shop/offer_view.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_format.h"
#include "game/core/meta/game_data_helper.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/shop_item.h"
#include "game/core/meta/shop_service.h"
#include "game/core/platform/analytics.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/screens/shop/offer_info.h"
#include "game/ui/screens/shop/price_block.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik
{

namespace UI
{

// Uses only the first item of the offer, which must resolve to a hero. If any link in that chain
// is missing, it returns early and leaves the card's name, background and portrait as they were.
void HeroOfferContent::Init(const Offer& offer, OfferView& baseView)
{
    const auto& items = offer.Data().Items();
    if (_gameDataHelper == nullptr || items.Count() == 0 || items[0] == nullptr ||
        items[0]->Item() == nullptr)
        return;
    const Data::Hero* heroData = _gameDataHelper->HeroDataFromItemId(items[0]->Item()->id.value_or(""));
    if (heroData == nullptr)
        return;
    // The rarity comes from the Hero object, while the name and picture below come from the hero's
    // data. Without a Hero the colours stay untouched, but the name and portrait are still set.
    if (const std::shared_ptr<Hero> hero = _gameDataHelper->HeroFromHeroData(heroData))
    {
        // Common is the starting choice, so a rarity that matches no case also gets the common
        // look.
        Engine::SpritePtr background = _commonBgSprite;
        Engine::Color header = _commonHeaderColor;
        switch (hero->Rarity().Value())
        {
            case Rarity::Common:
                break;
            case Rarity::Rare:
                background = _rareBgSprite;
                header = _rareHeaderColor;
                break;
            case Rarity::Epic:
                background = _epicBgSprite;
                header = _epicHeaderColor;
                break;
            case Rarity::Legendary:
                background = _legendaryBgSprite;
                header = _legendaryHeaderColor;
                break;
            case Rarity::Chromatic:
                background = _chromaticBgSprite;
                header = _chromaticHeaderColor;
                break;
        }
        if (baseView.Bg() != nullptr)
            baseView.Bg()->SetSprite(background);
        if (baseView.HeaderBg() != nullptr)
            baseView.HeaderBg()->SetColor(header);
    }
    if (baseView.Name() != nullptr)
        baseView.Name()->SetText(heroData->Name().value_or(""));
    const Data::Portrait* picture = heroData->FullHeightImage();
    // The portrait is activated only when there is an address to load, so a hero without a picture
    // does not switch on an empty image.
    if (_portrait != nullptr && picture != nullptr && picture->address)
    {
        _portrait->gameObject().SetActive(true);
        (void)_portrait->SetImage(*picture->address);
    }
}

void HeroOfferContent::Load(const LayoutFields& f)
{
    // The strings are lookup keys into the layout and must match its field names, not just the
    // members here.
    _portrait = f.Ref<AsyncImage>("_portrait");
    _commonBgSprite = f.Sprite("_commonBgSprite");
    _rareBgSprite = f.Sprite("_rareBgSprite");
    _epicBgSprite = f.Sprite("_epicBgSprite");
    _legendaryBgSprite = f.Sprite("_legendaryBgSprite");
    _chromaticBgSprite = f.Sprite("_chromaticBgSprite");
    _commonHeaderColor = f.ColorOf("_commonHeaderColor", _commonHeaderColor);
    _rareHeaderColor = f.ColorOf("_rareHeaderColor", _rareHeaderColor);
    _epicHeaderColor = f.ColorOf("_epicHeaderColor", _epicHeaderColor);
    _legendaryHeaderColor = f.ColorOf("_legendaryHeaderColor", _legendaryHeaderColor);
    _chromaticHeaderColor = f.ColorOf("_chromaticHeaderColor", _chromaticHeaderColor);
}

// Fills the slots in item order and stops at the first item it cannot show. Items before that one
// stay visible; those after it are not looked at.
void LevelUpOfferContent::Init(const Offer& offer, OfferView& baseView)
{
    if (baseView.Name() != nullptr)
        baseView.Name()->SetText("4X VALUE");
    const auto& items = offer.Data().Items();
    // A slot needs both a picture and a text at the same index, so the shorter list sets the
    // limit: 4 images and 3 texts make 3 slots, and a fourth item is reported instead of indexing
    // past the texts.
    const std::size_t slots = std::min(_itemImages.size(), _itemTexts.size());
    for (std::size_t i = 0; i < static_cast<std::size_t>(items.Count()); ++i)
    {
        if (i >= slots)
        {
            // The card has no room for them: what fits is shown, the rest is told, not dropped silently.
            Engine::Debug::LogError(Engine::TextFormat::Format(
                "The offer '{0}' has {1} items and its card {2} slots", offer.Data().id.value_or(""),
                items.Count(), static_cast<int>(slots)));
            return;
        }
        const Data::ItemWithQuantity* entry = items[i].get();
        const Data::Item* item = entry != nullptr ? entry->Item() : nullptr;
        AsyncImage* image = _itemImages[i];
        Engine::Text* text = _itemTexts[i];
        // A missing entry or item is treated as type None, which falls to the default case and
        // ends the fill with an error. In the cases above it, item and entry are therefore known
        // to be non-null.
        switch (item != nullptr ? item->type : Data::ItemType::None)
        {
            case Data::ItemType::Currency:
            {
                const Data::Currency* currency =
                    _gameDataHelper != nullptr ? _gameDataHelper->CurrencyFromItemId(item->id.value_or(""))
                                               : nullptr;
                // A currency that cannot be found counts as not hard and gets the soft icon; its
                // amount is still shown.
                const bool hard = currency != nullptr && currency->currencyType == Data::CurrencyType::Hard;
                if (image != nullptr)
                    image->SetImage(hard ? _hardCurrencyIcon : _softCurrencyIcon);
                if (text != nullptr)
                    text->SetText(std::to_string(entry->quantity));
                break;
            }
            case Data::ItemType::Box:
            {
                const Data::Box* box = _gameDataHelper != nullptr
                                           ? _gameDataHelper->BoxFromItemId(item->id.value_or(""))
                                           : nullptr;
                // Returning here skips the activation at the end of the loop, so this call does
                // not switch on a slot for an unknown box.
                if (box == nullptr)
                {
                    Engine::Debug::LogError("No box for the offer item '" + item->id.value_or("") + "'");
                    return;
                }
                if (text != nullptr)
                    text->SetText(box->Title().value_or(""));
                // The title and the picture are independent: a box without an icon address still
                // shows its title.
                if (const Data::Icon* icon = box->Icon();
                    image != nullptr && icon != nullptr && icon->address)
                    (void)image->SetImage(*icon->address);
                break;
            }
            default:
                Engine::Debug::LogError("Unsupported item for an offer");
                return;
        }
        // Reached only after the item's case has succeeded, which is why the slot is switched on
        // here and not before the switch.
        if (image != nullptr)
            image->gameObject().SetActive(true);
    }
}

void LevelUpOfferContent::Load(const LayoutFields& f)
{
    _itemImages = f.Refs<AsyncImage>("_itemImages");
    _itemTexts = f.Refs<Engine::Text>("_itemTexts");
    _softCurrencyIcon = f.Sprite("_softCurrencyIcon");
    _hardCurrencyIcon = f.Sprite("_hardCurrencyIcon");
}

}  // namespace UI

// Builds a short-lived TemplateFactory from the stored container for each card, so the container
// must outlive this factory.
OfferView* OfferView::Factory::Create(const Engine::Template& objectTemplate, Engine::Transform& parent)
{
    return Engine::TemplateFactory<OfferView>(_container).Create(objectTemplate, &parent);
}

// Keeps plain pointers and owns none of the services. The code below checks each one before use,
// so a card without them still displays its offer.
void OfferView::Construct(UI::IUiSound& audioService, ShopService& shopService,
                          UI::ModalsService& modalsService)
{
    _audioService = &audioService;
    _shopService = &shopService;
    _modalsService = &modalsService;
}

// Can be called again to show another offer on the same card. Passing null detaches the old offer
// and binds nothing new, after which OnClick does nothing.
void OfferView::Init(std::shared_ptr<Offer> offer)
{
    // Must run before _offer is replaced, because the connection belongs to the old offer. Left in
    // place, the old offer's removal would destroy a card that already shows a different one.
    if (_offer && _removed != 0)
        _offer->OnRemoved.Remove(_removed);
    _subscriptions.Clear();
    _offer = std::move(offer);
    if (!_offer)
        return;
    Analytics::OfferShown(_offer->Product().productId.value_or(""));
    // The callback captures this, so the connection is kept in _removed for Init and OnDestroy to
    // undo.
    _removed = _offer->OnRemoved.Add([this] { Engine::Destroy(&gameObject()); });

    // Both contents are hidden first, so a reused card never keeps the previous category's content
    // beside the new one. The list is typed by the common base class because the two are unrelated
    // types.
    for (Engine::Component* content :
         std::initializer_list<Engine::Component*>{_heroOfferContent, _levelUpOfferContent})
        if (content != nullptr)
            content->gameObject().SetActive(false);
    if (_priceBlock != nullptr)
        _priceBlock->Init(*_offer);
    const Data::Offer& data = _offer->Data();
    if (_titile != nullptr)
        _titile->SetText(data.Title().value_or(""));
    if (_offerInfo != nullptr)
    {
        _offerInfo->Init(_offer->TimeLeft());
        OfferInfo* info = _offerInfo;
        // Follows later changes of the flag as well, until _subscriptions is cleared by the next
        // Init or disposed of with the card.
        _offer->IsNew().Subscribe([info](bool isNew) { info->SetLabelEnabled(isNew); }).AddTo(_subscriptions);
    }
    // Zero means no discount: the block is hidden and its text is left alone. A value of 30 shows
    // as "30%".
    const int fakeSale = _offer->Product().fakeSale;
    if (_discountBlock != nullptr)
        _discountBlock->SetActive(fakeSale != 0);
    if (_discountText != nullptr && fakeSale != 0)
        _discountText->SetText(Engine::TextFormat::Format("{0}%", fakeSale));

    // The card's own colours are set before the content's Init, so whatever the content writes
    // through the getters comes last. Other categories show only the common parts, with both
    // contents still hidden.
    switch (data.OfferCategory())
    {
        case Data::OfferCategory::LevelUp:
            if (_nameBg != nullptr)
                _nameBg->SetColor(_levelUpOfferNameColor);
            // Replaced only when the layout supplied a sprite; otherwise the image keeps the one
            // it has.
            if (_bg != nullptr && _levelUpBgSprite)
                _bg->SetSprite(_levelUpBgSprite);
            if (_headerBg != nullptr)
                _headerBg->SetColor(_levelUpHeaderColor);
            if (_levelUpOfferContent != nullptr)
            {
                _levelUpOfferContent->gameObject().SetActive(true);
                _levelUpOfferContent->Init(*_offer, *this);
            }
            break;
        case Data::OfferCategory::PaidCharacter:
            if (_nameBg != nullptr)
                _nameBg->SetColor(_heroOfferNameColor);
            // The background and header are not set in this case, since they depend on the hero's
            // rarity and are chosen inside the content's Init.
            if (_heroOfferContent != nullptr)
            {
                _heroOfferContent->gameObject().SetActive(true);
                _heroOfferContent->Init(*_offer, *this);
            }
            break;
        default:
            break;
    }
}

void OfferView::OnClick()
{
    if (!_offer)
        return;
    if (_audioService != nullptr)
        _audioService->Play(SoundId::Menu_shopitem);
    // Without a shop service the click is still reported, with no origin given.
    Analytics::ShopItemClick(_offer->Product().productId.value_or(""),
                             _shopService != nullptr ? _shopService->OpenFrom() : std::nullopt);
    if (_modalsService != nullptr)
        _modalsService->ShowOfferConfirmationModal(_offer);
}

// The offer is shared and may outlive the card, so its removal callback has to go first, or it
// would later run on a destroyed object. Zeroing _removed marks the connection as gone.
void OfferView::OnDestroy()
{
    if (_offer && _removed != 0)
        _offer->OnRemoved.Remove(_removed);
    _removed = 0;
    _subscriptions.Dispose();
}

// Three keys, "Name", "Bg" and "HeaderBg", have no leading underscore although their members do;
// the key must follow the layout's spelling.
void OfferView::Load(const UI::LayoutFields& f)
{
    _name = f.Ref<Engine::Text>("Name");
    _bg = f.Ref<Engine::Image>("Bg");
    _headerBg = f.Ref<Engine::Image>("HeaderBg");
    _offerInfo = f.Ref<OfferInfo>("_offerInfo");
    _discountBlock = f.Object("_discountBlock");
    _discountText = f.Ref<Engine::Text>("_discountText");
    _titile = f.Ref<Engine::Text>("_titile");
    _nameBg = f.Ref<Engine::Image>("_nameBg");
    _priceBlock = f.Ref<PriceBlock>("_priceBlock");
    _heroOfferContent = f.Ref<UI::HeroOfferContent>("_heroOfferContent");
    _levelUpOfferContent = f.Ref<UI::LevelUpOfferContent>("_levelUpOfferContent");
    _levelUpBgSprite = f.Sprite("_levelUpBgSprite");
    _levelUpHeaderColor = f.ColorOf("_levelUpHeaderColor", _levelUpHeaderColor);
    _levelUpOfferNameColor = f.ColorOf("_levelUpOfferNameColor", _levelUpOfferNameColor);
    _heroOfferNameColor = f.ColorOf("_heroOfferNameColor", _heroOfferNameColor);
}

}  // namespace Ostrik

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::OfferView>;
template class Engine::Injectable<Ostrik::UI::HeroOfferContent>;
template class Engine::Injectable<Ostrik::UI::LevelUpOfferContent>;
