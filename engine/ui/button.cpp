/*
 * Handles clicks and text entry for controls that can be switched off. Every change of a field's
 * text goes through Store, which cuts, compares and shows it. Its result tells SetText whether to
 * raise the event.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/utf8.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace Engine
{

bool Selectable::IsInteractable() const
{
    return _interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::OnPointerClick(const PointerEventData&)
{
    if (isActiveAndEnabled() && IsInteractable())
        onClick.Invoke();
}

bool InputField::Store(std::string value)
{
    value = Utf8::FirstCharacters(std::move(value), static_cast<std::size_t>(_characterLimit));
    if (value == _text)
        return false;
    _text = std::move(value);
    if (Text* shown = _textComponent.Get())
        shown->SetText(_text);
    return true;
}

void InputField::SetText(std::string value)
{
    if (Store(std::move(value)))
        onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string value)
{
    Store(std::move(value));
}

void InputField::SetCharacterLimit(int limit)
{
    _characterLimit = limit < 0 ? 0 : limit;
    // Cuts the present text at once, with an event if that shortens it.
    SetText(_text);
}

void InputField::SetTextComponent(Text* text)
{
    _textComponent = text;
    if (text != nullptr)
        text->SetText(_text);
}

void InputField::Type(std::string_view characters)
{
    std::size_t at = 0;
    // Asked again for each character, since a listener may switch the field off midway. A two-byte
    // character is added whole.
    while (at < characters.size() && IsInteractable())
    {
        const std::size_t from = at;
        Utf8::Next(characters, at);
        SetText(_text + std::string(characters.substr(from, at - from)));
    }
}

void InputField::Paste(std::string_view characters)
{
    if (IsInteractable())
        SetText(_text + std::string(characters));
}

}  // namespace Engine
