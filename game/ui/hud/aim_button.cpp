/*
 * Turns touches on a button into press, drag and release calls on its model, with a ring that
 * moves under the finger and a knob that follows it. OnPointerDown accepts a hold, OnDrag measures
 * it through PullStick, and LetGo ends it from either pointer-up or OnDisable. Buttons set to
 * global aim share one static flag, which makes the others refuse a press while one is aiming. A
 * second class shows and switches the player's auto aim.
 */
#include "game/ui/hud/aim_button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/container.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/units/participant.h"
#include "game/battle/units/weapon_controller.h"
#include "game/ui/hud/hud_camera.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

bool AimButton::_globalAimEnabled = false;

// With a reference width of 1920 on a 960 pixel display, one pixel counts as two canvas units. For
// a ring of radius 100, a finger 30 pixels to the right pulls 60: the knob sits at (60, 0) and the
// push is 0.6, provided that reaches MIN_AIM_DISTANCE. At 80 pixels the pull is 160, so the knob
// stops at 100 and the push of 1.6 is cut to length 1.
StickPull PullStick(Engine::Vector2 pointer, Engine::Vector2 ring, float referenceWidth, float displayWidth,
                    float ringRadius)
{
    // A canvas that is not drawn yet, or a ring of no size, has no pull to measure.
    if (!(displayWidth > 0.0f) || !(ringRadius > 0.0f) || !std::isfinite(referenceWidth))
        return {};
    const Engine::Vector2 d = pointer - ring;
    const float length = d.magnitude();
    // So close to the centre there is no usable direction, and at length 0 the division would
    // fail; the zero vector keeps the knob centred.
    const Engine::Vector2 unit = length > 1e-5f ? d / length : Engine::Vector2::zero();
    const float pull = length * (referenceWidth / displayWidth);
    StickPull result;
    result.knob = unit * std::clamp(pull, 0.0f, ringRadius);
    const float m = pull / ringRadius;
    // In the dead zone the knob still follows the finger, but no push is set.
    if (m < AimButton::MIN_AIM_DISTANCE)
        return result;
    result.push = unit * m;
    if (result.push.sqrMagnitude() > 1.0f)
        result.push = result.push.normalized();
    return result;
}

// OnPointerDown reads the flag to refuse new presses; a hold already under way is not ended here.
void AimButton::SetEnabled(bool enabled)
{
    _enabled = enabled;
    if (_canvasGroup != nullptr)
        _canvasGroup->SetAlpha(enabled ? 1.0f : DISABLED_OPACITY);
}

void AimButton::SetCount(const std::string& text)
{
    if (_countText != nullptr)
        _countText->SetText(text);
}

void AimButton::SetCount(int count)
{
    SetCount(std::to_string(count));
}

// Remembered as well as applied, because Start sets the visibility again from _countEnabled.
void AimButton::SetCountActive(bool active)
{
    _countEnabled = active;
    if (_countText != nullptr)
        _countText->gameObject().SetActive(active);
}

void AimButton::SetIcon(Engine::SpritePtr sprite)
{
    if (_icon != nullptr)
        _icon->SetImage(std::move(sprite));
}

void AimButton::SetIcon(const std::string& address)
{
    if (_icon != nullptr)
        (void)_icon->SetImage(address);
}

void AimButton::SetReloadProgress(float progress)
{
    if (_circleReloading != nullptr)
        _circleReloading->SetFillAmount(progress);
}

// The inverse of PullStick: the screen pixels from the ring's centre that give a push of 1. Radius
// 100 at reference 1920 and display 960 gives 50. Without a scaler pixels and canvas units are the
// same, so the radius itself is the answer.
float AimButton::PixelsForFullPush() const
{
    const float reference = _canvasScaler != nullptr ? _canvasScaler->referenceResolution().x : 0.0f;
    const float display = _canvas != nullptr ? _canvas->renderingDisplaySize().x : 0.0f;
    const float radius = _circleRect != nullptr ? _circleRect->rect().width * 0.5f : 0.0f;
    if (_canvasScaler == nullptr)
        return radius;
    return reference > 0.0f ? radius * display / reference : 0.0f;
}

void AimButton::OnPointerDown(const Engine::PointerEventData& eventData)
{
    if ((_useGlobalAim && _globalAimEnabled) || !_enabled || _aimEnabled)
        return;
    // A button that cannot aim leaves _aimEnabled false, so OnDrag ignores it and OnPointerUp
    // releases it by a path of its own.
    if (!_canAiming)
    {
        _model.Press();
        return;
    }
    _aimEnabled = true;
    if (_useGlobalAim)
        _globalAimEnabled = true;
    if (_isAimingButton && _canvasGroup != nullptr)
        _canvasGroup->SetAlpha(DRAG_OPACITY);
    transform().SetAsLastSibling();
    _model.Press();
    // The resting position has to be read before the ring jumps to the finger; ResetKnob puts the
    // ring back there. With the ring centred on the finger, the pull starts from zero.
    if (_button != nullptr)
    {
        const Engine::Vector3 knob = _button->transform().position();
        _defaultPosition = {knob.x, knob.y};
    }
    if (_circle != nullptr)
    {
        _circle->transform().SetPosition({eventData.position.x, eventData.position.y, 0.0f});
        _circle->gameObject().SetActive(true);
    }
}

