#pragma once

#include <string>

#include "engine/core/component.h"

namespace Engine
{
class Animator;
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ostrik::UI
{
class LayoutFields;
}

namespace Ostrik::Tutorial
{

// The menu's pointing hand, tapping on a target, with an optional text bubble beside it.
class TutorialHandMenu final : public Engine::Component
{
public:
    enum class TextPosition : int
    {
        Right = 0,
        Top = 1,
        Bottom = 2,
    };

    void Focus(Engine::RectTransform& target, const std::string& text, TextPosition textPosition);
    void Disable();

    void Awake() override { Disable(); }
    void Load(const UI::LayoutFields& f);

private:
    Engine::Animator* _animator = nullptr;
    Engine::GameObject* _hand = nullptr;
    Engine::GameObject* _bubbleWrapper = nullptr;
    Engine::RectTransform* _bubble = nullptr;
    Engine::Text* _textField = nullptr;
};

}  // namespace Ostrik::Tutorial
