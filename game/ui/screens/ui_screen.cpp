/*
 * Fades main-menu screens in and out through their canvas group and reads their layout values.
 * Show and Hide share one tween, and each stops the running one first, so the latest call wins. A
 * screen without a canvas group switches on or off at once.
 */
#include "game/ui/screens/ui_screen.h"

#include "engine/math/mathf.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik
{

void UIScreen::SetFade(float value)
{
    if (_canvasGroup != nullptr)
        _canvasGroup->SetAlpha(value);
}

void UIScreen::Show(float appearStartAlpha, float fadeDuration)
{
    _openTime = time().realtimeSinceStartup();
    gameObject().SetActive(true);
    // Stopped without completing, or the end of a cut-off hide would switch the object off again.
    _fade.Kill(false);
    if (_canvasGroup == nullptr)
        return;
    _canvasGroup->SetAlpha(appearStartAlpha);
    _fade = Engine::UiTweens::Fade(*_canvasGroup, 1.0f, fadeDuration);
    _canvasGroup->SetInteractable(true);
}

void UIScreen::Hide(float fadeDuration)
{
    // Counted from the last Show and rounded half to even: 12.5 is reported as 12, 13.5 as 14.
    const float visited = time().realtimeSinceStartup() - _openTime;
    if (_analytics != nullptr)
        _analytics->ScreenVisited(_type, static_cast<int>(Engine::Mathf::RoundHalfEven(visited)));
    _fade.Kill(false);
    if (_canvasGroup == nullptr)
    {
        gameObject().SetActive(false);
        OnHide.Invoke();
        return;
    }
    // Input stops at once, while the object stays active until the fade ends.
    _canvasGroup->SetInteractable(false);
    const Engine::Ref<Engine::Component> self(this);
    _fade = Engine::UiTweens::Fade(*_canvasGroup, 0.0f, fadeDuration)
                .OnComplete(
                    [self, this]
                    {
                        if (self.Get() == nullptr)
                            return;
                        gameObject().SetActive(false);
                        OnHide.Invoke();
                    });
}

void UIScreen::LoadScreen(const UI::LayoutFields& f)
{
    _type = f.Enum("Type", _type);
    _canvasGroup = f.Ref<Engine::CanvasGroup>("_canvasGroup");
}

void UIScreen::Load(const UI::LayoutFields& f)
{
    LoadScreen(f);
}

void GlobalUi::Load(const UI::LayoutFields& f)
{
    Engine::GameObject* root = f.Object("ModalsRoot");
    _modalsRoot = root != nullptr ? &root->transform() : nullptr;
}

}  // namespace Ostrik
