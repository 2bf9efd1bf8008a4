/*
 * Shows a currency amount, shortened when large, and animates changes to it. SetValue either shows
 * the number at once or hands it to Animate, whose count updates _moneyValue and calls SetText on
 * each step.
 */
#include "game/ui/kit/money_view.h"

#include "engine/math/mathf.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_format.h"
#include "game/ui/ui_layout.h"

namespace Ostrik
{

std::string MoneyView::Format(int amount)
{
    // Integers below 100000 are printed in full: 99999 stays "99999", while 150000 becomes "150.0
    // K".
    if (amount > 999999)
        return Engine::TextFormat::ToString(static_cast<float>(amount) / 1e6f, "###.0 M");
    if (amount > 99999)
        return Engine::TextFormat::ToString(static_cast<float>(amount) / 1e3f, "###.0 K");
    return std::to_string(amount);
}

void MoneyView::SetText(int value)
{
    if (_valueText == nullptr)
        return;
    const std::string text = Format(value);
    _valueText->SetText(text);
    if (_valueTextLayoutElement != nullptr)
    {
        // The offset makes up for the narrower characters of the short form and is chosen by
        // _moneyValue, so SetValue and Animate store the amount before calling SetText. By default
        // "150.0 K" gets 30 * 7 - 20 = 190 and "99999" gets 150.
        const float offset = _moneyValue >= 100000 ? _charFormatOffset : 0.0f;
        _valueTextLayoutElement->SetPreferredWidth(_charLength * static_cast<float>(text.size()) - offset);
    }
}

// oldValue only decides whether to animate; the count itself starts from _moneyValue.
void MoneyView::SetValue(int value, int oldValue)
{
    if (value != oldValue)
    {
        Animate(value);
        return;
    }
    _moneyValue = value;
    SetText(value);
}

void MoneyView::Animate(int value)
{
    // A stopped count leaves _moneyValue at the number last shown, so the next one goes on from
    // there without a jump.
    _tween.Kill(false);
    if (_valueText == nullptr)
        return;
    Engine::Transform& text = _valueText->transform();
    const Engine::Ref<Engine::Component> self(this);
    auto count =
        Engine::Tweens::Of(world())
            .To<float>(static_cast<float>(_moneyValue), static_cast<float>(value), _animationDuration,
                       [self, this](float shown)
                       {
                           if (self.Get() == nullptr)
                               return;
                           _moneyValue = static_cast<int>(Engine::Mathf::RoundHalfEven(shown));
                           SetText(_moneyValue);
                       })
            .SetEase(Engine::Ease::InOutCirc);
    // The count is joined to the growth and the shrink is appended after both, so the text stays
    // enlarged while the digits run.
    _tween = Engine::Tweens::Of(world())
                 .CreateSequence()
                 .Append(Engine::Tweens::Scale(text, _animationScale, _animationScaleDuration))
                 .Join(count)
                 .Append(Engine::Tweens::Scale(text, 1.0f, _animationScaleDuration))
                 .SetLink(gameObject());
}

void MoneyView::Load(const UI::LayoutFields& f)
{
    _iconRect = f.Ref<Engine::RectTransform>("IconRect");
    _valueText = f.Ref<Engine::Text>("_valueText");
    _valueTextLayoutElement = f.Ref<Engine::LayoutElement>("_valueTextLayoutElement");
    _animationDuration = f.Float("_animationDuration", _animationDuration);
    _animationScale = f.Float("_animationScale", _animationScale);
    _animationScaleDuration = f.Float("_animationScaleDuration", _animationScaleDuration);
    _charLength = f.Float("_charLength", _charLength);
    _charFormatOffset = f.Float("_charFormatOffset", _charFormatOffset);
}

}  // namespace Ostrik
