#include "game/core/game_loop.h"

#include "engine/rx/subject.h"
#include "game/core/game_loop_states.h"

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

TEST_F(GameLoopTest, EnteringExitsTheCurrentStateAndNothingCancelsAnEarlierEntry)
{
    loop.Enter<StateA>();
    a->Yield();
    loop.Enter<StateB>();
    EXPECT_EQ(a->exits, 1);
    const auto earlierB = b->pending.back();
    loop.Enter<StateA>();  // before B yielded: A is still current, so it exits again
    EXPECT_EQ(a->exits, 2);
    EXPECT_EQ(b->exits, 0);
    // Each pending entry sets its own state when it yields: the last to yield wins.
    a->Yield();
    EXPECT_EQ(loop.CurrentState().Value(), a.get());
    int bLoaded = 0;
    loop.StateLoaded<StateB>().Subscribe([&](StateB*) { ++bLoaded; });
    earlierB->OnNext(true);
    EXPECT_EQ(loop.CurrentState().Value(), b.get());
    EXPECT_EQ(bLoaded, 1);
}

// As start-up runs: the first state's work enters the next state just before it yields.
TEST_F(GameLoopTest, AStateThatEntersTheNextBeforeItYieldsIsCurrentFirst)
{
    std::vector<IGameLoopBaseState*> seen;
    loop.CurrentState().Subscribe([&](IGameLoopBaseState* state) { seen.push_back(state); });
    loop.Enter<StateA>();
    loop.Enter<StateB>();    // what the first state's end does, before its own value
    EXPECT_EQ(a->exits, 0);  // not yet current: nothing to exit
    a->Yield();
    EXPECT_EQ(loop.CurrentState().Value(), a.get());
    b->Yield();
    EXPECT_EQ(seen, (std::vector<IGameLoopBaseState*>{nullptr, a.get(), b.get()}));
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
