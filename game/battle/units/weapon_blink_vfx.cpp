/*
 * Pulses the materials of a weapon model in a colour chosen by the bonus, then puts the old values
 * back. Setup picks the colour, ends earlier pulses, remembers the material's present values and
 * builds one tween sequence per active renderer; the end of a sequence calls Restore.
 * _usesDefaultShader, set in Setup, tells both the tweens and Restore which set of shader
 * properties is in use.
 */
#include "game/battle/units/weapon_blink_vfx.h"

#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/tween/tweens.h"
#include "game/battle/units/level_up_bonus.h"
#include "game/battle/units/rim_flash.h"

namespace Ostrik
{

void WeaponBlinkVfx::Awake()
{
    // Setup compares this pointer with a material's shader to choose the pulse, so Awake has to
    // run first.
    _defaultShader = Engine::Shader::Find(Engine::Shader::DefaultLitName);
}

std::optional<Engine::Color> WeaponBlinkVfx::GlowColor(const LevelUpBonus& bonus) const
{
    switch (bonus.Kind())
    {
        case LevelUpBonusKind::AttackSpeedBonus:
            return _speedAttackBonusColor;
        case LevelUpBonusKind::DamageBonus:
            return _damageBonusColor;
        case LevelUpBonusKind::DamageToZombieBonus:
            return _damageZombieBonusColor;
        case LevelUpBonusKind::StunChanceBonus:
            return _stunBonusColor;
        default:
            return std::nullopt;
    }
}

void WeaponBlinkVfx::Setup(const LevelUpBonus& bonus, const std::vector<Engine::MeshRenderer*>& renderers)
{
    const std::optional<Engine::Color> color = GlowColor(bonus);
    // Leaves before touching anything, so a bonus without a colour does not cut a running glow
    // short.
    if (renderers.empty() || !color)
        return;
    _effectColor = *color;
    // Old pulses end before new ones start; otherwise both would write to the same material
    // properties.
    for (auto& sequence : _sequenses)
        sequence.Kill();
    _sequenses.clear();
    _renderers.assign(renderers.begin(), renderers.end());

    Engine::Material* first = renderers.front()->material();
    if (first == nullptr)
        return;
    auto& tweens = Engine::Tweens::Of(world());
    // The first renderer decides for the whole model: its shader picks the branch, and its values
    // are the ones Restore writes to the others too.
    _usesDefaultShader = first->shader() == _defaultShader;
    if (_usesDefaultShader)
        _defaultColor = first->GetColor(EmissionProperty);
    else
    {
        // In this branch _defaultColor holds the edge colour, not the emission colour.
        _defaultColor = first->GetColor(EdgeColorProperty);
        _defaultDissolve = first->GetFloat(DissolveProperty);
        _defaultEdgeWidth = first->GetFloat(EdgeWidthProperty);
        _defaultEdgeColorIntensity = first->GetFloat(EdgeColorIntensityProperty);
    }
    ForActiveRenderers(renderers,
                       [&](Engine::MeshRenderer& renderer)
                       {
                           // The tweens run in later frames, when the renderer may be gone, so
                           // their callbacks hold a Ref and look it up on each step.
                           const Engine::Ref<Engine::MeshRenderer> ref(&renderer);
                           Engine::Sequence sequence = tweens.CreateSequence();
                           if (_usesDefaultShader)
                           {
                               // t runs from 0 to 1 and back; at 0.5 the emission is halfway
                               // between the stored and the glow colour.
                               auto emission = [ref, from = _defaultColor, to = _effectColor](float t)
                               {
                                   if (auto* r = ref.Get())
                                       r->material()->SetColor(EmissionProperty,
                                                               Engine::Color::Lerp(from, to, t));
                               };
                               sequence.Append(tweens.To<float>(0.0f, 1.0f, _durationEffectOn, emission))
                                   .Append(tweens.To<float>(1.0f, 0.0f, _durationEffectOn, emission));
                           }
                           else
                           {
                               Engine::Material* material = renderer.material();
                               // These three values are set at once and hold for the whole pulse.
                               // Only the intensity moves: with the default fields it goes from 0
                               // to 1 in 0.2 s and back to 0 in another 0.2 s.
                               material->SetColor(EdgeColorProperty, _effectColor);
                               material->SetFloat(DissolveProperty, DamageDissolve);
                               material->SetFloat(EdgeWidthProperty, DamageEdgeWidth);
                               auto intensity = [ref](float value)
                               {
                                   if (auto* r = ref.Get())
                                       r->material()->SetFloat(EdgeColorIntensityProperty, value);
                               };
                               sequence
                                   .Append(tweens.To<float>(DamageEdgeColorStartIntensity, _intensity,
                                                            _durationEffectOn, intensity))
                                   .Append(tweens.To<float>(_intensity, 0.0f, _durationEffectOff, intensity));
                           }
                           sequence.OnComplete([this] { Restore(); }).SetLink(*this);
                           _sequenses.push_back(sequence);
                       });
}

void WeaponBlinkVfx::Restore()
{
    for (const auto& ref : _renderers)
    {
        Engine::MeshRenderer* renderer = ref.Get();
        if (renderer == nullptr || !renderer->gameObject().activeInHierarchy())
            return;  // the next Setup ends what is left
        Engine::Material* material = renderer->material();
        if (_usesDefaultShader)
            material->SetColor(EmissionProperty, _defaultColor);
        else
        {
            material->SetColor(EdgeColorProperty, _defaultColor);
            material->SetFloat(DissolveProperty, _defaultDissolve);
            material->SetFloat(EdgeWidthProperty, _defaultEdgeWidth);
            material->SetFloat(EdgeColorIntensityProperty, _defaultEdgeColorIntensity);
        }
    }
    // Reached only when no renderer was missing or inactive; emptying the list also turns
    // IsGlowing false.
    for (auto& sequence : _sequenses)
        sequence.Kill();
    _sequenses.clear();
}

}  // namespace Ostrik
