/*
 * Registers the step components of the first battle as scene content, so that an entry in the
 * scene's data creates the component with its references set. AddStep works in two stages: the
 * entry's values are read into a closure, and applying that closure adds the component to a game
 * object and calls SetReferences. The names given to At and List have to match the members in the
 * data.
 */
#include "engine/core/game_object.h"
#include "game/core/loop/scene_content.h"
#include "game/tutorial/battle/first_battle_logic.h"
#include "game/tutorial/tutorial_installer.h"

namespace Ostrik::Tutorial
{

namespace
{

namespace FB = Ostrik::Assets::Scripts::Tutorial::FirstBattle;

SceneReference At(const ContentValues& v, const char* member)
{
    return SceneReference::At(v, member);
}
std::vector<SceneReference> List(const ContentValues& v, const char* member)
{
    return SceneReference::List(v, member);
}

// A step logic component whose references are read from its entry; they are looked up in the
// course when the component starts.
template <class T, class Read>
void AddStep(const char* name, Read read)
{
    // `read` has to return something that can be called with a T& and that owns what it captures,
    // because `v` is only lent for this first stage.
    SceneContent::Add(name,
                      [read](const ContentValues& v) -> ContentApply
                      {
                          auto set = read(v);
                          // The names are set in the same call that adds the component, so they
                          // are there when its start looks them up. The captures are const here
                          // and get copied into SetReferences, so one closure can serve several
                          // objects.
                          return [set](Engine::GameObject& object) { set(*object.AddComponent<T>()); };
                      });
}

}  // namespace

// Has to run before a scene with such entries is read. Class and string are paired by hand, and a
// wrong pair still compiles.
void AddFirstBattleSceneTypes()
{
    AddStep<FB::UI::StartStepLogic>("StartStepLogic",
                                    [](const ContentValues& v)
                                    {
                                        // The captures are filled from `v` at once; the inner
                                        // lambda sees only these copies.
                                        return [spawn = At(v, "playerSpawn"),
                                                off = List(v, "disableForTutorial"),
                                                armor = At(v, "armorCollectable")](FB::UI::StartStepLogic& c)
                                        { c.SetReferences(spawn, off, armor); };
                                    });
    // Built from the value's text and place instead of through At, because this reference may be
    // left out.
    AddStep<FB::UI::LeftJoystickLogic>(
        "LeftJoystickLogic",
        [](const ContentValues& v)
        {
            // Without one the hand points at the move stick itself.
            SceneReference target{v.Text("moveStickHandTarget"), v.Place("moveStickHandTarget")};
            return [target](FB::UI::LeftJoystickLogic& c) { c.SetReferences(target); };
        });
    AddStep<FB::UI::RunPointFirstLogic>(
        "RunPointFirstLogic",
        [](const ContentValues& v) {
            return [marker = At(v, "moveTarget")](FB::UI::RunPointFirstLogic& c) { c.SetReferences(marker); };
        });
    // AddStep calls a setter in any case, so a step without references supplies one that does
    // nothing.
    AddStep<FB::UI::UseAbilityLogic>("UseAbilityLogic",
                                     [](const ContentValues&) { return [](FB::UI::UseAbilityLogic&) {}; });
    AddStep<FB::PickMeleeWeaponLogic>("PickMeleeWeaponLogic",
                                      [](const ContentValues& v)
                                      {
                                          return [barrier = At(v, "barrier"),
                                                  pickup = At(v, "collectable")](FB::PickMeleeWeaponLogic& c)
                                          { c.SetReferences(barrier, pickup); };
                                      });
    AddStep<FB::ShowZombieLogic>(
        "ShowZombieLogic", [](const ContentValues& v)
        { return [barrier = At(v, "barrier")](FB::ShowZombieLogic& c) { c.SetReferences(barrier); }; });
    AddStep<FB::RightJoystickMeleeAttackLogic>(
        "RightJoystickMeleeAttackLogic",
        [](const ContentValues& v) {
            return [zombie = At(v, "zombie")](FB::RightJoystickMeleeAttackLogic& c)
            { c.SetReferences(zombie); };
        });
    AddStep<FB::PickGrenadeLogic>(
        "PickGrenadeLogic", [](const ContentValues& v)
        { return [marker = At(v, "moveTarget")](FB::PickGrenadeLogic& c) { c.SetReferences(marker); }; });
    AddStep<FB::UseGrenadeLogic>(
        "UseGrenadeLogic", [](const ContentValues& v)
        { return [zombies = List(v, "zombies")](FB::UseGrenadeLogic& c) { c.SetReferences(zombies); }; });
    // An entry with a barrier, a collectable and three boxes gives a setter that holds two single
    // names and a list of three.
    AddStep<FB::PickRangeWeaponLogic>("PickRangeWeaponLogic",
                                      [](const ContentValues& v)
                                      {
                                          return [barrier = At(v, "barrier"), pickup = At(v, "collectable"),
                                                  boxes = List(v, "boxes")](FB::PickRangeWeaponLogic& c)
                                          { c.SetReferences(barrier, pickup, boxes); };
                                      });
    // The member name moveTarget is used by three steps without a clash, since each reads it from
    // its own entry.
    AddStep<FB::RunPointBossLogic>(
        "RunPointBossLogic", [](const ContentValues& v)
        { return [marker = At(v, "moveTarget")](FB::RunPointBossLogic& c) { c.SetReferences(marker); }; });
    AddStep<FB::FightGrimLogic>("FightGrimLogic",
                                [](const ContentValues& v)
                                {
                                    return [barrier = At(v, "barrier"), spawn = At(v, "spawnPoint")](
                                               FB::FightGrimLogic& c) { c.SetReferences(barrier, spawn); };
                                });
}

}  // namespace Ostrik::Tutorial
