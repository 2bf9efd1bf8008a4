/*
 * Puts a line of speech into the bubble, shows the object, pops the bubble and lays everything out
 * again. Load supplies the text field and the bubble; a null one is skipped, so the object can
 * still be shown and hidden without it.
 */
#include "game/tutorial/objects/talking_head.h"

#include "engine/core/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

void TalkingHead::ShowText(const std::string& text)
{
    if (_textField != nullptr)
        _textField->SetText(text);
    gameObject().SetActive(true);
    if (_bubbleRect != nullptr)
    {
        auto& bubble = _bubbleRect->transform();
        // Grows to 1.2 and back to 1, 0.15 seconds each way, so the pop lasts 0.3 seconds and is
        // tied to this object by the link.
        Engine::Tweens::Of(world())
            .CreateSequence()
            .Append(Engine::Tweens::Scale(bubble, PopScale, PopSeconds))
            .Append(Engine::Tweens::Scale(bubble, 1.0f, PopSeconds))
            .SetLink(gameObject());
    }
    if (auto* own = gameObject().GetComponent<Engine::RectTransform>())
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*own);
}

void TalkingHead::Hide()
{
    gameObject().SetActive(false);
}

const std::string& TalkingHead::Text() const
{
    // The method returns a reference, so the empty result must outlive the call; a temporary would
    // dangle.
    static const std::string none;
    return _textField != nullptr ? _textField->text() : none;
}

void TalkingHead::Load(const LayoutFields& f)
{
    _textField = f.Ref<Engine::Text>("_textField");
    _bubbleRect = f.Ref<Engine::RectTransform>("_bubbleRect");
}

}  // namespace Ostrik::UI
