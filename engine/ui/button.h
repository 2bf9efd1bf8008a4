#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"

namespace Engine
{

class Text;

// A control that can be switched off for input.
class Selectable : public Component
{
public:
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Its own flag and the canvas groups above.
    bool IsInteractable() const;

private:
    bool _interactable = true;
};

// Raises onClick, listeners in the order they were added, for a click while interactable.
class Button : public Selectable, public IPointerClickHandler
{
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;
};

// A text the user edits. onValueChanged fires for every change, a set from code included.
class InputField : public Selectable
{
public:
    Event<const std::string&> onValueChanged;

    const std::string& text() const { return _text; }
    // Cut to the character limit; fires onValueChanged when the text changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    // 0 for none; counted in characters (UTF-8 code points).
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);

    // The text that shows the value, kept in step; may be null.
    Text* textComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);

    // The user types: each character is added on its own, with its own event. Refused while not
    // interactable; characters past the limit are dropped.
    void Type(std::string_view characters);
    // The user pastes: the text is added at once, with one event.
    void Paste(std::string_view characters);

private:
    bool Store(std::string value);

    std::string _text;
    int _characterLimit = 0;
    Ref<Text> _textComponent;
};

}  // namespace Engine
