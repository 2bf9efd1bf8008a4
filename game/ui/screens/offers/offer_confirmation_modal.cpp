/*
 * Fills the modal that asks the player to confirm an offer and starts the purchase. ModalsService
 * finds the modal and passes it the offer; the modal hides both content blocks and picks one by
 * the offer's category. The block fills its own widgets and reports with a bool whether the offer
 * could be shown, and the purchase handler is attached only on true. Buying passes the offer to
 * the shop service and closes the modal at once. Skill icons load asynchronously, so the hero
 * block keeps their subscriptions and addresses until it is destroyed.
 */
#include "game/ui/screens/offers/offer_confirmation_modal.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_format.h"
#include "game/core/meta/game_data_helper.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/hero_passive.h"
#include "game/core/meta/shop_item.h"
#include "game/core/meta/shop_service.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/asset_loader.h"
#include "game/data/registry/game_data.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/screens/hero_upgrade/upgrade_hero_screen.h"
#include "game/ui/screens/reward/reward_card.h"
#include "game/ui/screens/shop/offer_info.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI::OfferConfirmation
{

namespace
{

// "{0}%" of the product's sale when it has one; the block is hidden without.
void ShowDiscount(const Offer& offer, Engine::GameObject* block, Engine::Text* text)
{
    const int fakeSale = offer.Product().fakeSale;
    // Hiding the block is what removes a sale of 0 from view; the text is written either way, so
    // 25 gives "25%" and 0 gives "0%".
    if (block != nullptr)
        block->SetActive(fakeSale != 0);
    if (text != nullptr)
        text->SetText(Engine::TextFormat::Format("{0}%", fakeSale));
}

// Whether slot `index` of a template's array exists; a missing one is the template's fault.
template <class T>
bool HasSlot(const std::vector<T*>& slots, std::size_t index, const char* what, const std::string& offer)
{
    // A slot beyond the array and a null slot count the same. Callers index the array only after a
    // true result, so a template with too few slots loses some widgets but the rest is still
    // filled.
    if (index < slots.size() && slots[index] != nullptr)
        return true;
    Engine::Debug::LogWarning(
        Engine::TextFormat::Format("offer {0}: no {1} slot {2} on the template", offer, what, index));
    return false;
}

std::string OfferId(const Offer& offer)
{
    return offer.Data().id.value_or("");
}

}  // namespace

// --- HeroOfferContent ---

void HeroOfferContent::Construct(UserService& userService, IUiGameData& gameDataService)
{
    _userService = &userService;
    _gameDataService = &gameDataService;
}

bool HeroOfferContent::Init(const Offer& offer)
{
    // The shared pointer is held for the whole method, which keeps the game data alive while raw
    // pointers into it are in use.
    const auto gd = _gameDataService != nullptr ? _gameDataService->GD().Value() : nullptr;
    const auto& items = offer.Data().items;
    const Data::Item* first = items.Count() > 0 && items[0] != nullptr ? items[0]->Item() : nullptr;
    if (gd == nullptr || first == nullptr)
        return false;
    const Data::Hero* heroData = nullptr;
    // The offer names an item, not a hero, so the search takes two steps: this loop finds the hero
    // record that has the same item, and the next finds the user's own hero by that record's id.
    for (const auto& hero : gd->GetHeros(false))
        if (hero->Item() != nullptr && hero->Item()->id == first->id)
        {
            heroData = hero.get();
            break;
        }
    // Reset first, so that a failed search cannot leave the hero of an earlier offer in place.
    _hero = nullptr;
    const auto& user = _userService != nullptr ? _userService->User() : nullptr;
    if (heroData != nullptr && user != nullptr)
        for (const auto& hero : user->Heroes())
            if (heroData->id && hero->Id() == *heroData->id)
                _hero = hero;
    // Past this check heroData is also set, since a user's hero is looked for only when a record
    // was found. The false result tells the modal to keep this block hidden.
    if (_hero == nullptr)
    {
        Engine::Debug::LogWarning("offer " + OfferId(offer) + ": the user has no hero " +
                                  first->id.value_or("(none)"));
        return false;
    }

    const Rarity rarity = _hero->Rarity().Value();
    if (_name != nullptr)
        _name->SetText(heroData->name.value_or(""));
    if (_rarityText != nullptr)
        _rarityText->SetText(RarityName(rarity));
    struct Look
    {
        const Engine::SpritePtr* sprite;
        Engine::Color background;
        Engine::Color text;
    };
    // The rarity's number picks the row, so rows must follow the enum's order from 0. Row 1 gives
    // the shared sprite with the rare background and text colours; the last row has its own
    // sprite, left untinted, and its own text colour. Adding a rarity means adding a row.
    const Look looks[] = {
        {&_commonRarityBg, _commonBgColor, _commonColor},
        {&_commonRarityBg, _rareBgColor, _rareColor},
        {&_commonRarityBg, _epicBgColor, _epicColor},
        {&_commonRarityBg, _legendaryBgColor, _legendaryColor},
        {&_chromaticRarityBg, Engine::Color::white(), _chromaticColor},
    };
    const Look& look = looks[static_cast<int>(rarity)];
    if (_rarityBg != nullptr)
    {
        _rarityBg->SetSprite(*look.sprite);
        _rarityBg->SetColor(look.background);
    }
    if (_rarityText != nullptr)
        _rarityText->SetColor(look.text);
    if (_icon != nullptr)
        (void)_icon->SetImage(AddressOf(heroData->FullHeightImage()));
    ShowDiscount(offer, _discountBlock, _discount);

    const auto& passives = _hero->Passives();
    // One index ties together the passive, its button, its icon and its highlight, so the layout
    // must list all three arrays in the order of the hero's passives.
    for (std::size_t i = 0; i < passives.size(); ++i)
    {
        const std::shared_ptr<HeroPassive> passive = passives[i];
        // The handler keeps its own shared pointer, so the passive lives on after this loop. A
        // null passive still gets a handler, but the click does nothing.
        if (HasSlot(_skillButtons, i, "skill button", OfferId(offer)))
            _skillButtons[i]->onClick.Add(
                [this, passive]
                {
                    if (passive != nullptr)
                        SelectPassive(*passive);
                });
        if (passive != nullptr && HasSlot(_skillIcons, i, "skill icon", OfferId(offer)))
            LoadIcon(*_skillIcons[i], passive->IconAddress());
    }
    // The first passive is chosen at once, so the name and description are filled before the
    // player clicks a button.
    if (!passives.empty() && passives.front() != nullptr)
        SelectPassive(*passives.front());
    if (_priceButton != nullptr)
        _priceButton->SetPrice(offer);
    return true;
}

void HeroOfferContent::SelectPassive(const HeroPassive& passive)
{
    if (_skillName != nullptr)
        _skillName->SetText(passive.Title());
    if (_skillDescription != nullptr)
        _skillDescription->SetText(passive.FormattedDescription(1));
    if (_hero == nullptr)
        return;
    const auto& passives = _hero->Passives();
    // The highlight compares addresses, not contents, so the argument must be one of the hero's
    // own passives; an equal copy would highlight none. Choosing the second of three enables the
    // second background and disables the others.
    for (std::size_t i = 0; i < passives.size() && i < _skillButtonBg.size(); ++i)
        if (_skillButtonBg[i] != nullptr)
            _skillButtonBg[i]->SetEnabled(passives[i].get() == &passive);
}

void HeroOfferContent::LoadIcon(Engine::Image& image, const std::string& address)
{
    // One entry is kept for each call, even when two passives share an address, so the releases in
    // OnDestroy match the loads in number.
    _iconAddresses.push_back(address);
    if (address.empty())
        return;
    // The image may be destroyed before the sprite arrives, so the callback checks the reference
    // before using it.
    const Engine::Ref<Engine::Image> target(&image);
    AssetLoader::LoadSprite(world(), address)
        .Subscribe(
            [target](const Engine::SpritePtr& sprite)
            {
                if (Engine::Image* shown = target.Get())
                    shown->SetSprite(sprite);
            },
            [address](std::exception_ptr) { Engine::Debug::LogWarning("no skill icon at " + address); })
        .AddTo(_loads);
}

void HeroOfferContent::OnDestroy()
{
    // The subscriptions go first, so no late callback can put a sprite on an image after its
    // address has been released.
    _loads.Dispose();
    for (const std::string& address : _iconAddresses)
        if (!address.empty())
            AssetLoader::Release(world(), address);
    _iconAddresses.clear();
}

void HeroOfferContent::Load(const LayoutFields& f)
{
    _priceButton = f.Ref<PriceButton>("_priceButton");
    _name = f.Ref<Engine::Text>("_name");
    _rarityText = f.Ref<Engine::Text>("_rarityText");
    _icon = f.Ref<AsyncImage>("_icon");
    _discountBlock = f.Object("_discountBlock");
    _discount = f.Ref<Engine::Text>("_discount");
    _skillName = f.Ref<Engine::Text>("_skillName");
    _skillDescription = f.Ref<Engine::Text>("_skillDescription");
    // These three lists are read with the same index, one slot for each passive.
    _skillIcons = f.Refs<Engine::Image>("_skillIcons");
    _skillButtonBg = f.Refs<Engine::Image>("_skillButtonBg");
    _skillButtons = f.Refs<Engine::Button>("_skillButtons");
    _rarityBg = f.Ref<Engine::Image>("_rarityBg");
    _commonRarityBg = f.Sprite("_commonRarityBg");
    _chromaticRarityBg = f.Sprite("_chromaticRarityBg");
    _commonBgColor = f.ColorOf("_commonBgColor", _commonBgColor);
    _rareBgColor = f.ColorOf("_rareBgColor", _rareBgColor);
    _epicBgColor = f.ColorOf("_epicBgColor", _epicBgColor);
    _legendaryBgColor = f.ColorOf("_legendaryBgColor", _legendaryBgColor);
    _commonColor = f.ColorOf("_commonColor", _commonColor);
    _rareColor = f.ColorOf("_rareColor", _rareColor);
    _epicColor = f.ColorOf("_epicColor", _epicColor);
    _legendaryColor = f.ColorOf("_legendaryColor", _legendaryColor);
    _chromaticColor = f.ColorOf("_chromaticColor", _chromaticColor);
}

// --- LevelUpOfferContent ---

void LevelUpOfferContent::Construct(IUiGameData& gameDataService, GameDataHelper& gameDataHelper)
{
    _gameDataService = &gameDataService;
    _gameDataHelper = &gameDataHelper;
}

bool LevelUpOfferContent::Init(const Offer& offer)
{
    const Data::Offer& data = offer.Data();
    if (_title != nullptr)
        _title->SetText(data.Title().value_or(""));
    if (_description != nullptr)
        _description->SetText(data.Description().value_or(""));
    if (_priceButton != nullptr)
        _priceButton->SetPrice(offer);
    ShowDiscount(offer, _discountBlock, _discount);

    // Items fill the slots in order. Slots beyond the offer's last item are not touched here, so
    // their look and visibility stay as they were.
    for (std::size_t i = 0; i < static_cast<std::size_t>(data.items.Count()); ++i)
    {
        const Data::ItemWithQuantity* entry = data.items[i].get();
        const Data::Item* item = entry != nullptr ? entry->Item() : nullptr;
        // A missing entry or item is treated as type None, which the check below refuses. Past
        // that check both entry and item are known to be non-null.
        const Data::ItemType type = item != nullptr ? item->type : Data::ItemType::None;
        if (type != Data::ItemType::Currency && type != Data::ItemType::Box)
        {
            Engine::Debug::LogWarning(Engine::TextFormat::Format(
                "offer {0}: item {1} is neither currency nor a box", OfferId(offer), i));
            // One unsuitable item rejects the whole offer. The title, the price and any earlier
            // slots are already filled by then, so the caller must go by the result and not by
            // what is visible.
            return false;
        }
        const bool image = HasSlot(_itemImages, i, "item image", OfferId(offer));
        const bool text = HasSlot(_itemTexts, i, "item text", OfferId(offer));
        const std::string itemId = item->id.value_or("");
        if (type == Data::ItemType::Currency)
        {
            // Everything that is not recognised as hard currency gets the soft icon, and so does
            // every currency when the helper is missing.
            const bool hard = _gameDataHelper != nullptr &&
                              _gameDataHelper->CurrencyTypeFromItemId(itemId) == Data::CurrencyType::Hard;
            if (image)
                _itemImages[i]->SetImage(hard ? _hardCurrencyIcon : _softCurrencyIcon);
            // Currency shows its amount, so a quantity of 500 reads "500", while a box below shows
            // its title and no quantity.
            if (text)
                _itemTexts[i]->SetText(std::to_string(entry->quantity));
        }
        else
        {
            const Data::Box* box =
                _gameDataHelper != nullptr ? _gameDataHelper->BoxFromItemId(itemId) : nullptr;
            // An unknown box does not reject the offer: its text is blanked, its image keeps the
            // picture it had, and the remaining items are still filled.
            if (box == nullptr)
                Engine::Debug::LogWarning("offer " + OfferId(offer) + ": no box " + itemId);
            if (text)
                _itemTexts[i]->SetText(box != nullptr ? box->Title().value_or("") : std::string());
            if (image && box != nullptr)
                (void)_itemImages[i]->SetImage(AddressOf(box->Icon()));
        }
        // Only slots that an item uses are turned on, once their picture has been requested.
        if (image)
            _itemImages[i]->gameObject().SetActive(true);
    }
    return true;
}

void LevelUpOfferContent::Load(const LayoutFields& f)
{
    _title = f.Ref<Engine::Text>("_title");
    _description = f.Ref<Engine::Text>("_description");
    _priceButton = f.Ref<PriceButton>("_priceButton");
    _discountBlock = f.Object("_discountBlock");
    _discount = f.Ref<Engine::Text>("_discount");
    _itemImages = f.Refs<AsyncImage>("_itemImages");
    _itemTexts = f.Refs<Engine::Text>("_itemTexts");
    _softCurrencyIcon = f.Sprite("_softCurrencyIcon");
    _hardCurrencyIcon = f.Sprite("_hardCurrencyIcon");
}

// --- OfferConfirmationModal ---

void OfferConfirmationModal::Init(std::shared_ptr<Offer> offer)
{
    // The modal opens before the offer is tested, so a null offer leaves it open with both blocks
    // hidden and no timer.
    Show();
    if (_heroOfferContent != nullptr)
        _heroOfferContent->gameObject().SetActive(false);
    if (_levelUpOfferContent != nullptr)
        _levelUpOfferContent->gameObject().SetActive(false);
    _offer = std::move(offer);
    if (!_offer)
        return;
    if (_offerInfo != nullptr)
        _offerInfo->Init(_offer->TimeLeft());

    switch (_offer->Data().offerCategory)
    {
        case Data::OfferCategory::PaidCharacter:
            // The hero block is filled first and shown only on success, so an offer for a hero the
            // user lacks never shows a half-filled block.
            if (_heroOfferContent != nullptr && _heroOfferContent->Init(*_offer))
            {
                _heroOfferContent->gameObject().SetActive(true);
                _heroOfferContent->OnPurchaseClick.Add([this] { Purchase(); });
                _purchaseAttached = true;
            }
            break;
        case Data::OfferCategory::LevelUp:
            if (_levelUpOfferContent != nullptr)
            {
                // This block is activated before it is filled, unlike the hero one, so its objects
                // are already active while Init runs.
                _levelUpOfferContent->gameObject().SetActive(true);
                if (_levelUpOfferContent->Init(*_offer))
                {
                    // Only this category changes the modal's background, and only when the block
                    // accepted the offer.
                    if (_bg != nullptr)
                        _bg->SetSprite(_levelUpOfferBg);
                    _levelUpOfferContent->OnPurchaseClick.Add([this] { Purchase(); });
                    _purchaseAttached = true;
                }
            }
            break;
        default:
            break;
    }
}

void OfferConfirmationModal::Purchase()
{
    // The purchase is subscribed to without handlers and the modal does not wait for it, so
    // success or failure has to be shown elsewhere.
    if (_offer && _shopService != nullptr)
        _shopService->PurchaseLot(*_offer, "offer_modal").Subscribe();
    // Closing happens even when there was no offer or no shop service, so the button always
    // dismisses the modal.
    Close();
}

void OfferConfirmationModal::Load(const LayoutFields& f)
{
    // Loads the fields shared by modals, then the ones this modal adds.
    LoadModal(f);
    _heroOfferContent = f.Ref<HeroOfferContent>("_heroOfferContent");
    _levelUpOfferContent = f.Ref<LevelUpOfferContent>("_levelUpOfferContent");
    _offerInfo = f.Ref<OfferInfo>("_offerInfo");
    _bg = f.Ref<Engine::Image>("_bg");
    _levelUpOfferBg = f.Sprite("_levelUpOfferBg");
}

}  // namespace Ostrik::UI::OfferConfirmation

namespace Ostrik::UI
{

void ModalsService::ShowOfferConfirmationModal(std::shared_ptr<Offer> offer)
{
    // Without a modal of this type the request is dropped silently and the offer is released when
    // the call ends.
    if (auto* modal = GetModal<OfferConfirmation::OfferConfirmationModal>())
        modal->Init(std::move(offer));
}

}  // namespace Ostrik::UI

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::UI::OfferConfirmation::HeroOfferContent>;
template class Engine::Injectable<Ostrik::UI::OfferConfirmation::LevelUpOfferContent>;
template class Engine::Injectable<Ostrik::UI::OfferConfirmation::OfferConfirmationModal>;
