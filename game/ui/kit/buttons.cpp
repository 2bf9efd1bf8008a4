/*
 * Turns taps on an engine button into game events, sounds and tweens. Load fills the shared fields
 * through LoadCommon and then the class's own; Awake needs _button, so loading has to come before
 * it. A tap then runs the press animation and the virtual Click, where the derived class decides
 * by _disabled which events fire and which sound plays. The looping shine follows the component's
 * enabling and disabling, while the press tween starts afresh with each tap.
 */
#include "game/ui/kit/buttons.h"

#include <charconv>

#include "engine/di/container.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/screens/shop/price_block.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik
{

// The enum, float and bool reads pass the field's present value as the fallback, so whatever the
// member initializer or the derived Load put there beforehand acts as the default.
// BaseButton::Load relies on this when it clears _shineAnimaitonOn before the call.
void ButtonBase::LoadCommon(const UI::LayoutFields& f)
{
    _button = f.Ref<Engine::Button>("_button");
    _buttonImage = f.Ref<Engine::Image>("_buttonImage");
    _gradientImage = f.Ref<Engine::Image>("_gradientImage");
    _clickSound = f.Enum("_clickSound", _clickSound);
    _disabledSound = f.Enum("_disabledSound", _disabledSound);
    _targetScale = f.Float("_targetScale", _targetScale);
    _scaleDuration = f.Float("_scaleDuration", _scaleDuration);
    _shineAnimaitonOn = f.Bool("_shineAnimaitonOn", _shineAnimaitonOn);
    _shineAnimateImage = f.Ref<Engine::Image>("_shineAnimateImage");
    _shineDuration = f.Float("_shineDuration", _shineDuration);
    _shineDelay = f.Float("_shineDelay", _shineDelay);
    _disabled = f.Bool("_disabled", _disabled);
}

void ButtonBase::Awake()
{
    if (_button == nullptr)
        return;
    // The press animation first, then the click: a "disabled" button keeps answering taps.
    _button->onClick.Add([this] { PlayPressAnimation(); });
    // Click is virtual, so this one binding reaches the override of whichever button class the
    // object is. Code may also call Click directly, which skips the press animation.
    _button->onClick.Add([this] { Click(); });
}

// The only place that starts the shine. OnDisable and SetDisabled both kill it, so a later enable
// is what brings it back, provided the button is not disabled at that moment.
void ButtonBase::OnEnable()
{
    if (_shineAnimaitonOn && !_disabled)
        StartShine();
}

void ButtonBase::OnDisable()
{
    _shineTween.Kill(false);
    _scaleTween.Kill(true);
}

void ButtonBase::OnDestroy()
{
    OnDisable();
}

void ButtonBase::SetDisabled(bool value)
{
    _disabled = value;
    // A derived class can keep its background at full alpha in the disabled state: BaseButton
    // answers with _updateViewOnDisable. The flag itself changes either way, so clicks are still
    // routed as disabled.
    if (_buttonImage != nullptr && DimsWhenDisabled())
        _buttonImage->SetAlpha(value ? 0.7f : 1.0f);
    _shineTween.Kill(false);
}

void ButtonBase::SetActive(bool value)
{
    gameObject().SetActive(value);
}

// The service arrives through Construct; until then the button works but stays silent.
void ButtonBase::PlaySound(SoundId id) const
{
    if (_audioService != nullptr)
        _audioService->Play(id);
}

void ButtonBase::PlayPressAnimation()
{
    if (_buttonImage == nullptr)
        return;
    // A quick second tap can arrive while the first animation is still running. The old tween is
    // stopped and the scale put back to one, so each press starts from full size and two tweens
    // never fight over it.
    _scaleTween.Kill(false);
    Engine::Transform& target = _buttonImage->transform();
    // The duration covers both directions: with the defaults, 0.15 down to 0.8 and 0.15 back to 1.
    const float half = _scaleDuration * 0.5f;
    target.SetLocalScale(Engine::Vector3::one());
    _scaleTween = Engine::Tweens::Of(world())
                      .CreateSequence()
                      .Append(Engine::Tweens::Scale(target, _targetScale, half))
                      .Append(Engine::Tweens::Scale(target, 1.0f, half))
                      .SetLink(gameObject());
}

void ButtonBase::StartShine()
{
    if (_shineAnimateImage == nullptr || _buttonImage == nullptr)
        return;
    // The sequence loops without end, so a second one started beside it would keep moving the same
    // image.
    _shineTween.Kill(false);
    const float shine = _shineAnimateImage->rectTransform().rect().width;
    const float background = _buttonImage->rectTransform().rect().width;
    // Half of each width puts the shine just past the edge when both rects are centred. A
    // background 200 wide and a shine 50 wide give left = -(100 + 25) = -125 and right = 125.
    const float left = -(background / 2 + shine / 2);
    const float right = shine / 2 + background / 2;
    Engine::Transform& target = _shineAnimateImage->transform();
    // The setter holds a Ref and looks the transform up on each step, because the shine image is a
    // separate object that may be destroyed while the tween still runs.
    const Engine::Ref<Engine::Transform> ref(&target);
    const auto moveX = [ref](float x)
    {
        if (Engine::Transform* alive = ref.Get())
        {
            Engine::Vector3 p = alive->localPosition();
            p.x = x;
            alive->SetLocalPosition(p);
        }
    };
    // Every loop sweeps from the left edge, the wait included.
    moveX(left);
    // With the default values one loop takes 3.0 of waiting plus 0.3 of sweeping. The getter
    // returns left instead of the current position, so a sweep never starts from where the
    // previous one ended.
    _shineTween = Engine::Tweens::Of(world())
                      .CreateSequence()
                      .AppendInterval(_shineDelay)
                      .Append(Engine::Tweens::Of(world()).To<float>([left] { return left; }, moveX, right,
                                                                    _shineDuration))
                      .SetLoops(-1)
                      .SetLink(gameObject());
}

// --- BaseButton ---

void BaseButton::Click()
{
    if (_disabled)
    {
        OnDisabledClick.Invoke();
        PlaySound(_disabledSound);
        return;
    }
    OnClick.Invoke();
    PlaySound(_clickSound);
}

void BaseButton::SetValue(float value)
{
    if (_valueText == nullptr)
        return;
    // The shortest form of a float is far below 32 characters. to_chars writes no terminator, so
    // the string is built from the range up to result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _valueText->SetText(std::string(buffer, result.ptr));
}

void BaseButton::SetText(const std::string& text)
{
    if (_titleText != nullptr)
        _titleText->SetText(text);
}

void BaseButton::SetButtonImage(Engine::SpritePtr sprite)
{
    if (_buttonImage != nullptr)
        _buttonImage->SetSprite(std::move(sprite));
}

void BaseButton::SetGradientImage(Engine::SpritePtr sprite)
{
    if (_gradientImage != nullptr)
        _gradientImage->SetSprite(std::move(sprite));
}

void BaseButton::Load(const UI::LayoutFields& f)
{
    // The base button's press and shine values have no defaults of their own: content sets them.
    _shineAnimaitonOn = false;
    LoadCommon(f);
    _titleText = f.Ref<Engine::Text>("_titleText");
    // Handlers bound here run only on an enabled click.
    for (auto& call : f.Calls("OnClick"))
        OnClick.Add(call);
    _valueText = f.Ref<Engine::Text>("_valueText");
    _updateViewOnDisable = f.Bool("_updateViewOnDisable", _updateViewOnDisable);
}

// --- OstrikButton ---

void OstrikButton::Click()
{
    // The sound is chosen before any handler runs, so a handler that changes the button's state
    // does not alter the sound of the click it is handling.
    SoundId sound = _clickSound;
    if (_disabled)
    {
        // OnClick fires in both states and carries the state as its argument; listeners that
        // ignore the argument also react to disabled clicks. OnClickOld and _events are reached by
        // enabled clicks only.
        OnClick.Execute(false);
        OnDisabledClick.Invoke();
        sound = _disabledSound;
    }
    else
    {
        OnClick.Execute(true);
        OnClickOld.Invoke();
        _events.Invoke();
    }
    // This switch mutes the click sound and the disabled sound alike.
    if (_enableDefaultSound)
        PlaySound(sound);
}

void OstrikButton::SetVariant(ButtonVariant variant)
{
    _variant = variant;
    RefreshLook();
}

// The shine and gradient objects are shown or hidden in every case; only the sprites depend on the
// variant. A custom background, or a variant number outside 0 to 4 read from content, leaves the
// present sprites in place.
void OstrikButton::RefreshLook()
{
    if (_shineAnimateImage != nullptr)
        _shineAnimateImage->gameObject().SetActive(_shineAnimaitonOn);
    if (_gradientImage != nullptr)
        _gradientImage->gameObject().SetActive(_enableGradient);
    const int index = static_cast<int>(_variant);
    if (_useCustomBg || index < 0 || index > 4)
        return;
    if (_buttonImage != nullptr)
        _buttonImage->SetSprite(_variantSprites[index][0]);
    if (_gradientImage != nullptr)
        _gradientImage->SetSprite(_variantSprites[index][1]);
}

void OstrikButton::Load(const UI::LayoutFields& f)
{
    LoadCommon(f);
    for (auto& call : f.Calls("_events"))
        _events.Add(call);
    _enableDefaultSound = f.Bool("_enableDefaultSound", _enableDefaultSound);
    _enableGradient = f.Bool("_enableGradient", _enableGradient);
    _useCustomBg = f.Bool("_useCustomBg", _useCustomBg);
    _variant = f.Enum("_variant", _variant);
    // Rows follow the numeric values of ButtonVariant and columns are background, then gradient,
    // since RefreshLook indexes the sprites that way. Variant Blue (4) reads _blueBg and
    // _blueGradient. A new variant needs a row here, a larger array and a wider range check.
    static constexpr const char* names[5][2] = {{"_greenBg", "_greenGradient"},
                                                {"_orangeBg", "_orangeGradient"},
                                                {"_purpleBg", "_purpleGradient"},
                                                {"_grayBg", "_grayGradient"},
                                                {"_blueBg", "_blueGradient"}};
    for (int v = 0; v < 5; ++v)
        for (int layer = 0; layer < 2; ++layer)
            _variantSprites[v][layer] = f.Sprite(names[v][layer]);
    // What the editor shows after each edit.
    RefreshLook();
}

// --- PriceButton ---

void PriceButton::SetPrice(const ShopItem& shopItem)
{
    if (_priceBlock != nullptr)
        _priceBlock->Init(shopItem);
}

void PriceButton::Load(const UI::LayoutFields& f)
{
    // Load is not virtual, so this one hides the base version and has to call it by name;
    // otherwise the button would get none of its shared fields.
    OstrikButton::Load(f);
    _priceBlock = f.Ref<PriceBlock>("_priceBlock");
}

}  // namespace Ostrik

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::ButtonBase>;
