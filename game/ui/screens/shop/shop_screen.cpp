/*
 * Builds the shop page from the service's lists and keeps its layout in step when offers go away.
 * Load and Constuct supply the scene references, services and view factories; the first Show that
 * finds a service then runs Fill, and later ones reuse the cards it made. Two containers split the
 * subscriptions by lifetime: _displayed holds the offer removal handler from Show to Hide, while
 * _lifetime holds the free lot's handler until OnDestroy. Layout fixes run in a routine that waits
 * a frame.
 */
#include "game/ui/screens/shop/shop_screen.h"

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/core/api/shop_api.h"
#include "game/core/meta/game_data_helper.h"
#include "game/core/meta/shop_item.h"
#include "game/core/meta/shop_service.h"
#include "game/ui/screens/shop/offer_info.h"
#include "game/ui/ui_layout.h"

namespace Ostrik
{

// The service and the API are shared, but the helper and both factories are kept as bare pointers,
// so they must outlive their use by this screen.
void ShopScreen::Constuct(std::shared_ptr<ShopService> shopService,
                          std::shared_ptr<const API::ShopAPI> shopApi, GameDataHelper& gameDataHelper,
                          ShopLotView::Factory& shopLotViewFactory, OfferView::Factory& offerViewFactory)
{
    _shopService = std::move(shopService);
    _shopAPI = std::move(shopApi);
    _gameDataHelper = &gameDataHelper;
    _shopLotViewFactory = &shopLotViewFactory;
    _offerViewFactory = &offerViewFactory;
}

void ShopScreen::Show(float appearStartAlpha, float fadeDuration)
{
    UIScreen::Show(appearStartAlpha, fadeDuration);
    if (_shopService == nullptr)
        return;
    // The cards are created once: lots or offers that join the lists after this point get no card
    // from a later Show.
    if (!_initialized)
    {
        _initialized = true;
        Fill();
    }
    // Two Shows with no Hide between them would otherwise leave two handlers, and each removed
    // offer would then start two layout routines.
    _displayed.Clear();
    const Engine::EventConnection connection = _shopService->OnOfferRemoved.Add([this] { FixLayout(); });
    // The disposer captures its own pointer to the service, not the screen, so the service is
    // still there when the handler is taken off.
    std::shared_ptr<ShopService> shop = _shopService;
    Engine::Disposable([shop, connection] { shop->OnOfferRemoved.Remove(connection); }).AddTo(_displayed);
}

void ShopScreen::Fill()
{
    const auto showBlock = [](Engine::GameObject* block, bool shown)
    {
        if (block != nullptr)
            block->SetActive(shown);
    };
    // The offers have no block of their own: without offers the section stays empty.
    if (_offerViewFactory != nullptr && _offerViewTemplate && _offersParent != nullptr)
        for (const auto& offer : _shopService->Offers())
        {
            OfferView* view = _offerViewFactory->Create(*_offerViewTemplate, *_offersParent);
            view->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
            view->Init(offer);
        }
    const auto& lots = _shopService->Lots();
    bool daily = false, boxes = false, soft = false, hard = false;
    // A pass of its own, because the block is switched and its timer set before the first daily
    // card is created. The other sections are switched after their cards.
    for (const auto& lot : lots)
        if (lot->Data().category == Data::ShopLotCategory::Daily)
            daily = true;
    showBlock(_dailyBlock, daily);
    if (daily && _dailyInfo != nullptr)
        _dailyInfo->Init(_shopService->ShopData().dailyTimeLeft);
    for (const auto& lot : lots)
        if (lot->Data().category == Data::ShopLotCategory::Daily)
            AddLot(lot, _dailyParent);
    for (const auto& lot : lots)
        if (lot->Data().category == Data::ShopLotCategory::Boxes)
        {
            boxes = true;
            AddLot(lot, _boxesParent);
        }
    showBlock(_boxesBlock, boxes);
    for (const auto& lot : lots)
    {
        if (lot->Data().category != Data::ShopLotCategory::Currency)
            continue;
        // Soft and hard packs share one category and are told apart by item id. Without the helper
        // the type is None, so no currency card is made and both currency blocks are hidden.
        const Data::CurrencyType type = _gameDataHelper != nullptr
                                            ? _gameDataHelper->CurrencyTypeFromItemId(lot->ItemId())
                                            : Data::CurrencyType::None;
        if (type == Data::CurrencyType::Soft)
        {
            soft = true;
            AddLot(lot, _softCurrencyParent);
        }
        else if (type == Data::CurrencyType::Hard)
        {
            hard = true;
            AddLot(lot, _hardCurrencyParent);
        }
    }
    showBlock(_softCurrencyBlock, soft);
    showBlock(_hardCurrencyBlock, hard);

    // The marker follows the first free lot; a shop without one shows no marker.
    if (_freeDailyLabel != nullptr)
    {
        _freeDailyLabel->SetActive(false);
        // The first free lot in list order decides, whatever its category. The handler holds the
        // bare label pointer, and received = false switches the label on.
        for (const auto& lot : lots)
            if (lot->Data().isFree)
            {
                Engine::GameObject* label = _freeDailyLabel;
                lot->Received()
                    .Subscribe([label](bool received) { label->SetActive(!received); })
                    .AddTo(_lifetime);
                break;
            }
    }
    FixLayout();
}

void ShopScreen::AddLot(const std::shared_ptr<Lot>& lot, Engine::Transform* parent)
{
    // Callers pass the parent unchecked: a missing factory, template or parent just means that no
    // card is made.
    if (_shopLotViewFactory == nullptr || !_lotViewTemplate || parent == nullptr)
        return;
    ShopLotView* view = _shopLotViewFactory->Create(*_lotViewTemplate, *parent);
    view->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    view->Init(lot);
}

void ShopScreen::FixLayout()
{
    StartRoutine(FixLayoutNextFrame());
}

Engine::Routine ShopScreen::FixLayoutNextFrame()
{
    // Waiting a frame lets the code that created or removed the cards finish before the layout is
    // measured.
    co_await Engine::SkipFrame();
    if (_layoutGroup == nullptr)
        co_return;
    _layoutGroup->SetEnabled(false);
    _layoutGroup->SetEnabled(true);
    if (auto* rect = _layoutGroup->gameObject().GetComponent<Engine::RectTransform>())
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void ShopScreen::Hide(float fadeDuration)
{
    UIScreen::Hide(fadeDuration);
    // The result is not used, and the subscription goes into neither container, so neither Hide
    // nor OnDestroy ends it.
    if (_shopAPI)
        _shopAPI->MarkViewed().Subscribe();
    if (_shopService != nullptr)
        for (const auto& offer : _shopService->Offers())
            offer->MarkViewed();
    // Cleared and not disposed, because the next Show adds to the same container again.
    _displayed.Clear();
}

void ShopScreen::OnDestroy()
{
    _displayed.Dispose();
    // Ends the free lot's subscription, whose handler must not run once the label it points to is
    // gone.
    _lifetime.Dispose();
}

void ShopScreen::Load(const UI::LayoutFields& f)
{
    LoadScreen(f);
    _offerViewTemplate = f.Template("_offerViewTemplate");
    _lotViewTemplate = f.Template("_lotViewTemplate");
    _dailyBlock = f.Object("_dailyBlock");
    _boxesBlock = f.Object("_boxesBlock");
    _softCurrencyBlock = f.Object("_softCurrencyBlock");
    _hardCurrencyBlock = f.Object("_hardCurrencyBlock");
    // Turns a missing object into a null parent, which Fill and AddLot check for, where taking its
    // transform directly would dereference null.
    const auto transformOf = [&f](const char* key) -> Engine::Transform*
    {
        Engine::GameObject* object = f.Object(key);
        return object != nullptr ? &object->transform() : nullptr;
    };
    _offersParent = transformOf("_offersParent");
    _dailyParent = transformOf("_dailyParent");
    _boxesParent = transformOf("_boxesParent");
    _softCurrencyParent = transformOf("_softCurrencyParent");
    _hardCurrencyParent = transformOf("_hardCurrencyParent");
    _dailyInfo = f.Ref<OfferInfo>("_dailyInfo");
    _layoutGroup = f.Ref<Engine::HorizontalLayoutGroup>("_layoutGroup");
    _freeDailyLabel = f.Object("_freeDailyLabel");
}

}  // namespace Ostrik

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::ShopScreen>;
