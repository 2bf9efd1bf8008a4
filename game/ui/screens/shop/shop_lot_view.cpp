/*
 * Shows one shop lot as a tile and handles taps on it. ShopLotView::Init stores the lot, hides all
 * the content panels, then turns on the one that suits the reward's type and lets it draw itself.
 * The lot's Received stream drives Refresh, which decides between the price, free and claimed
 * states. OnClick either opens the confirmation modal or buys directly, with _purchasing holding
 * off further taps until the purchase ends. Construct and Load must have run before Init, for the
 * panels as well as for the view.
 */
#include "game/ui/screens/shop/shop_lot_view.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_format.h"
#include "game/core/meta/game_data_helper.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/shop_item.h"
#include "game/core/meta/shop_service.h"
#include "game/core/platform/analytics.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/kit/progress_bar.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/screens/shop/price_block.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik
{

namespace
{

// Follows lot, item and reward, and gives an empty string as soon as one of them or the id itself
// is absent.
std::string ItemIdOf(const Data::ShopLot& lot)
{
    const Data::ItemWithQuantity* item = lot.Item();
    const Data::Item* reward = item != nullptr ? item->Item() : nullptr;
    return reward != nullptr ? reward->id.value_or("") : std::string();
}

// A lot without an item counts as 0.
int QuantityOf(const Data::ShopLot& lot)
{
    const Data::ItemWithQuantity* item = lot.Item();
    return item != nullptr ? item->quantity : 0;
}

// An empty address leaves the image as it is, including whether its object is active.
void ShowAddress(UI::AsyncImage* image, const std::string& address)
{
    if (image == nullptr || address.empty())
        return;
    image->gameObject().SetActive(true);
    (void)image->SetImage(address);
}

}  // namespace

// --- Contents ---

void MoneyLotContent::Init(const Data::ShopLot& lot, ShopLotView& baseView)
{
    _lot = &lot;
    const Data::Currency* currency =
        _gameDataHelper != nullptr ? _gameDataHelper->CurrencyFromItemId(ItemIdOf(lot)) : nullptr;
    Engine::SpritePtr background;
    // An item id that resolves to no currency is handled as None. It ends in the default branch,
    // which logs and returns before the background, count or icon is touched.
    switch (currency != nullptr ? currency->currencyType : Data::CurrencyType::None)
    {
        case Data::CurrencyType::Soft:
            background = _softBg;
            break;
        case Data::CurrencyType::Hard:
            background = _hardBg;
            break;
        case Data::CurrencyType::Energy:
            background = _energyBg;
            break;
        default:
            Engine::Debug::LogError("Unsupported currency for a money lot");
            return;
    }
    // The background belongs to the whole tile, not to this panel, which is why the view is passed
    // in.
    if (baseView.Bg() != nullptr)
        baseView.Bg()->SetSprite(background);
    if (_countText != nullptr)
        _countText->SetText(std::to_string(QuantityOf(lot)));
    if (const Data::Icon* icon = lot.Icon())
        ShowAddress(_icon, icon->address.value_or(""));
}

void MoneyLotContent::Load(const UI::LayoutFields& f)
{
    _countText = f.Ref<Engine::Text>("_countText");
    _icon = f.Ref<UI::AsyncImage>("_icon");
    _hardBg = f.Sprite("_hardBg");
    _softBg = f.Sprite("_softBg");
    _energyBg = f.Sprite("_energyBg");
}

void BoxLotContent::Init(const Data::ShopLot& lot)
{
    _lot = &lot;
    const Data::Box* box =
        _gameDataHelper != nullptr ? _gameDataHelper->BoxFromItemId(ItemIdOf(lot)) : nullptr;
    // The title and icon both come from the box rather than the lot, so without a box there is
    // nothing to draw.
    if (box == nullptr)
        return;
    if (_title != nullptr)
        _title->SetText(box->Title().value_or(""));
    if (const Data::Icon* icon = box->Icon())
        ShowAddress(_icon, icon->address.value_or(""));
}

void BoxLotContent::Load(const UI::LayoutFields& f)
{
    _title = f.Ref<Engine::Text>("_title");
    _icon = f.Ref<UI::AsyncImage>("_icon");
}

void CardsLotContent::Init(const Data::ShopLot& lot)
{
    _lot = &lot;
    // Drops the streams of the hero shown before; otherwise they would go on writing their numbers
    // into the same bar.
    _subscriptions.Clear();
    // A quantity of 20 reads "+20".
    if (_valueText != nullptr)
        _valueText->SetText(Engine::TextFormat::Format("+{0}", QuantityOf(lot)));
    if (_gameDataHelper == nullptr)
        return;
    const std::string itemId = ItemIdOf(lot);
    if (const std::shared_ptr<Hero> hero = _gameDataHelper->HeroFromCardItemId(itemId); hero && _cardsBar)
    {
        // The handlers capture the bar itself rather than this panel. They stay subscribed after
        // Init, so the bar follows later changes of the cost and of the card count.
        ProgressBar* bar = _cardsBar;
        // The cost is subscribed first, so that a card count delivered on subscription finds the
        // bar's maximum already set. With a cost of 50 and 30 cards, the bar gets maximum 50, then
        // value 30.
        hero->NextEvolutionCardsCost()
            .Subscribe([bar](int cost) { bar->SetMaxValue(cost); })
            .AddTo(_subscriptions);
        hero->Cards().Subscribe([bar](int cards) { bar->SetValue(cards, true); }).AddTo(_subscriptions);
    }
    // The portrait comes from the hero's data, looked up apart from the Hero object above, so it
    // can appear even when no Hero or bar was found.
    if (const Data::Hero* heroData = _gameDataHelper->HeroDataFromCardItemId(itemId))
        if (const Data::Portrait* portrait = heroData->Portrait())
            ShowAddress(_portrait, portrait->address.value_or(""));
}

void CardsLotContent::Load(const UI::LayoutFields& f)
{
    _valueText = f.Ref<Engine::Text>("_valueText");
    _portrait = f.Ref<UI::AsyncImage>("_portrait");
    _cardsBar = f.Ref<ProgressBar>("_cardsBar");
}

// Needs only the quantity, so this panel has no injected services and no picture to load.
void CommonCardsLotContent::Init(const Data::ShopLot& lot)
{
    _lot = &lot;
    if (_valueText != nullptr)
        _valueText->SetText(Engine::TextFormat::Format("+{0}", QuantityOf(lot)));
}

void CommonCardsLotContent::Load(const UI::LayoutFields& f)
{
    _valueText = f.Ref<Engine::Text>("_valueText");
}

// --- ShopLotView ---

ShopLotView* ShopLotView::Factory::Create(const Engine::Template& objectTemplate, Engine::Transform& parent)
{
    return Engine::TemplateFactory<ShopLotView>(_container).Create(objectTemplate, &parent);
}

// Only addresses are kept: the services must outlive the view.
void ShopLotView::Construct(UI::IUiSound& audioService, ShopService& shopService,
                            GameDataHelper& gameDataHelper, UI::ModalsService& modalsService)
{
    _audioService = &audioService;
    _shopService = &shopService;
    _gameDataHelper = &gameDataHelper;
    _modalsService = &modalsService;
}

void ShopLotView::Init(std::shared_ptr<Lot> lot)
{
    // Detaches the view from the previous lot, whose Received changes would otherwise still call
    // Refresh here.
    _subscriptions.Clear();
    _lot = std::move(lot);
    // All panels go off before one is chosen, so a view given a second lot of another type does
    // not show two at once. A null lot stops right after this, with every panel hidden.
    for (Engine::Component* content : std::initializer_list<Engine::Component*>{
             _moneyLotContent, _boxLotContent, _cardsLotContent, _commonCardsLotContent})
        if (content != nullptr)
            content->gameObject().SetActive(false);
    if (!_lot)
        return;
    const Data::ShopLot& data = _lot->Data();
    if (_priceBlock != nullptr)
        _priceBlock->Init(*_lot);
    const int fakeSale = _lot->Product().fakeSale;
    // The badge needs a paid lot and a non-zero fakeSale. With fakeSale 30 it shows "30%"; with 0,
    // or on a free lot, the text is still written but the block is hidden.
    if (_discountBlock != nullptr)
        _discountBlock->SetActive(!data.isFree && fakeSale != 0);
    if (_discountText != nullptr)
        _discountText->SetText(Engine::TextFormat::Format("{0}%", fakeSale));
    // The delivered value is ignored because Refresh reads the current one from the lot. The
    // handler holds this, so the subscription must end with the view, which OnDestroy sees to.
    _lot->Received().Subscribe([this](bool) { Refresh(); }).AddTo(_subscriptions);

    const Data::ItemWithQuantity* item = data.Item();
    const Data::Item* reward = item != nullptr ? item->Item() : nullptr;
    const Data::Item* commonCards = _gameDataHelper != nullptr ? _gameDataHelper->CommonCardsItem() : nullptr;
    switch (reward != nullptr ? reward->type : Data::ItemType::None)
    {
        case Data::ItemType::Box:
            if (_boxLotContent != nullptr)
            {
                _boxLotContent->gameObject().SetActive(true);
                _boxLotContent->Init(data);
            }
            return;
        case Data::ItemType::Card:
            if (_cardsLotContent != nullptr)
            {
                _cardsLotContent->gameObject().SetActive(true);
                _cardsLotContent->Init(data);
            }
            return;
        case Data::ItemType::Currency:
            // Common cards have the Currency type too, so only their id tells them from money.
            // Without this test they would go to the money panel, as they do when no helper is
            // there to name the common cards item.
            if (commonCards != nullptr && commonCards->id == reward->id)
            {
                if (_bg != nullptr && _commonCardBg)
                    _bg->SetSprite(_commonCardBg);
                if (_commonCardsLotContent != nullptr)
                {
                    _commonCardsLotContent->gameObject().SetActive(true);
                    _commonCardsLotContent->Init(data);
                }
            }
            else if (_moneyLotContent != nullptr)
            {
                _moneyLotContent->gameObject().SetActive(true);
                _moneyLotContent->Init(data, *this);
            }
            return;
        default:
            // Also reached by a lot with no item or reward, which counts as None. The whole tile
            // is removed, not just its contents.
            Engine::Debug::LogError("Unsupported item for lot");
            Engine::Destroy(&gameObject());
            return;
    }
}

// At most one of the three elements is on: claimed once received, otherwise free or price. A free
// lot not yet received gives claimed off, price off, free on.
void ShopLotView::Refresh()
{
    if (!_lot)
        return;
    const bool received = _lot->Received().Value();
    const bool free = _lot->Data().isFree;
    if (_claimedElement != nullptr)
        _claimedElement->SetActive(received);
    if (_priceElement != nullptr)
        _priceElement->SetActive(!received && !free);
    if (_freeElement != nullptr)
        _freeElement->SetActive(!received && free);
    // A purchase under way blocks the button too, so _purchasing has to be set or cleared before
    // Refresh is called.
    if (_button != nullptr)
        _button->SetInteractable(!received && !_purchasing);
}

void ShopLotView::OnClick()
{
    if (!_lot || _lot->Received().Value() || _shopService == nullptr)
        return;
    const Data::ShopLot& data = _lot->Data();
    // Reported ahead of the branch below, so taps that only open the modal count as well.
    Analytics::ShopItemClick(_lot->Product().productId.value_or(""), _shopService->OpenFrom());
    if (data.category != Data::ShopLotCategory::Daily && data.category != Data::ShopLotCategory::Currency)
    {
        if (_modalsService != nullptr)
            _modalsService->ShowLotConfirmationModal(_lot);
        if (_audioService != nullptr)
            _audioService->Play(SoundId::Menu_shopitem);
        return;
    }
    // One purchase per tap: the view takes no tap until this one has ended, whatever its outcome.
    if (_purchasing)
        return;
    _purchasing = true;
    Refresh();
    // Shared by every copy of the handler below. A successful purchase may deliver true and then
    // complete; without this flag the completion would run end(false) and play the error sound
    // after the success sound.
    auto ended = std::make_shared<bool>(false);
    const auto end = [this, ended](bool bought)
    {
        if (*ended)
            return;
        *ended = true;
        _purchasing = false;
        Refresh();
        if (_audioService != nullptr)
            _audioService->Play(bought ? SoundId::Menu_shopitem : SoundId::Menu_Error);
    };
    // A value, an error and a completion all lead to end, so the button is released even if the
    // stream finishes without a value, which counts as not bought. The handlers use this and are
    // therefore tied to the view's subscriptions.
    _shopService->PurchaseLot(*_lot, "lot")
        .Subscribe([end](bool bought) { end(bought); }, [end](std::exception_ptr) { end(false); },
                   [end] { end(false); })
        .AddTo(_subscriptions);
}

void ShopLotView::Load(const UI::LayoutFields& f)
{
    _button = f.Ref<Engine::Button>("_button");
    _discountText = f.Ref<Engine::Text>("_discountText");
    _discountBlock = f.Object("_discountBlock");
    _priceBlock = f.Ref<PriceBlock>("_priceBlock");
    _priceElement = f.Object("_priceElement");
    _freeElement = f.Object("_freeElement");
    _claimedElement = f.Object("_claimedElement");
    _moneyLotContent = f.Ref<MoneyLotContent>("_moneyLotContent");
    _boxLotContent = f.Ref<BoxLotContent>("_boxLotContent");
    _cardsLotContent = f.Ref<CardsLotContent>("_cardsLotContent");
    _commonCardsLotContent = f.Ref<CommonCardsLotContent>("_commonCardsLotContent");
    _bg = f.Ref<Engine::Image>("Bg");
    _commonCardBg = f.Sprite("_commonCardBg");
}

}  // namespace Ostrik

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::ShopLotView>;
// The panels that derive from Injectable each need their own instantiation; CommonCardsLotContent
// does not derive from it and has none.
template class Engine::Injectable<Ostrik::MoneyLotContent>;
template class Engine::Injectable<Ostrik::BoxLotContent>;
template class Engine::Injectable<Ostrik::CardsLotContent>;
