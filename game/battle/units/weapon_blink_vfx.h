#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/tween/sequence.h"

namespace Engine
{
class MeshRenderer;
class Shader;
}  // namespace Engine

namespace Ostrik
{

class LevelUpBonus;

// Makes the current weapon's model glow once in the colour of a picked bonus: an emission pulse on
// the default lit shader, an edge pulse on the weapons' own shader. A bonus without a glow colour
// of its own shows no glow.
class WeaponBlinkVfx : public Engine::Component
{
public:
    static constexpr float DamageDissolve = 0.5f;
    static constexpr float DamageEdgeWidth = 1.0f;
    static constexpr float DamageEdgeColorStartIntensity = 0.0f;
    static constexpr std::string_view EdgeColorProperty = "_EdgeColor";
    static constexpr std::string_view DissolveProperty = "_Dissolve";
    static constexpr std::string_view EdgeWidthProperty = "_EdgeWidth";
    static constexpr std::string_view EdgeColorIntensityProperty = "_EdgeColorIntensity";
    static constexpr std::string_view EmissionProperty = "_EmissionColor";

    // Set on the template.
    float _durationEffectOn = 0.2f;
    float _durationEffectOff = 0.2f;
    float _intensity = 1.0f;
    Engine::Color _speedAttackBonusColor;
    Engine::Color _damageBonusColor;
    Engine::Color _damageZombieBonusColor;
    Engine::Color _stunBonusColor;

    void Setup(const LevelUpBonus& bonus, const std::vector<Engine::MeshRenderer*>& renderers);
    // The colour of the last glow; the zero colour before any.
    Engine::Color EffectColor() const noexcept { return _effectColor; }
    bool IsGlowing() const noexcept { return !_sequenses.empty(); }

    void Awake() override;

private:
    std::optional<Engine::Color> GlowColor(const LevelUpBonus& bonus) const;
    void Restore();

    std::vector<Engine::Ref<Engine::MeshRenderer>> _renderers;
    std::shared_ptr<const Engine::Shader> _defaultShader;
    bool _usesDefaultShader = false;
    Engine::Color _effectColor{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Color _defaultColor;
    float _defaultDissolve = 0.0f;
    float _defaultEdgeWidth = 0.0f;
    float _defaultEdgeColorIntensity = 0.0f;
    std::vector<Engine::Sequence> _sequenses;
};

}  // namespace Ostrik
