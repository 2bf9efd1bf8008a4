/*
 * Checks the tutorial course's objects one at a time: ground markers, patrolling zombies, barriers
 * and the hand's trigger names. The fixture instantiates an object from its template, adds the
 * tutorial component and passes in its parts and services; a test then sets up a situation, lets
 * virtual time pass with RunFrames or Seconds, and reads the result. Wiring has to come before the
 * first frame the object lives through, so course zombies are made inactive and switched on by the
 * test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/renderer.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/zombie_ai.h"
#include "game/battle/units/zombie.h"
#include "game/tutorial/objects/tutorial_barrier.h"
#include "game/tutorial/objects/tutorial_ground_marker.h"
#include "game/tutorial/objects/tutorial_hand.h"
#include "game/tutorial/objects/tutorial_zombie.h"
#include "tests/game/battle/weapon_fixture.h"

namespace
{

using namespace Ostrik;
using namespace Ostrik::Tutorial;

// The course's objects made from the shipped templates, with units from the shipped data, on a
// 50-frames-a-second virtual clock.
class CourseObjectsTest : public Tests::WeaponFixture
{
protected:
    // A marker from its template at `at`, parts as the scene sets them, for the user's `player`.
    TutorialGroundMarker& Marker(Engine::Vector3 at)
    {
        Engine::GameObject* object =
            scene.Instantiate(*templates.Find("Tutorial/GroundMarker"), at, Engine::Quaternion::identity());
        auto* marker = object->AddComponent<TutorialGroundMarker>();
        marker->SetParts(object->transform().Find("OuterCircle"),
                         object->transform().Find("Line")->GetComponent<Engine::LineRenderer>());
        marker->Construct(players);
        return *marker;
    }
    // A zombie from its template with the tutorial's part on it, hidden as the course places it.
    TutorialZombie& CourseZombie(Engine::Vector3 at, const std::vector<Engine::Vector3>& points)
    {
        Engine::GameObject* object =
            scene.Instantiate(*templates.Find("Prefabs/Zombie"), at, Engine::Quaternion::identity());
        // Switched off until the test activates it, so that the unit's services and the patrol's
        // points are in place before the patrol can start.
        object->SetActive(false);
        std::vector<SceneReference> names;
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            Engine::GameObject* point = scene.CreateGameObject("Point" + std::to_string(i));
            point->transform().SetPosition(points[i]);
            pointObjects.push_back(point);
            // The patrol is given names rather than objects; an empty `points` leaves the list
            // empty and so makes a zombie without a patrol.
            names.push_back({"Point" + std::to_string(i), {}});
        }
        auto* unit = object->GetComponent<Zombie>();
        unit->Construct(gameData, nullptr, nullptr);
        unit->WeaponController()->Construct(&audio);
        unit->TargetController()->Construct(&grid, layers);
        unit->AI()->Construct(&grid, nullptr);
        auto* zombie = object->AddComponent<TutorialZombie>();
        zombie->SetZombie(unit);
        // Its points are found from the top of its hierarchy, as in the course.
        Engine::GameObject* course = scene.CreateGameObject("Course");
        object->transform().SetParent(&course->transform(), true);
        for (Engine::GameObject* point : pointObjects)
            point->transform().SetParent(&course->transform(), true);
        zombie->SetMovePoints(names);
        return *zombie;
    }

    Player& OurPlayer(Engine::Vector3 at)
    {
        Player& player = Spawn("Player", at);
        players.SetOurPlayer(player);
        return player;
    }

    // Shared by the markers and OurPlayer, so either may be made first: the tests make the marker
    // and then register the player it is to see.
    BattlePlayers players;
    std::vector<Engine::GameObject*> pointObjects;
};

// A player position and the line expected for it; `from` and `to` carry meaning just where `drawn`
// is true.
struct LineCase
{
    const char* what;
    Engine::Vector3 player;
    bool drawn;
    Engine::Vector3 from, to;
};

TEST_F(CourseObjectsTest, TheGuideLineRunsFromBeyondTheMarkerToJustShortOfAFarPlayer)
{
    // The line starts 2.5 units from the marker and ends 0.5 short of the player, measured on the
    // ground and drawn at the marker's height of 0.3. At 5 units in direction (0.6, 0, 0.8) that
    // gives 2.5 * 0.6 = 1.5 and 2.5 * 0.8 = 2.0 for the start, 4.5 * 0.6 = 2.7 and 4.5 * 0.8 = 3.6
    // for the end. On the roof the height is ignored: the end stays at 3.1 - 0.5 = 2.6.
    const std::vector<LineCase> cases = {
        {"2.9 units away", {0, 0, 2.9f}, false, {}, {}},
        {"3.1 units away", {0, 0, 3.1f}, true, {0, 0.3f, 2.5f}, {0, 0.3f, 2.6f}},
        {"3.1 units away on a roof", {0, 4, 3.1f}, true, {0, 0.3f, 2.5f}, {0, 0.3f, 2.6f}},
        {"5 units away, diagonally", {3, 0, 4}, true, {1.5f, 0.3f, 2.0f}, {2.7f, 0.3f, 3.6f}},
        // The ground point is the marker's centre: no direction, and the distance is not above 3.
        {"right above the centre", {0, 7, 0}, false, {}, {}},
    };
    TutorialGroundMarker& marker = Marker({0, 0.3f, 0});
    Player& player = OurPlayer({0, 0, 20});
    for (const LineCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        player.transform().SetPosition(c.player);
        runner.RunFrames(1);
        Engine::LineRenderer& line = *marker.Line();
        ASSERT_EQ(line.enabled(), c.drawn);
        if (!c.drawn)
            continue;
        ASSERT_EQ(line.positionCount(), 2);
        EXPECT_LT(Engine::Vector3::Distance(line.GetPosition(0), c.from), 1e-4f);
        EXPECT_LT(Engine::Vector3::Distance(line.GetPosition(1), c.to), 1e-4f);
    }
}

TEST_F(CourseObjectsTest, TheRingSpinsAboutItsOwnForwardAxisByFortyFiveDegreesASecond)
{
    TutorialGroundMarker& marker = Marker({0, 0, 0});
    OurPlayer({0, 0, 10});
    Engine::Transform& ring = *marker.transform().Find("OuterCircle");
    Seconds(1.0);
    // One 0.02 s frame turns the ring by 0.9 degrees, so a tolerance of 1 degree allows for one
    // frame more or less in the second.
    EXPECT_NEAR(ring.localEulerAngles().z, 45.0f, 1.0f);
    EXPECT_NEAR(ring.localEulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(CourseObjectsTest, AnyPlayerSteppingOnAMarkerHidesItAndTellsOnceButAZombieDoesNot)
{
    TutorialGroundMarker& marker = Marker({0, 0, 0});
    OurPlayer({0, 0, 30});
    int contacts = 0;
    marker.TriggerEnter.Subscribe([&](Engine::Unit) { ++contacts; });
    Spawn<Zombie>("Zombie", {0, 0, 0});
    Seconds(0.2);
    EXPECT_EQ(contacts, 0);
    EXPECT_TRUE(marker.gameObject().activeSelf());

    Player& bot = Spawn("Bot", {0, 0, 10});
    // Spawned at a distance and then moved in, so that the contact is an entry; half a unit off
    // the centre is still on the marker.
    bot.transform().SetPosition({0, 0, 0.5f});
    Seconds(0.2);
    EXPECT_EQ(contacts, 1);
    EXPECT_FALSE(marker.gameObject().activeSelf());

    // Shown again, it tells again at the next contact.
    bot.transform().SetPosition({0, 0, 10});
    Seconds(0.2);
    // The bot has left by now, so showing the marker brings no contact of its own and the second
    // count comes from stepping back on.
    marker.Enable();
    bot.transform().SetPosition({0, 0, 0});
    Seconds(0.2);
    EXPECT_EQ(contacts, 2);
}

TEST_F(CourseObjectsTest, APatrolGoesToTheNextPointEveryThreeQuartersOfASecondAndWrapsAround)
{
    const std::vector<Engine::Vector3> points = {{5, 0, 0}, {5, 0, 5}, {0, 0, 5}};
    TutorialZombie& zombie = CourseZombie({0, 0, 0}, points);
    Engine::NavMeshAgent& agent = *zombie.Zombie()->NavMeshAgent();
    zombie.gameObject().SetActive(true);
    runner.RunFrames(1);
    // The first destination is the point after the first.
    EXPECT_EQ(zombie.Zombie()->Name(), "Zombie");
    EXPECT_EQ(agent.destination(), points[1]);
    // Counted from activation, the destination is read at 0.02, 0.72, 0.82, 1.57 and 2.32 s,
    // against changes due at about 0.75, 1.5 and 2.25 s. The indices run 1, 1, 2, 0, 1.
    Seconds(0.7);
    EXPECT_EQ(agent.destination(), points[1]);
    Seconds(0.1);
    EXPECT_EQ(agent.destination(), points[2]);
    Seconds(0.75);
    EXPECT_EQ(agent.destination(), points[0]);
    Seconds(0.75);
    EXPECT_EQ(agent.destination(), points[1]);
}

TEST_F(CourseObjectsTest, WithOnePointThePatrolSendsTheZombieThereEveryTime)
{
    TutorialZombie& zombie = CourseZombie({0, 0, 0}, {{4, 0, 4}});
    Engine::NavMeshAgent& agent = *zombie.Zombie()->NavMeshAgent();
    zombie.gameObject().SetActive(true);
    for (int i = 0; i < 4; ++i)
    {
        runner.RunFrames(1);
        EXPECT_EQ(zombie.CurrentMovePointIndex(), 0);
        EXPECT_EQ(agent.destination(), Engine::Vector3(4, 0, 4));
        // Sending the agent elsewhere makes the next round prove that the patrol sent it again,
        // though the index stays 0. The 0.74 s and the next round's 0.02 s frame make 0.76 s, just
        // past the 0.75 s interval.
        agent.SetDestination({-9, 0, -9});
        Seconds(0.74);
    }
}

TEST_F(CourseObjectsTest, WithoutPointsTheZombieStandsUntilItsAiStartsAndItsDeathStopsNothing)
{
    TutorialZombie& zombie = CourseZombie({0, 0, 0}, {});
    Engine::NavMeshAgent& agent = *zombie.Zombie()->NavMeshAgent();
    zombie.gameObject().SetActive(true);
    Seconds(2.0);
    EXPECT_FALSE(zombie.IsPatrolling());
    EXPECT_EQ(agent.destination(), Engine::Vector3::zero());
    zombie.StartAi();
    Seconds(0.1);
    EXPECT_EQ(zombie.Zombie()->AI()->State(), AI::ZombieAiState::Idle);
    zombie.Zombie()->ChangeHealth(-100000, nullptr, nullptr);
    Seconds(0.1);
    EXPECT_TRUE(zombie.Zombie()->IsDied());
}

TEST_F(CourseObjectsTest, DeathAndTheAiBothEndThePatrol)
{
    for (const bool byDeath : {true, false})
    {
        SCOPED_TRACE(byDeath ? "death" : "AI");
        TutorialZombie& zombie = CourseZombie({0, 0, 0}, {{5, 0, 0}, {0, 0, 5}});
        Engine::NavMeshAgent& agent = *zombie.Zombie()->NavMeshAgent();
        zombie.gameObject().SetActive(true);
        runner.RunFrames(1);
        ASSERT_TRUE(zombie.IsPatrolling());
        if (byDeath)
            zombie.Zombie()->ChangeHealth(-100000, nullptr, nullptr);
        else
            zombie.StartAi();
        // Read before another frame runs: the patrol ends within the call itself, not at its next
        // interval.
        EXPECT_FALSE(zombie.IsPatrolling());
        const int index = zombie.CurrentMovePointIndex();
        agent.SetDestination({-9, 0, -9});
        // Two intervals end at 0.75 and 1.5 s, so a patrol still alive would have changed the
        // index or overwritten (-9, 0, -9) within 1.6 s.
        Seconds(1.6);
        EXPECT_EQ(zombie.CurrentMovePointIndex(), index);
        EXPECT_EQ(agent.destination(), Engine::Vector3(-9, 0, -9));
    }
}

TEST_F(CourseObjectsTest, ABarrierOpensByItsAnimatorsFlag)
{
    Engine::GameObject* object =
        scene.Instantiate(*templates.Find("Tutorial/Barrier"), {0, 0, 0}, Engine::Quaternion::identity());
    auto* barrier = object->AddComponent<TutorialBarrier>();
    auto* animator = object->GetComponent<Engine::Animator>();
    barrier->SetAnimator(animator);
    runner.RunFrames(1);
    EXPECT_FALSE(barrier->IsOpen());
    EXPECT_EQ(animator->currentStateName(), "Closed");
    barrier->Open();
    // The flag reaches the state machine when the animator updates, so frames have to pass before
    // the state's name is read.
    runner.RunFrames(2);
    EXPECT_TRUE(animator->GetBool(TutorialBarrier::IsOpenParameter));
    EXPECT_EQ(animator->currentStateName(), "Open");
    barrier->Close();
    runner.RunFrames(2);
    EXPECT_EQ(animator->currentStateName(), "Closed");
}

// TriggerOf is static and needs no scene, hence a plain TEST. Tap is the one gesture here whose
// trigger differs from its enumerator's name, and a value outside the four gives null instead of a
// name.
TEST(TutorialHandTriggers, EachGesturePlaysItsOwnTriggerAndOtherValuesNone)
{
    EXPECT_STREQ(TutorialHand::TriggerOf(TutorialHandAnimationType::Tap), "TapAnimation");
    EXPECT_STREQ(TutorialHand::TriggerOf(TutorialHandAnimationType::SwipeRight), "SwipeRight");
    EXPECT_STREQ(TutorialHand::TriggerOf(TutorialHandAnimationType::SwipeUp), "SwipeUp");
    EXPECT_STREQ(TutorialHand::TriggerOf(TutorialHandAnimationType::SwipeLeft), "SwipeLeft");
    EXPECT_EQ(TutorialHand::TriggerOf(static_cast<TutorialHandAnimationType>(7)), nullptr);
}

}  // namespace
