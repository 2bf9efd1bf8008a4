#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/di/lifecycle.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "engine/ui/pointer_events.h"
#include "game/battle/units/battle_input.h"

namespace Engine
{
class Button;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ostrik
{
class Participant;
}

namespace Ostrik::UI
{

class AsyncImage;
class IHudCamera;
class LayoutFields;

// Where a finger's pull puts a stick's knob and what push it reports. Positions in screen pixels;
// the pull is taken into canvas units by the scaler's reference width over the display's width.
struct StickPull
{
    Engine::Vector2 knob;  // the knob's local position, inside the ring
    Engine::Vector2 push;  // length 0, or from MinAimDistance to 1
};
StickPull PullStick(Engine::Vector2 pointer, Engine::Vector2 ring, float referenceWidth, float displayWidth,
                    float ringRadius);

// One on-screen control of the battle HUD: a stick (dragged) or a plain button (pressed). What the
// battle hears of it goes through its model, which the user's input controller listens to.
class AimButton final : public Engine::Component,
                        public Engine::Injectable<AimButton>,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler,
                        public Engine::IDragHandler
{
public:
    // The dead zone, as a share of the ring's radius.
    static constexpr float MIN_AIM_DISTANCE = 0.25f;
    static constexpr float DISABLED_OPACITY = 0.3f;
    static constexpr float DRAG_OPACITY = 0.5f;

    void Construct(const IHudCamera* cameraController) { _cameraController = cameraController; }

    Ostrik::AimButton& Model() { return _model; }
    Engine::Event<Engine::Vector2>& OnDirChanged() { return _model.OnDirChanged; }
    Engine::Event<>& OnDown() { return _model.OnDown; }
    Engine::Event<Engine::Vector2>& OnUp() { return _model.OnUp; }
    const Engine::ReadOnlyReactiveProperty<Engine::Vector2>& Dir() const { return _model.Dir(); }

    bool Enabled() const { return _enabled; }
    // A held stick stays held.
    void SetEnabled(bool enabled);
    bool IsHeld() const { return _aimEnabled; }
    // Screen pixels from the ring's centre at which a pull pushes the stick fully; 0 before the
    // control has started.
    float PixelsForFullPush() const;
    static bool GlobalAimEnabled() { return _globalAimEnabled; }

    void SetCount(const std::string& text);
    void SetCount(int count);
    void SetCountActive(bool active);
    void SetIcon(Engine::SpritePtr sprite);
    void SetIcon(const std::string& address);
    void SetReloadProgress(float progress);

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;

    void Start() override;
    // Switched off while held, the stick lets go, so that neither it nor the shared global-aim
    // flag stays held for a finger that can no longer reach it.
    void OnDisable() override;

    void Load(const LayoutFields& f);

private:
    void LetGo();
    void ResetKnob();

    Engine::Image* _button = nullptr;
    Engine::Image* _circle = nullptr;
    AsyncImage* _icon = nullptr;
    Engine::Image* _background = nullptr;
    Engine::Image* _circleReloading = nullptr;
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::Text* _countText = nullptr;
    bool _canAiming = true;
    bool _countEnabled = true;
    bool _isAimingButton = false;
    bool _useGlobalAim = false;
    // The move stick reports its push in screen axes; the others turn it by the camera's yaw.
    bool _screenAxes = false;

    Engine::Canvas* _canvas = nullptr;
    Engine::CanvasScaler* _canvasScaler = nullptr;
    Engine::RectTransform* _circleRect = nullptr;
    Engine::Vector2 _defaultPosition;
    bool _aimEnabled = false;
    bool _enabled = false;
    const IHudCamera* _cameraController = nullptr;
    Ostrik::AimButton _model;

    static bool _globalAimEnabled;
};

// The auto-aim toggle.
class AimChangeButton final : public Engine::Component
{
public:
    void Init(Participant& player);
    void Load(const LayoutFields& f);
    void OnDestroy() override;

private:
    Engine::Button* _button = nullptr;
    Engine::SpritePtr _onImage;
    Engine::SpritePtr _offImage;
    Engine::Image* _image = nullptr;
    Engine::Ref<Participant> _player;
    Engine::Disposables _subscriptions;
    Engine::EventConnection _click = 0;
};

}  // namespace Ostrik::UI
