#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

// What the menu screens do to the parts their layouts may leave out.
namespace Ostrik::UI::Widgets
{

inline void Show(Engine::GameObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

inline void Show(Engine::Component* component, bool shown)
{
    if (component != nullptr)
        component->gameObject().SetActive(shown);
}

inline void Write(Engine::Text* text, std::string value)
{
    if (text != nullptr)
        text->SetText(std::move(value));
}

}  // namespace Ostrik::UI::Widgets
