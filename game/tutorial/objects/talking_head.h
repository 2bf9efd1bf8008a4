#pragma once

#include <string>

#include "engine/core/component.h"

namespace Engine
{
class RectTransform;
class Text;
}  // namespace Engine

namespace Ostrik::UI
{
class LayoutFields;

// The tutorial's speaker: a text in a bubble that pops when it speaks.
class TalkingHead final : public Engine::Component
{
public:
    static constexpr float PopScale = 1.2f;
    static constexpr float PopSeconds = 0.15f;

    void ShowText(const std::string& text);
    void Hide();
    const std::string& Text() const;

    void Load(const LayoutFields& f);

private:
    Engine::Text* _textField = nullptr;
    Engine::RectTransform* _bubbleRect = nullptr;
};

}  // namespace Ostrik::UI
