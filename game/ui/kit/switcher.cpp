/*
 * Runs the on/off switch and the tabs of the settings. In the switch, one stored flag drives the
 * text colours, the knob's sprite and its position, all applied by UpdateVisual; a user's toggle
 * also raises the event, plays a sound and slides the knob. Load sizes the knob before it draws
 * the first state, since the knob's position is worked out from its width. A tab is recoloured and
 * moved among its siblings when its selection is set.
 */
#include "game/ui/kit/switcher.h"

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik
{

// The early return relies on the visuals matching the flag already; Load draws the starting state.
void Switcher::SetValue(bool value)
{
    if (value == _isEnable)
        return;
    _isEnable = value;
    UpdateVisual(false);
}

void Switcher::Switch()
{
    // Flipped before the event so that a listener that asks IsEnable gets the new state.
    // UpdateVisual reads the flag again afterwards and so draws whatever state the listeners
    // leave.
    _isEnable = !_isEnable;
    OnValueChanged.Invoke(_isEnable);
    if (_audioService != nullptr)
        _audioService->Play(SoundId::Menu_settings);
    UpdateVisual(true);
}

void Switcher::UpdateVisual(bool animated)
{
    if (_enableText != nullptr)
        _enableText->SetColor(_isEnable ? _enableTextColor : _disableTextColor);
    // The colours swap roles here, so the label of the current state has _enableTextColor and the
    // other one _disableTextColor.
    if (_disableText != nullptr)
        _disableText->SetColor(_isEnable ? _disableTextColor : _enableTextColor);
    if (_slider == nullptr)
        return;
    _slider->SetSprite(_isEnable ? _enableSprite : _disableSprite);
    Engine::RectTransform& knob = _slider->rectTransform();
    // Half a knob width to either side: a knob 100 wide rests at +50 when on and at -50 when off,
    // one full knob width apart.
    const float target = knob.rect().width * (_isEnable ? 0.5f : -0.5f);
    if (!animated)
    {
        knob.SetAnchoredPosition({target, 0.0f});
        return;
    }
    // Two quick toggles would otherwise leave two tweens pulling the knob to opposite sides.
    _tween.Kill(false);
    _tween = Engine::UiTweens::AnchorPosX(knob, target, _durationMove);
}

void Switcher::Load(const UI::LayoutFields& f)
{
    _button = f.Ref<Engine::Button>("_button");
    _slider = f.Ref<Engine::Image>("_slider");
    _durationMove = f.Float("_durationMove", _durationMove);
    _enableText = f.Ref<Engine::Text>("_enableText");
    _disableText = f.Ref<Engine::Text>("_disableText");
    _enableTextColor = f.ColorOf("_enableTextColor", _enableTextColor);
    _disableTextColor = f.ColorOf("_disableTextColor", _disableTextColor);
    _enableSprite = f.Sprite("_enableSprite");
    _disableSprite = f.Sprite("_disableSprite");
    _isOnEditorPreview = f.Bool("_isOnEditorPreview", _isOnEditorPreview);
    // The editor sizes the knob to half the button and shows the preview state.
    if (_slider != nullptr && _button != nullptr)
    {
        const auto size = _button->GetComponent<Engine::RectTransform>()->rect().size();
        _slider->rectTransform().SetSizeDelta({size.x * 0.5f, size.y});
    }
    // Load overwrites the flag with the preview state, so the real setting has to be applied after
    // it.
    _isEnable = _isOnEditorPreview;
    UpdateVisual(false);
    // The layout's calls take no argument, so the wrapper drops the bool. It captures the call by
    // value because it outlives this loop.
    for (auto& call : f.Calls("onValueChanged"))
        OnValueChanged.Add([call](bool) { call(); });
}

void SettingTab::SetSelection(bool selected)
{
    // Later siblings are drawn on top. This changes the tab's child index, so tabs should not be
    // looked up by their position under the parent. Deselecting leaves the order as it is.
    if (selected)
        transform().SetAsLastSibling();
    const Engine::Color text = selected ? _selectedTextColor : _unselectedTextColor;
    if (_icon != nullptr)
        _icon->SetColor(text);
    if (_title != nullptr)
        _title->SetColor(text);
    if (_background != nullptr)
        _background->SetColor(selected ? _selectedTabColor : _unselectedTabColor);
    if (_audioService != nullptr)
        _audioService->Play(SoundId::Menu_Click);
}

void SettingTab::Load(const UI::LayoutFields& f)
{
    _icon = f.Ref<Engine::Image>("_icon");
    _background = f.Ref<Engine::Image>("_background");
    _title = f.Ref<Engine::Text>("_title");
    _selectedTextColor = f.ColorOf("_selectedTextColor", _selectedTextColor);
    _unselectedTextColor = f.ColorOf("_unselectedTextColor", _unselectedTextColor);
    _selectedTabColor = f.ColorOf("_selectedTabColor", _selectedTabColor);
    _unselectedTabColor = f.ColorOf("_unselectedTabColor", _unselectedTabColor);
}

}  // namespace Ostrik
