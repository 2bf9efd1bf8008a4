#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_command.h"
#include "engine/tween/tweens.h"

namespace Engine
{
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace Engine

namespace Ostrik
{

namespace UI
{
class LayoutFields;
}

// The base of every modal: it pops in over the earlier ones, reports how it ended (true after
// Close, false after Cancel) and destroys itself; it is never reused.
class BaseModal : public Engine::Component
{
public:
    using Callback = std::function<void()>;

    virtual Engine::Observable<bool> Show(Callback onClose = {}, Callback onCancel = {});
    // Close and Cancel end the modal once; a later call of either does nothing.
    virtual void Close();
    void Cancel();
    bool IsClosed() const { return _closed; }

    void Load(const UI::LayoutFields& f);

protected:
    void LoadModal(const UI::LayoutFields& f);
    void End(bool closed);

    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::Button* _closeButton = nullptr;
    float _startScale = 0.2f;
    float _startFade = 0.2f;
    float _duration = 0.4f;
    Engine::RectTransform* _rectTransform = nullptr;
    Callback _onCancel;
    Callback _onClose;
    Engine::ReactiveCommand<bool> _closeObservable;
    bool _closed = false;
    bool _closeBound = false;
    Engine::Tween _popIn;
};

}  // namespace Ostrik
