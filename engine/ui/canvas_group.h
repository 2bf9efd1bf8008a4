#pragma once

#include "engine/core/component.h"

namespace Engine
{

// Alpha and input gates for a whole subtree. Alphas multiply down the tree; a group that ignores
// its parents starts the product (and the gates) afresh.
class CanvasGroup : public Component
{
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float value) { _alpha = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    // False refuses pointer presses, drags and clicks on everything below.
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // False lets pointers pass through everything below to what lies beneath.
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // The product of the enabled groups' alphas on the object and above it.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Engine
