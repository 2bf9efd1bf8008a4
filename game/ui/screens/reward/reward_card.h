#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "engine/render/sprite.h"
#include "game/core/api/records.h"
#include "game/core/shared/rarity.h"
#include "game/ui/kit/ui_task.h"

namespace Engine
{
class GameObject;
class Image;
class LayoutElement;
class Text;
}  // namespace Engine

namespace Ostrik::UI
{

class AsyncImage;
class IUiRewardItems;
class LayoutFields;

// One granted item shown compactly: a picture, a title and a quantity. The summary page, the cards
// page, the purchase confirmation and the wheel of luck show their items with it.
class RewardCard final : public Engine::Component, public Engine::Injectable<RewardCard>
{
public:
    // Makes a card from its template with its services, in the context it is bound in.
    class Factory : public Engine::TemplateFactory<RewardCard>
    {
    public:
        using Engine::TemplateFactory<RewardCard>::TemplateFactory;
    };

    void Construct(IUiRewardItems& items) { _items = &items; }

    // Completes when the card's picture is shown, at once when it has none to load. An item whose
    // document is missing is logged and leaves the card as it was.
    UiTask Init(const API::ItemInfoDto& itemInfo);
    void SetBg(Rarity rarity);
    void SetAddPlusToCount(bool value) { _addPlusToCount = value; }

    void Load(const LayoutFields& f);

private:
    // The picture at the address, releasing the one held; an empty address shows none.
    UiTask ShowPicture(const std::string& address);
    void ShowPicture(const Engine::SpritePtr& sprite);
    void SetQuantity(int quantity);

    Engine::Text* _title = nullptr;
    Engine::GameObject* _titleWrapper = nullptr;
    AsyncImage* _icon = nullptr;
    Engine::Text* _quantityText = nullptr;
    Engine::Image* _quantityIcon = nullptr;
    Engine::LayoutElement* _quantityIconLayoutEl = nullptr;
    Engine::Image* _bg = nullptr;
    Engine::SpritePtr _commonCardIcon;
    Engine::SpritePtr _commonCardIconSmall;
    Engine::SpritePtr _softCurrencyIcon;
    Engine::SpritePtr _softCurrencyIconSmall;
    Engine::SpritePtr _hardCurrencyIcon;
    Engine::SpritePtr _hardCurrencyIconSmall;
    Engine::SpritePtr _energyIconSmall;
    Engine::SpritePtr _energyPackIcon;
    Engine::SpritePtr _commonBg;
    Engine::SpritePtr _rareBg;
    Engine::SpritePtr _epicBg;
    Engine::SpritePtr _legendaryBg;
    Engine::SpritePtr _chromaticBg;
    bool _addPlusToCount = true;
    IUiRewardItems* _items = nullptr;
};

// The picture address of a portrait or icon document; empty when there is none.
template <class Document>
std::string AddressOf(const Document* document)
{
    return document != nullptr && document->address ? *document->address : std::string();
}

}  // namespace Ostrik::UI
