#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/di/lifecycle.h"
#include "engine/render/sprite.h"
#include "engine/rx/reactive_command.h"
#include "engine/tween/tweens.h"
#include "game/data/id_enums.h"

namespace Engine
{
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

namespace Ostrik
{

class PriceBlock;
class ShopItem;

namespace UI
{
class IUiSound;
class LayoutFields;
}  // namespace UI

// What both kit buttons share: the engine button they listen to, the press animation, the endless
// shine and the "disabled" state that dims the background but still answers taps.
class ButtonBase : public Engine::Component, public Engine::Injectable<ButtonBase>
{
public:
    void Construct(UI::IUiSound& audioService) { _audioService = &audioService; }

    bool Disabled() const { return _disabled; }
    void SetDisabled(bool value);
    void SetActive(bool value);
    virtual void Click() = 0;

    Engine::CanvasGroup* CanvasGroup() const { return _canvasGroup; }
    void SetCanvasGroup(Engine::CanvasGroup* group) { _canvasGroup = group; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void LoadCommon(const UI::LayoutFields& f);
    void PlaySound(SoundId id) const;
    // Whether the disabled state dims the background.
    virtual bool DimsWhenDisabled() const { return true; }

    Engine::Button* _button = nullptr;
    Engine::Image* _buttonImage = nullptr;
    Engine::Image* _gradientImage = nullptr;
    SoundId _clickSound = SoundId::Menu_Click;
    SoundId _disabledSound = SoundId::Menu_Error;
    float _targetScale = 0.8f;
    float _scaleDuration = 0.3f;
    bool _shineAnimaitonOn = true;
    Engine::Image* _shineAnimateImage = nullptr;
    float _shineDuration = 0.3f;
    float _shineDelay = 3.0f;
    bool _disabled = false;
    Engine::Tween _scaleTween;
    Engine::Tween _shineTween;
    UI::IUiSound* _audioService = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;

private:
    void PlayPressAnimation();
    void StartShine();
};

class BaseButton final : public ButtonBase
{
public:
    Engine::Event<> OnClick;
    Engine::Event<> OnDisabledClick;

    // The number in the shortest form that reads back the same ("1.5", "3").
    void SetValue(float value);
    void SetText(const std::string& text);
    void SetButtonImage(Engine::SpritePtr sprite);
    void SetGradientImage(Engine::SpritePtr sprite);
    void SetSound(SoundId id) { _clickSound = id; }
    SoundId ClickSound() const { return _clickSound; }
    void Click() override;

    void Load(const UI::LayoutFields& f);

protected:
    bool DimsWhenDisabled() const override { return _updateViewOnDisable; }

private:
    Engine::Text* _titleText = nullptr;
    Engine::Text* _valueText = nullptr;
    bool _updateViewOnDisable = true;
};

enum class ButtonVariant : int
{
    Green = 0,
    Orange = 1,
    Purple = 2,
    Gray = 3,
    Blue = 4,
};

class OstrikButton : public ButtonBase
{
public:
    // True for an enabled click, false for a disabled one.
    Engine::ReactiveCommand<bool> OnClick;
    Engine::Event<> OnClickOld;
    Engine::Event<> OnDisabledClick;

    void SetVariant(ButtonVariant variant);
    ButtonVariant Variant() const { return _variant; }
    void Click() override;

    void Load(const UI::LayoutFields& f);

private:
    void RefreshLook();

    // The editor-bound calls; they run on an enabled click only.
    Engine::Event<> _events;
    bool _enableDefaultSound = true;
    bool _enableGradient = true;
    bool _useCustomBg = false;
    ButtonVariant _variant = ButtonVariant::Green;
    // A background and a gradient per variant, in variant order.
    Engine::SpritePtr _variantSprites[5][2];
};

// A button that carries a price.
class PriceButton final : public OstrikButton
{
public:
    void SetPrice(const ShopItem& shopItem);

    void Load(const UI::LayoutFields& f);

private:
    PriceBlock* _priceBlock = nullptr;
};

}  // namespace Ostrik
