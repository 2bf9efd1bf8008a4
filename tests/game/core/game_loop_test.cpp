#include "game/core/loop/game_loop.h"

#include "engine/rx/subject.h"
#include "game/core/loop/game_loop_states.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using namespace Ostrik;

TEST(MainMenuStateTest, EstimatedLoadTimeRoundsHalvesToEven)
{
    struct Case
    {
        float entry;
        float estimate;
    };
    for (const Case c : {Case{10.3f, 12.0f}, Case{10.5f, 12.0f}, Case{11.5f, 14.0f}, Case{0.0f, 2.0f}})
    {
        EXPECT_EQ(MainMenuState::EstimatedLoadTime(c.entry), c.estimate) << c.entry;
    }
}

// A state whose entry yields when the test says so.
class ScriptedState : public IGameLoopState
{
public:
    Engine::Observable<bool> Enter() override
    {
        ++entries;
        auto subject = std::make_shared<Engine::Subject<bool>>();
        pending.push_back(subject);
        return subject->AsObservable();
    }
    void Exit() override { ++exits; }
    void Yield(bool value = true) const { pending.back()->OnNext(value); }

    int entries = 0;
    int exits = 0;
    std::vector<std::shared_ptr<Engine::Subject<bool>>> pending;
};
class StateA final : public ScriptedState
{
};
class StateB final : public ScriptedState
{
};

class GameLoopTest : public ::testing::Test
{
protected:
    std::shared_ptr<StateA> a = std::make_shared<StateA>();
    std::shared_ptr<StateB> b = std::make_shared<StateB>();
    GameLoop loop{[this](IGameLoop&)
                  {
                      return std::map<std::type_index, std::shared_ptr<IGameLoopBaseState>>{
                          {typeid(StateA), a}, {typeid(StateB), b}};
                  }};
};

TEST_F(GameLoopTest, AStateBecomesCurrentWhenItsEntryYieldsAndStateLoadedAnswersOnce)
{
    std::vector<StateA*> loaded;
    loop.StateLoaded<StateA>().Subscribe([&](StateA* state) { loaded.push_back(state); });
    loop.Enter<StateA>();
    EXPECT_EQ(loop.CurrentState().Value(), nullptr);
    EXPECT_TRUE(loaded.empty());
    a->Yield(false);  // true or false, the state becomes current
    EXPECT_EQ(loop.CurrentState().Value(), a.get());
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], a.get());

    // Already current: answered during the subscription.
    int late = 0;
    loop.StateLoaded<StateA>().Subscribe([&](StateA*) { ++late; });
    EXPECT_EQ(late, 1);
    a->Yield();
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_EQ(late, 1);
}

TEST_F(GameLoopTest, EnteringExitsTheCurrentStateAndTheLastEntryWins)
{
    loop.Enter<StateA>();
    a->Yield();
    loop.Enter<StateB>();
    EXPECT_EQ(a->exits, 1);
    const auto staleB = b->pending.back();
    loop.Enter<StateA>();  // before B yielded: B's entry is dropped
    EXPECT_EQ(a->exits, 2);
    staleB->OnNext(true);
    EXPECT_EQ(loop.CurrentState().Value(), a.get());
    a->Yield();
    EXPECT_EQ(loop.CurrentState().Value(), a.get());
    int bLoaded = 0;
    loop.StateLoaded<StateB>().Subscribe([&](StateB*) { ++bLoaded; });
    EXPECT_EQ(bLoaded, 0);
}

TEST_F(GameLoopTest, EnterAndSubscribeRunsTheEntryAtOnceAndWaitsForTheSubscriber)
{
    auto entry = loop.EnterAndSubscribe<StateB>();
    EXPECT_EQ(b->entries, 1);
    std::vector<bool> values;
    entry.Subscribe([&](bool v) { values.push_back(v); });
    b->Yield(true);
    EXPECT_EQ(values, (std::vector<bool>{true}));
    EXPECT_EQ(&loop.GetState<StateB>(), b.get());
}

}  // namespace