void AimButton::OnDrag(const Engine::PointerEventData& eventData)
{
    if (!_aimEnabled || _circle == nullptr)
        return;
    const Engine::Vector3 ring = _circle->transform().position();
    const float reference = _canvasScaler != nullptr ? _canvasScaler->referenceResolution().x : 0.0f;
    const float display = _canvas != nullptr ? _canvas->renderingDisplaySize().x : 0.0f;
    const float radius = _circleRect != nullptr ? _circleRect->rect().width * 0.5f : 0.0f;
    // Without a scaler the canvas is in screen pixels.
    const StickPull pull = PullStick(eventData.position, {ring.x, ring.y},
                                     _canvasScaler != nullptr ? reference : display, display, radius);
    if (_button != nullptr)
        _button->transform().SetLocalPosition({pull.knob.x, pull.knob.y, 0.0f});
    // The push is measured along the screen's axes and turned by the camera's yaw, unless
    // _screenAxes asks for it as it is. Without a camera controller the yaw counts as 0.
    const float yaw = _cameraController != nullptr ? _cameraController->Yaw() : 0.0f;
    _model.Drag(_screenAxes ? pull.push : TurnByYaw(pull.push, yaw));
}

void AimButton::OnPointerUp(const Engine::PointerEventData&)
{
    if (!_canAiming)
    {
        _model.Release();
        return;
    }
    if (!_aimEnabled)
        return;
    LetGo();
}

void AimButton::LetGo()
{
    _model.Release();
    _aimEnabled = false;
    if (_useGlobalAim)
        _globalAimEnabled = false;
    // Only an aiming button was faded for the hold, so only it gets its opacity back. If it was
    // disabled meanwhile, the DISABLED_OPACITY set by SetEnabled has to stay.
    if (_isAimingButton && _enabled)
    {
        transform().SetAsFirstSibling();
        if (_canvasGroup != nullptr)
            _canvasGroup->SetAlpha(1.0f);
    }
    else
    {
        transform().SetSiblingIndex(2);
    }
    ResetKnob();
}

void AimButton::ResetKnob()
{
    if (_circle != nullptr)
    {
        _circle->transform().SetPosition({_defaultPosition.x, _defaultPosition.y, 0.0f});
        // An aiming button's ring stays visible at rest; the other kind shows it only while held.
        if (!_isAimingButton)
            _circle->gameObject().SetActive(false);
    }
    if (_button != nullptr)
        _button->transform().SetLocalPosition(Engine::Vector3::zero());
}

void AimButton::Start()
{
    if (_rectTransform == nullptr)
        _rectTransform = GetComponent<Engine::RectTransform>();
    _canvas = _rectTransform != nullptr ? _rectTransform->canvas() : nullptr;
    // The scaler is looked up on the root canvas, so a button inside a nested canvas has to climb
    // there first.
    if (_canvas != nullptr)
        _canvas = _canvas->rootCanvas();
    _canvasScaler = _canvas != nullptr ? _canvas->GetComponent<Engine::CanvasScaler>() : nullptr;
    _circleRect = _circle != nullptr ? _circle->GetComponent<Engine::RectTransform>() : nullptr;
    // Being static, the flag outlives the buttons that set it, so a new button starts by clearing
    // it.
    _globalAimEnabled = false;
    if (_countText != nullptr)
        _countText->gameObject().SetActive(_countEnabled);
    if (_circle != nullptr && !_isAimingButton)
        _circle->gameObject().SetActive(false);
    SetEnabled(_enabled);
}

// A button switched off in mid-hold can miss its pointer-up. Letting go here releases the model
// and frees the shared flag, which would otherwise keep the other global-aim buttons refusing
// presses.
void AimButton::OnDisable()
{
    if (_aimEnabled)
        LetGo();
}

void AimButton::Load(const LayoutFields& f)
{
    _button = f.Ref<Engine::Image>("_button");
    _circle = f.Ref<Engine::Image>("_circle");
    _icon = f.Ref<AsyncImage>("_icon");
    _background = f.Ref<Engine::Image>("_background");
    _circleReloading = f.Ref<Engine::Image>("_circleReloading");
    _rectTransform = GetComponent<Engine::RectTransform>();
    _canvasGroup = f.Ref<Engine::CanvasGroup>("_canvasGroup");
    _countText = f.Ref<Engine::Text>("_countText");
    _canAiming = f.Bool("_canAiming", _canAiming);
    _countEnabled = f.Bool("_countEnabled", _countEnabled);
    _isAimingButton = f.Bool("_isAimingButton", _isAimingButton);
    _useGlobalAim = f.Bool("_useGlobalAim", _useGlobalAim);
    _screenAxes = f.Bool("_screenAxes", _screenAxes);
}

// --- AimChangeButton ---

void AimChangeButton::Init(Participant& player)
{
    _player = &player;
    WeaponController* weapons = player.WeaponController();
    if (weapons == nullptr)
        return;
    weapons->IsAutoTargetEnabled()
        .Subscribe(
            [this](bool on)
            {
                if (_image != nullptr)
                    _image->SetSprite(on ? _onImage : _offImage);
            })
        .AddTo(_subscriptions);
    // The click only switches the controller, and the picture follows through the subscription
    // above. The player is looked up at each click and tested, since it may be gone by then.
    if (_button != nullptr)
        _click = _button->onClick.Add(
            [this]
            {
                if (Participant* owner = _player.Get();
                    owner != nullptr && owner->WeaponController() != nullptr)
                    owner->WeaponController()->SwitchAutoAiming();
            });
}

void AimChangeButton::OnDestroy()
{
    _subscriptions.Dispose();
    // An id of 0 means that Init added no click handler.
    if (_button != nullptr && _click != 0)
        _button->onClick.Remove(_click);
}

void AimChangeButton::Load(const LayoutFields& f)
{
    _button = f.Ref<Engine::Button>("_button");
    _onImage = f.Sprite("_onImage");
    _offImage = f.Sprite("_offImage");
    _image = f.Ref<Engine::Image>("_image");
}

}  // namespace Ostrik::UI
