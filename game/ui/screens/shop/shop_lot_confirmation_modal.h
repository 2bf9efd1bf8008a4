#pragma once

#include <memory>

#include "engine/di/lifecycle.h"
#include "game/ui/modals/base_modal.h"

namespace Engine
{
class Text;
}

namespace Ostrik
{

class GameDataHelper;
class Lot;
class PriceButton;
class ShopService;
namespace UI
{
class AsyncImage;
class HeroCardsBar;
class IUiUser;
}  // namespace UI

// Describes a boxes-section lot and buys it from its price button; the payments overlay shows
// how the purchase goes.
class ShopLotConfirmationModal final : public BaseModal, public Engine::Injectable<ShopLotConfirmationModal>
{
public:
    void Construct(ShopService& shopService, GameDataHelper& gameDataHelper, UI::IUiUser& userService);

    void Init(std::shared_ptr<Lot> lot);
    void PriceButton_OnClick();

    void Load(const UI::LayoutFields& f);

private:
    PriceButton* _priceButton = nullptr;
    Engine::Text* _title = nullptr;
    Engine::Text* _description = nullptr;
    UI::AsyncImage* _icon = nullptr;
    UI::HeroCardsBar* _cardsBar = nullptr;

    std::shared_ptr<Lot> _lot;
    ShopService* _shopService = nullptr;
    GameDataHelper* _gameDataHelper = nullptr;
    UI::IUiUser* _userService = nullptr;
};

}  // namespace Ostrik
