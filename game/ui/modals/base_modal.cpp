/*
 * Runs a modal's life from its layout fields to its destruction. Load fills the references and the
 * animation settings, Show activates the object, stores the callbacks and starts the pop-in, and
 * Close and Cancel both lead to End. Show hands back the observable on which End later reports the
 * outcome.
 */
#include "game/ui/modals/base_modal.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/ui_layout.h"

namespace Ostrik
{

Engine::Observable<bool> BaseModal::Show(Callback onClose, Callback onCancel)
{
    if (_rectTransform == nullptr)
        _rectTransform = &Engine::EnsureRect(gameObject());
    gameObject().SetActive(true);
    transform().SetAsLastSibling();
    _onClose = std::move(onClose);
    _onCancel = std::move(onCancel);
    // The flag keeps a repeated Show from adding a second listener to the button.
    if (_closeButton != nullptr && !_closeBound)
    {
        _closeBound = true;
        _closeButton->onClick.Add([this] { Cancel(); });
    }
    if (_canvasGroup != nullptr)
    {
        Engine::Transform& group = _canvasGroup->transform();
        group.SetLocalScale(Engine::Vector3(_startScale, _startScale, _startScale));
        _canvasGroup->SetAlpha(_startFade);
        // Scale and fade run side by side, by default both from 0.2 to 1 over 0.4 seconds. Without
        // a canvas group the modal appears at once.
        _popIn = Engine::Tweens::Of(world())
                     .CreateSequence()
                     .Append(Engine::Tweens::Scale(group, 1.0f, _duration).SetEase(Engine::Ease::OutBack))
                     .Join(Engine::UiTweens::Fade(*_canvasGroup, 1.0f, _duration))
                     .SetLink(gameObject());
    }
    return _closeObservable.AsObservable();
}

void BaseModal::End(bool closed)
{
    if (_closed)
        return;
    // Set first, so a callback that itself calls Close or Cancel doesn't end the modal again.
    _closed = true;
    const Callback callback = closed ? _onClose : _onCancel;
    if (callback)
        callback();
    _closeObservable.Execute(closed);
    Engine::Destroy(&gameObject());
}

void BaseModal::Close()
{
    End(true);
}

void BaseModal::Cancel()
{
    End(false);
}

void BaseModal::LoadModal(const UI::LayoutFields& f)
{
    _canvasGroup = f.Has("_canvasGroup") ? f.Ref<Engine::CanvasGroup>("_canvasGroup")
                                         : GetComponentInChildren<Engine::CanvasGroup>(true);
    _closeButton = f.Ref<Engine::Button>("_closeButton");
    _startScale = f.Float("_startScale", _startScale);
    _startFade = f.Float("_startFade", _startFade);
    _duration = f.Float("_duration", _duration);
}

void BaseModal::Load(const UI::LayoutFields& f)
{
    LoadModal(f);
}

}  // namespace Ostrik
