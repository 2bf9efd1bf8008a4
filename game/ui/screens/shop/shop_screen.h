#pragma once

#include <memory>

#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "game/ui/screens/shop/offer_view.h"
#include "game/ui/screens/shop/shop_lot_view.h"
#include "game/ui/screens/ui_screen.h"

namespace Engine
{
class GameObject;
class LayoutGroup;
class Transform;
}  // namespace Engine

namespace Ostrik
{

class OfferInfo;
namespace API
{
class ShopAPI;
}

// The shop's page: the special offers' cards, the day's lots with their time left, the boxes and the
// soft and hard currency packs, each section filled once at the first display from the shop's lists.
class ShopScreen final : public UIScreen, public Engine::Injectable<ShopScreen>
{
public:
    void Constuct(std::shared_ptr<ShopService> shopService, std::shared_ptr<const API::ShopAPI> shopApi,
                  GameDataHelper& gameDataHelper, ShopLotView::Factory& shopLotViewFactory,
                  OfferView::Factory& offerViewFactory);

    void Hide(float fadeDuration) override;
    void Show(float appearStartAlpha, float fadeDuration) override;

    void OnDestroy() override;
    void Load(const UI::LayoutFields& f);

private:
    void Fill();
    void AddLot(const std::shared_ptr<Lot>& lot, Engine::Transform* parent);
    void FixLayout();
    Engine::Routine FixLayoutNextFrame();

    std::shared_ptr<const Engine::Template> _offerViewTemplate;
    Engine::Transform* _offersParent = nullptr;
    std::shared_ptr<const Engine::Template> _lotViewTemplate;
    Engine::GameObject* _dailyBlock = nullptr;
    Engine::GameObject* _boxesBlock = nullptr;
    Engine::GameObject* _softCurrencyBlock = nullptr;
    Engine::GameObject* _hardCurrencyBlock = nullptr;
    Engine::Transform* _dailyParent = nullptr;
    Engine::Transform* _boxesParent = nullptr;
    Engine::Transform* _softCurrencyParent = nullptr;
    Engine::Transform* _hardCurrencyParent = nullptr;
    OfferInfo* _dailyInfo = nullptr;
    Engine::LayoutGroup* _layoutGroup = nullptr;
    Engine::GameObject* _freeDailyLabel = nullptr;

    bool _initialized = false;
    // Shared: the screen's subscriptions to it and its lots end after the project's services, in a
    // scene that may outlive them.
    std::shared_ptr<ShopService> _shopService;
    std::shared_ptr<const API::ShopAPI> _shopAPI;
    GameDataHelper* _gameDataHelper = nullptr;
    ShopLotView::Factory* _shopLotViewFactory = nullptr;
    OfferView::Factory* _offerViewFactory = nullptr;
    Engine::Disposables _lifetime;
    Engine::Disposables _displayed;
};

}  // namespace Ostrik
