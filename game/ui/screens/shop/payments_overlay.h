#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/di/lifecycle.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tweens.h"

namespace Engine
{
class Image;
class MessageBroker;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ostrik
{

enum class PaymentErrorType : int;
namespace UI
{
class LayoutFields;
}

// Follows every purchase: a dimmed, spinning wait while the backend books it and a sliding notice
// when it fails. A wait that hears nothing within its time limit ends as a failure, so the player
// is never left behind the dimmed screen.
class PaymentsOverlay final : public Engine::Component, public Engine::Injectable<PaymentsOverlay>
{
public:
    // The broker the shop and the store publish on.
    void Construct(Engine::MessageBroker& broker) { _broker = &broker; }
    bool Pending() const { return _pending; }
    // "not enough coins", "not enough bucks", else "purchase failed".
    static std::string FailureText(PaymentErrorType error);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Load(const UI::LayoutFields& f);

private:
    void ShowBackground();
    void HideBackground();
    void ShowFailure(PaymentErrorType error);

    Engine::Image* _background = nullptr;
    Engine::Image* _preloader = nullptr;
    Engine::RectTransform* _notification = nullptr;
    Engine::Image* _notificationIcon = nullptr;
    Engine::Text* _notificationText = nullptr;
    Engine::SpritePtr _errorIcon;
    // Real seconds a wait may last before it is shown as failed.
    float _timeLimit = 30.0f;

    Engine::MessageBroker* _broker = nullptr;
    bool _pending = false;
    Engine::Tween _bgFadeTween;
    Engine::Tween _notificationTween;
    Engine::Disposables _subscription;
    Engine::Disposables _limit;
};

}  // namespace Ostrik
