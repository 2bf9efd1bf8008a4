#pragma once

#include "engine/core/component.h"

namespace Engine
{
class GameObject;
class LayoutElement;
class Text;
}  // namespace Engine

namespace Ostrik
{

class ShopItem;
namespace UI
{
class LayoutFields;
}

// A price with its currency icon: in-game prices carry the soft or hard icon, store prices the
// store's own text and no icon room.
class PriceBlock final : public Engine::Component
{
public:
    void Init(const ShopItem& shopItem);

    void Load(const UI::LayoutFields& f);

private:
    Engine::Text* _priceText = nullptr;
    Engine::GameObject* _hardIcon = nullptr;
    Engine::GameObject* _softIcon = nullptr;
    Engine::LayoutElement* _currencyElement = nullptr;
};

}  // namespace Ostrik
