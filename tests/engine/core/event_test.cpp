/*
 * Checks how an event behaves when its handlers change it while it is running: adding, removing,
 * clearing, calling it again, destroying it or throwing. Handlers write their name and the value
 * they received to a shared log, so the order and number of calls can be compared as one list.
 * Most of the rules concern which handlers a running call still reaches, and what the next call
 * sees.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace EngineTest
{
namespace
{

using Engine::Event;
using Engine::EventConnection;
using ::testing::ElementsAre;

struct EventTest : ::testing::Test
{
    Event<int> event;
    std::vector<std::string> log;

    // Adds a handler that logs its name joined to the value, such as "b2". The name is captured by
    // copy because the handler outlives the argument. Dropping the returned connection does not
    // unsubscribe it.
    EventConnection Record(const std::string& name)
    {
        return event.Add([this, name](int v) { log.push_back(name + std::to_string(v)); });
    }
};

TEST_F(EventTest, RunsHandlersInSubscriptionOrderAndRemoveStopsOne)
{
    Record("a");
    const auto b = Record("b");
    Record("c");
    event.Invoke(1);
    EXPECT_TRUE(event.Remove(b));
    // A connection can be removed once; the second try reports false and leaves the other handlers
    // alone.
    EXPECT_FALSE(event.Remove(b));
    EXPECT_EQ(event.count(), 2u);
    event.Invoke(2);
    EXPECT_THAT(log, ElementsAre("a1", "b1", "c1", "a2", "c2"));
}

TEST_F(EventTest, HandlerAddedDuringInvokeWaitsForTheNextCall)
{
    event.Add(
        [this](int v)
        {
            log.push_back("a" + std::to_string(v));
            if (v == 1)
                Record("late");
        });
    Record("b");
    event.Invoke(1);
    EXPECT_THAT(log, ElementsAre("a1", "b1"));
    event.Invoke(2);
    EXPECT_THAT(log, ElementsAre("a1", "b1", "a2", "b2", "late2"));
}

TEST_F(EventTest, HandlerRemovedDuringInvokeIsSkippedAndItsSlotStaysFree)
{
    // Both are declared ahead of the handler and captured by reference, since their values are
    // known only after Add returns, while the handler reads them later during Invoke.
    EventConnection later = 0;
    EventConnection self = 0;
    self = event.Add(
        [&](int v)
        {
            log.push_back("a" + std::to_string(v));
            event.Remove(later);
            event.Remove(self);
        });
    later = Record("b");
    Record("c");
    event.Invoke(1);
    EXPECT_EQ(event.count(), 1u);
    // The old connection must not match whatever remains after the removal, so "c" is still there
    // for the second call.
    EXPECT_FALSE(event.Remove(later));
    event.Invoke(2);
    EXPECT_THAT(log, ElementsAre("a1", "c1", "c2"));
}

TEST_F(EventTest, NestedInvokeSeesItsOwnAdditionsOnlyAfterIt)
{
    bool nested = false;
    event.Add(
        [&](int v)
        {
            log.push_back("outer" + std::to_string(v));
            if (nested)
                return;
            // Set before the inner Invoke, otherwise this handler would call itself without end.
            nested = true;
            Record("added");
            event.Invoke(v + 10);
        });
    Record("b");
    event.Invoke(1);
    // The inner call starts after "added" joined, so it reaches it; the outer call does not.
    EXPECT_THAT(log, ElementsAre("outer1", "outer11", "b11", "added11", "b1"));
}

TEST_F(EventTest, RemovalInsideNestedInvokeHoldsForTheOuterOne)
{
    EventConnection victim = 0;
    bool nested = false;
    event.Add(
        [&](int v)
        {
            if (!nested)
            {
                nested = true;
                event.Invoke(v + 10);
            }
        });
    event.Add(
        [&](int v)
        {
            log.push_back("remover" + std::to_string(v));
            event.Remove(victim);
        });
    victim = Record("victim");
    // The outer call enters the first handler, which runs the inner call with 11. There the
    // remover drops the victim before its turn, and when the outer call resumes with 1 it must
    // skip the victim too. The remover's second Remove finds nothing and changes nothing.
    event.Invoke(1);
    EXPECT_THAT(log, ElementsAre("remover11", "remover1"));
    EXPECT_EQ(event.count(), 2u);
}

TEST_F(EventTest, ClearDuringInvokeStopsTheRestAndLaterAddsWork)
{
    event.Add(
        [&](int v)
        {
            log.push_back("a" + std::to_string(v));
            // Clear also drops the handler that is running, which still has to finish and may
            // subscribe again. "fresh" joins after the clear, so it survives but waits for the
            // next call: the log has "fresh2" and no "fresh1".
            event.Clear();
            if (v == 1)
                Record("fresh");
        });
    Record("b");
    event.Invoke(1);
    EXPECT_EQ(event.count(), 1u);
    event.Invoke(2);
    EXPECT_THAT(log, ElementsAre("a1", "fresh2"));
}

TEST_F(EventTest, HandlerMayDestroyTheEventItRunsFrom)
{
    auto owned = std::make_unique<Event<>>();
    int calls = 0;
    std::string text = "kept";
    owned->Add(
        [&, text]
        {
            ++calls;
            owned.reset();
            log.push_back(text);  // its own captures must outlive the event
        });
    owned->Add([&] { ++calls; });
    // The first handler destroys the event, so Invoke must return without reading it again. The
    // second handler therefore does not run and calls stays at 1.
    owned->Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(log, ElementsAre("kept"));
}

TEST_F(EventTest, ThrowingHandlerLeavesTheEventUsable)
{
    EventConnection doomed = 0;
    event.Add(
        [&](int v)
        {
            if (v == 1)
            {
                // The removal comes before the throw, so it must hold even though Invoke is left
                // by an exception.
                event.Remove(doomed);
                throw std::runtime_error("boom");
            }
        });
    doomed = Record("doomed");
    Record("c");
    // The exception reaches the caller and ends the call before "c", which is why the log has no
    // "c1". The thrower stays subscribed, giving a count of 2, and with value 2 it returns
    // normally.
    EXPECT_THROW(event.Invoke(1), std::runtime_error);
    EXPECT_EQ(event.count(), 2u);
    event.Invoke(2);
    EXPECT_THAT(log, ElementsAre("c2"));
}

}  // namespace
}  // namespace EngineTest
