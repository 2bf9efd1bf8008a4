/*
 * Builds fully dressed players for tests of animation, sound and visual effects, without needing
 * any content files. The fixture first prepares what the units share: a camera, an animator
 * controller and one template per effect kind. MakeUnit then assembles a player from a template,
 * hands it the fixture's recording audio, effect parents and debug settings, and initializes it.
 * Sounds the unit plays end up in the audio log, and its effects appear under the Vfx parent,
 * where ShownEffects reads them back. Units keep pointers to these fixture members, so they are
 * meant to live no longer than the fixture.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/io/object_pool.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/battle/match/character_audio_controller.h"
#include "game/battle/match/character_vfx_controller.h"
#include "game/battle/units/battle_audio.h"
#include "game/battle/units/character_animator.h"
#include "game/battle/units/character_rim_vfx.h"
#include "game/battle/units/damage_blink_vfx.h"
#include "game/battle/units/vfx_helper.h"
#include "game/battle/units/weapon_blink_vfx.h"
#include "game/battle/units/weapon_controller.h"
#include "tests/game/battle/progress_fixture.h"

namespace Ostrik::Tests
{

// What the units asked the audio service to play, in order.
class RecordingAudio final : public IBattleAudio
{
public:
    // Reduces the three kinds of sound request to one comparable text, so a test can check the
    // order of mixed requests in a single list.
    struct Played
    {
        std::string sound;  // clip address, sound document id or cue name
        bool ownSource;     // on the unit's source rather than the service's
    };
    void Play(const Engine::AudioClipPtr& clip, Engine::AudioSource* source) override
    {
        // A null clip is still logged, with an empty name, so a request without a clip shows up in
        // the order instead of vanishing. The same holds below for a sound that has no id.
        played.push_back({clip ? clip->address() : "", source != nullptr});
    }
    void Play(const Data::Sound& sound, Engine::AudioSource* source) override
    {
        played.push_back({sound.id.value_or(""), source != nullptr});
    }
    void Play(SoundId sound, Engine::AudioSource* source) override
    {
        played.push_back({EnumExtensions::GameDataId(sound), source != nullptr});
    }
    std::vector<Played> played;
};

// Supplies the two transforms under which bullets and effects are placed. It makes them as objects
// of the given scene and keeps references only, so the scene must outlive it.
class FixedParents final : public IBattleParents
{
public:
    explicit FixedParents(Engine::Scene& scene)
        : _bullets(scene.CreateGameObject("Bullets")->transform()),
          _vfx(scene.CreateGameObject("Vfx")->transform())
    {
    }
    Engine::Transform& Bullets() const override { return _bullets; }
    Engine::Transform& Vfx() const override { return _vfx; }

private:
    Engine::Transform& _bullets;
    Engine::Transform& _vfx;
};

// A weapon of a given animation set that does nothing else.
class PoseWeapon final : public Weapon
{
public:
    PoseWeapon(Engine::World& world, Data::WeaponAnimationSet set) : Weapon(ShippedGameData(), world)
    {
        AnimationSet = set;
    }
    bool Attack(Character&, Engine::Transform&, Engine::Vector3) override { return false; }
};

// Players with every presentation part, an animator that knows every parameter, a camera that sees
// the origin, and effects that are plain pooled objects named after their kind.
class PresentationFixture : public ProgressFixture
{
protected:
    // The parents need the scene while members are being initialized, which works because the
    // scene belongs to the base class and is ready by then.
    PresentationFixture() : parents(scene)
    {
        auto* cameraObject = scene.CreateGameObject("Camera");
        cameraObject->transform().SetPosition({0, 10, -20});
        // Must follow the positioning, since the view direction is worked out from where the
        // camera stands at that moment.
        cameraObject->transform().LookAt(Engine::Vector3::zero());
        camera = cameraObject->AddComponent<Engine::Camera>();
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->name = "Unit";
        // An animator can set only parameters its controller declares, so each flag the character
        // animator uses is listed with its type. A new flag there needs an entry here too.
        for (std::string_view flag :
             {CharacterAnimator::IS_MOVE, CharacterAnimator::IS_DASH, CharacterAnimator::IS_ATTACK,
              CharacterAnimator::IS_AIMING, CharacterAnimator::NO_WEAPON, CharacterAnimator::HAS_AR,
              CharacterAnimator::HAS_SHOTGUN, CharacterAnimator::HAS_KNIFE, CharacterAnimator::HAS_RPG,
              CharacterAnimator::HAS_SNIPE, CharacterAnimator::HAS_UZI, CharacterAnimator::HAS_PISTOL,
              CharacterAnimator::HAS_MINIGUN, CharacterAnimator::HAS_KATANA, CharacterAnimator::HAS_STICK,
              CharacterAnimator::HAS_AXE})
            controller->parameters.push_back(
                {std::string(flag), Engine::AnimatorControllerParameterType::Bool});
        for (std::string_view value : {CharacterAnimator::FORWARD, CharacterAnimator::RIGHT})
            controller->parameters.push_back(
                {std::string(value), Engine::AnimatorControllerParameterType::Float});
        for (const char* state :
             {"NO_WEAPON", "AR", "MELEE", "SHOTGUN", "RPG", "PISTOL", "SNIPE", "UZI", "MINIGUN"})
            controller->states.push_back({state, nullptr, 1.0f});
        animatorController = controller;
        // Effect i takes the name at index i, so the array's size must not exceed the name list,
        // and the order has to match the one the effects controller uses. The five-second duration
        // gives tests time to see an effect before it ends.
        for (std::size_t i = 0; i < effects.size(); ++i)
            effects[i] = std::make_shared<Engine::Template>(
                std::string(CharacterVfxController::EffectNames[i]),
                [](Engine::GameObject& root) { root.AddComponent<VfxHelper>()->Duration = 5.0f; });
    }

    // Shortcuts to the parts of one unit. The scene owns the objects, so the pointers are good
    // only as long as the unit's game object exists.
    struct Unit
    {
        Player* player;
        CharacterAnimator* animator;
        CharacterVfxController* vfx;
        CharacterRimVfx* rim;
        DamageBlinkVfx* blink;
        WeaponBlinkVfx* glow;
        std::vector<Engine::SkinnedMeshRenderer*> skins;
    };

    // Built from a template, as content would, so every part wakes with its values set.
    Unit MakeUnit(const std::string& name, Engine::Vector3 at = {})
    {
        Unit unit{};
        const Engine::Template unitTemplate(
            name,
            [&](Engine::GameObject& root)
            {
                // The lambda captures the local unit by reference and fills it while Instantiate
                // runs, which is why the pointers are usable right after that call. The template
                // is a local as well and serves for this one unit.
                auto& p = *root.AddComponent<Player>();
                p.LevelController = root.AddComponent<LevelController>();
                auto* model = root.scene().CreateGameObject("Model", &root.transform());
                Engine::Animator* engineAnimator = model->AddComponent<Engine::Animator>();
                engineAnimator->SetRuntimeAnimatorController(animatorController);
                for (const char* part : {"Torso", "Head"})
                {
                    auto* skin = root.scene()
                                     .CreateGameObject(part, &model->transform())
                                     ->AddComponent<Engine::SkinnedMeshRenderer>();
                    // Each part gets a material of its own, so a blink or rim effect has to reach
                    // both renderers; with one shared material, a change to the torso would show
                    // on the head as well.
                    skin->SetSharedMaterial(std::make_shared<Engine::Material>(
                        Engine::Shader::Find(Engine::Shader::DefaultLitName)));
                    unit.skins.push_back(skin);
                }
                unit.animator = root.AddComponent<CharacterAnimator>();
                unit.animator->Animator = engineAnimator;
                auto* audioController = root.AddComponent<CharacterAudioController>();
                audioController->AudioSource = root.AddComponent<Engine::AudioSource>();
                unit.blink = root.AddComponent<DamageBlinkVfx>();
                unit.blink->_model = &model->transform();
                unit.rim = root.AddComponent<CharacterRimVfx>();
                unit.rim->_model = &model->transform();
                // The bonus colours differ from one another, blue for armour, orange for damage
                // and green for damage to zombies, so a test can tell from the colour which bonus
                // is shown.
                unit.rim->_armorLevelUpBonusColor = Engine::Color(0, 0, 1, 1);
                unit.glow = root.AddComponent<WeaponBlinkVfx>();
                unit.glow->_damageBonusColor = Engine::Color(1, 0.5f, 0, 1);
                unit.glow->_damageZombieBonusColor = Engine::Color(0, 1, 0, 1);
                unit.vfx = root.AddComponent<CharacterVfxController>();
                unit.vfx->Effects = effects;
                unit.vfx->_body = &model->transform();
                unit.vfx->_damageBlinkVfx = unit.blink;
                unit.vfx->_characterRimVfx = unit.rim;
                unit.vfx->_weaponBlinkVfx = unit.glow;
                Character::Parts parts;
                parts.collider = root.AddComponent<Engine::CapsuleCollider>();
                parts.animator = unit.animator;
                parts.weaponController = root.AddComponent<WeaponController>();
                parts.vfxController = unit.vfx;
                parts.audioController = audioController;
                parts.renderer = unit.skins.front();
                // Comes last because the parts it hands over, among them the first skin as the
                // unit's renderer, have to exist by then.
                p.SetParts(parts);
            });
        Engine::GameObject* object = scene.Instantiate(unitTemplate, at, Engine::Quaternion::identity());
        Player& player = *object->GetComponent<Player>();
        // Services are handed over after the components exist and before Init, which starts the
        // player with the hero set just above it. A part added to the template that needs a
        // service must get it in this stretch.
        player.Construct(gameData, nullptr, nullptr);
        player.LevelController->Construct(gameData, &draw, &clock);
        object->GetComponent<CharacterAudioController>()->Cosntruct(&audio);
        unit.blink->Construct(&debug);
        unit.vfx->Construct(&parents, &debug);
        player.SetHero(std::make_shared<FakeHero>());
        player.Init(name);
        unit.player = &player;
        return unit;
    }

    // The effects out of the pool now, by kind name.
    std::vector<std::string> ShownEffects()
    {
        std::vector<std::string> names;
        for (int i = 0; i < parents.Vfx().childCount(); ++i)
        {
            Engine::GameObject& effect = parents.Vfx().GetChild(i)->gameObject();
            // Pooled effects may stay under the parent after use, so being a child is not enough:
            // the object must be active and also marked by the pool as handed out. Two running
            // effects of a kind give the name twice.
            if (effect.activeSelf() && Engine::ObjectPool::IsSpawned(&effect))
                names.push_back(effect.name());
        }
        return names;
    }
    // Counts 0.02 seconds per frame, so 1.0 runs 50 frames. Adding 0.5 rounds to the nearest
    // frame; without it a quotient a hair under 50 would be cut to 49.
    void Seconds(double seconds) { runner.RunFrames(static_cast<int>(seconds / 0.02 + 0.5)); }

    RecordingAudio audio;
    BattleDebug debug;
    FixedParents parents;
    Engine::Camera* camera = nullptr;
    std::shared_ptr<const Engine::AnimatorController> animatorController;
    std::array<std::shared_ptr<const Engine::Template>, 10> effects;
};

}  // namespace Ostrik::Tests
