#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"

namespace Engine
{
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ostrik
{

namespace UI
{
class IUiSound;
class LayoutFields;
}  // namespace UI

// An on/off switch whose knob slides to the side of its state.
class Switcher final : public Engine::Component
{
public:
    Engine::Event<bool> OnValueChanged;

    void Construct(UI::IUiSound& audioService) { _audioService = &audioService; }
    bool IsEnable() const { return _isEnable; }
    void SetIsEnable(bool value) { _isEnable = value; }
    // Shows the value at once, without an event or a sound; the current value changes nothing.
    void SetValue(bool value);
    void Switch();

    void Load(const UI::LayoutFields& f);

private:
    void UpdateVisual(bool animated);

    Engine::Button* _button = nullptr;
    Engine::Image* _slider = nullptr;
    float _durationMove = 0.3f;
    Engine::Text* _enableText = nullptr;
    Engine::Text* _disableText = nullptr;
    Engine::Color _enableTextColor = Engine::Color::white();
    Engine::Color _disableTextColor = Engine::Color::white();
    Engine::SpritePtr _enableSprite;
    Engine::SpritePtr _disableSprite;
    bool _isOnEditorPreview = false;
    bool _isEnable = false;
    Engine::Tween _tween;
    UI::IUiSound* _audioService = nullptr;
};

// A settings tab that is drawn over its siblings while selected.
class SettingTab final : public Engine::Component
{
public:
    void Construct(UI::IUiSound& audioService) { _audioService = &audioService; }
    void SetSelection(bool selected);

    void Load(const UI::LayoutFields& f);

private:
    Engine::Image* _icon = nullptr;
    Engine::Image* _background = nullptr;
    Engine::Text* _title = nullptr;
    Engine::Color _selectedTextColor = Engine::Color::white();
    Engine::Color _unselectedTextColor = Engine::Color::white();
    Engine::Color _selectedTabColor = Engine::Color::white();
    Engine::Color _unselectedTabColor = Engine::Color::white();
    UI::IUiSound* _audioService = nullptr;
};

}  // namespace Ostrik
