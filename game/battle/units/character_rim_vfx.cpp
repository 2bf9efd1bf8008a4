/*
 * Gathers the skinned renderers under _model once in Awake, and Setup passes that stored list to
 * RimFlash with the colour and duration; Awake therefore has to run first, and renderers added
 * later are not included.
 */
#include "game/battle/units/character_rim_vfx.h"

#include "engine/core/debug.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "game/battle/units/level_up_bonus.h"
#include "game/battle/units/rim_flash.h"

namespace Ostrik
{

void CharacterRimVfx::Awake()
{
    if (_model != nullptr)
        _renderers = _model->gameObject().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true);
    if (_renderers.empty())
        Engine::Debug::LogError("CharacterRimVfx is not configured");
}

void CharacterRimVfx::Setup(const LevelUpBonus& bonus)
{
    if (bonus.Kind() == LevelUpBonusKind::DamageReductionBonus)
        _effectColor = _armorLevelUpBonusColor;
    RimFlash::Flash(*this, _renderers, _effectColor, _duration);
}

}  // namespace Ostrik
