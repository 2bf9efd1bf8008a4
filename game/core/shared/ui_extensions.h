#pragma once

#include "engine/math/vector2.h"

namespace Engine
{
class RectTransform;
}

namespace Ostrik
{

class UiExtensions
{
public:
    // The element's anchored position plus those of its ancestors, stopping before `target`; without
    // `target` above it the walk ends at the top of the UI tree (the last ancestor with a rectangle).
    static Engine::Vector2 GetRelativePostion(const Engine::RectTransform& rectTransform,
                                              const Engine::RectTransform* target);
};

}  // namespace Ostrik
