/*
 * Runs one duel on the battle-royale arena: a player with a loaded AK47 finds its target by itself
 * and fires until the other dies, then the victim's own event is compared with the broadcast death
 * message. Both listeners are attached before the first shot, and the target is confirmed before
 * the attack starts.
 */
#include <optional>

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/rx/message_broker.h"
#include "game/battle/match/arena.h"
#include "game/core/shared/broker_messages.h"
#include "tests/game/battle/weapon_fixture.h"

namespace Ostrik::Tests
{
namespace
{

class ShootoutTest : public WeaponFixture
{
};

TEST_F(ShootoutTest, OneUnitShootsAnotherAcrossTheArenaUntilItDies)
{
    const ArenaData arena = ArenaData::Load(OSTRIK_CONTENT_DIR "/battle/arenas/BattleRoyale.arena.json");
    ArenaBuilder::Build(scene, arena);

    // Two cells apart on the map grid, in the open middle of the arena.
    Player& shooter = Spawn("Shooter", {0, 0, -5}, 1000.0f, {0, 0, 1});
    Player& victim = Spawn("Victim", {0, 0, 30}, 300.0f, {0, 0, -1});
    ASSERT_NE(shooter.MapCell(), victim.MapCell());
    // The ray below is cast straight after the scene is built, so the transforms are handed to
    // physics first. Its length of 35 is the gap between the units, from z -5 to z 30.
    Engine::Physics::Of(world).SyncTransforms();
    ASSERT_FALSE(Engine::Physics::Of(world).Raycast({0, 1.2f, -5}, {0, 0, 1}, 35.0f, layers.WallMask));

    WeaponController& holder = *shooter.WeaponController();
    holder.CollectWeapon(Range(WeaponId::AK47));
    const auto weapon = holder.RangeWeapon().Value();
    Load(*weapon);

    std::optional<DeathInfo> death;
    victim.OnDeath.Add([&](const DeathInfo& info) { death = info; });
    std::optional<DeathInfo> published;
    auto feed = Engine::MessageBroker::Of(world).Receive<CharacterDeathMessage>().Subscribe(
        [&](const CharacterDeathMessage& m) { published = m.DeathInfo(); });

    Seconds(1.1);  // the target controller gathers its candidates
    ASSERT_EQ(shooter.TargetController()->Target(), &victim);
    holder.StartAttack();
    // The limit turns a duel that never ends into a failure instead of a hang.
    ASSERT_TRUE(runner.RunUntil([&] { return victim.IsDied(); }, 1000));

    ASSERT_TRUE(death.has_value());
    EXPECT_EQ(death->SourceCharacter().Get(), &shooter);
    EXPECT_EQ(death->Target().Get(), &victim);
    const auto* source = dynamic_cast<const Weapon*>(death->Source().get());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Id, EnumExtensions::GameDataId(WeaponId::AK47));
    EXPECT_EQ(source->Name, weapon->Name);
    ASSERT_TRUE(published.has_value());
    // Both accounts must name the same source object, not merely an equal one.
    EXPECT_EQ(published->Source(), death->Source());
    EXPECT_TRUE(grid.Players().size() == 1 && grid.Players()[0] == &shooter);
    // The handler writes to a local of this test, so the subscription ends before that local does.
    feed.Dispose();
}

}  // namespace
}  // namespace Ostrik::Tests
