#pragma once

#include "engine/core/component.h"

namespace Engine
{
class Animator;
}

namespace Ostrik::Tutorial
{

// A gate on the tutorial's course; its animator opens and closes it.
class TutorialBarrier final : public Engine::Component
{
public:
    static constexpr const char* IsOpenParameter = "isOpen";

    void Open();
    // For content; no step closes a gate.
    void Close();
    bool IsOpen() const;

    void SetAnimator(Engine::Animator* animator) { _animator = animator; }

private:
    Engine::Animator* _animator = nullptr;
};

}  // namespace Ostrik::Tutorial
