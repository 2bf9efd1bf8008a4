#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/tween/tweens.h"

namespace Engine
{
class LayoutElement;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ostrik
{

namespace UI
{
class LayoutFields;
}

// A currency amount that abbreviates large numbers ("1.2 M", "150.0 K") and counts up to a new value.
class MoneyView final : public Engine::Component
{
public:
    Engine::RectTransform* IconRect() const { return _iconRect; }
    void SetIconRect(Engine::RectTransform* rect) { _iconRect = rect; }

    // Counts from the amount shown to `value` when the two differ, else shows `value` at once.
    void SetValue(int value, int oldValue);
    void SetText(int value);
    int Shown() const { return _moneyValue; }

    // The text of an amount.
    static std::string Format(int amount);

    void Load(const UI::LayoutFields& f);

private:
    void Animate(int value);

    Engine::RectTransform* _iconRect = nullptr;
    Engine::Text* _valueText = nullptr;
    Engine::LayoutElement* _valueTextLayoutElement = nullptr;
    float _animationDuration = 2.0f;
    float _animationScale = 1.2f;
    float _animationScaleDuration = 0.1f;
    float _charLength = 30.0f;
    float _charFormatOffset = 20.0f;
    int _moneyValue = 0;
    Engine::Tween _tween;
};

}  // namespace Ostrik
