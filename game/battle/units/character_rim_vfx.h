#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace Engine
{
class SkinnedMeshRenderer;
class Transform;
}  // namespace Engine

namespace Ostrik
{

class LevelUpBonus;

// Flashes a unit's model when it picks the armour bonus.
class CharacterRimVfx : public Engine::Component
{
public:
    // Set on the template.
    Engine::Transform* _model = nullptr;
    float _duration = 0.1f;
    Engine::Color _armorLevelUpBonusColor;

    void Setup(const LevelUpBonus& bonus);
    bool IsConfigured() const noexcept { return !_renderers.empty(); }

    // A template without a model, or a model without skinned renderers, is a configuration error
    // that is logged; the component then flashes nothing.
    void Awake() override;

private:
    std::vector<Engine::SkinnedMeshRenderer*> _renderers;
    Engine::Color _effectColor{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Ostrik
