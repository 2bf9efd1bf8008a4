/*
 * Checks the observable state holders: a property that keeps a value, a command that only fires, a
 * collection that reports its changes, and Disposables that own subscriptions. Handlers run inside
 * the call that makes the change, so a log shows the exact order. Several tests let a handler
 * change, subscribe to or destroy its own source while delivery is under way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rx/reactive_collection.h"
#include "engine/rx/reactive_command.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"

namespace Engine
{
namespace
{

TEST(ReactivePropertyTest, CurrentValueOnSubscribeAndNoDeliveryForEqualValue)
{
    ReactiveProperty<int> hp(10);
    std::vector<int> seen;
    auto sub = hp.Subscribe([&](int v) { seen.push_back(v); });
    hp.SetValue(10);
    hp.SetValue(7);
    hp.SetValue(7);
    hp.SetValue(10);
    // The first 10 is the value at subscription. SetValue(10) and the second SetValue(7) change
    // nothing and stay silent, while the last 10 differs from 7 and is told.
    EXPECT_EQ(seen, (std::vector<int>{10, 7, 10}));
    EXPECT_EQ(hp.Value(), 10);
}

TEST(ReactivePropertyTest, SetDuringDeliveryIsDeliveredAfterTheCurrentOneToEveryone)
{
    ReactiveProperty<int> p(0);
    std::vector<std::string> log;
    auto a = p.Subscribe(
        [&](int v)
        {
            log.push_back("a" + std::to_string(v));
            if (v == 1)
            {
                p.SetValue(2);
                p.SetValue(3);
                // The value changes at once although the deliveries of 2 and 3 still wait for b to
                // receive 1.
                EXPECT_EQ(p.Value(), 3);
            }
        });
    auto b = p.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    // Drops a0 and b0, the values told at subscription.
    log.clear();
    p.SetValue(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2", "b2", "a3", "b3"}));
}

TEST(ReactivePropertyTest, SubscribeDuringDeliveryGetsTheCurrentValueOnce)
{
    ReactiveProperty<int> p(0);
    std::vector<int> late;
    Disposables owner;
    p.Subscribe(
         [&](int v)
         {
             if (v == 1)
             {
                 p.SetValue(2);  // queued behind 1
                 // Starts with the current value 2. The queued delivery of 2 must then skip this
                 // subscriber, or late would read 2, 2, 3.
                 p.Subscribe([&](int x) { late.push_back(x); }).AddTo(owner);
             }
         })
        .AddTo(owner);
    p.SetValue(1);
    p.SetValue(3);
    EXPECT_EQ(late, (std::vector<int>{2, 3}));
}

TEST(ReactivePropertyTest, ReadOnlyViewAndOperatorsFollowTheProperty)
{
    ReactiveProperty<std::string> name;
    const ReadOnlyReactiveProperty<std::string>& view = name;
    std::string first;
    // Subscribing first delivers the value the property already holds; the filter keeps the unset
    // name from using up First.
    view.Where([](const std::string& s) { return !s.empty(); })
        .First()
        .Subscribe([&](const std::string& s) { first = s; });
    name.SetValue("Bob");
    name.SetValue("Ann");
    EXPECT_EQ(first, "Bob");
    EXPECT_EQ(view.Value(), "Ann");
}

TEST(ReactiveCommandTest, DeliversEachExecutionInSubscriptionOrderWithoutReplay)
{
    ReactiveCommand<int> command;
    command.Execute(1);
    std::vector<std::string> log;
    auto a = command.Subscribe([&](int v) { log.push_back("a" + std::to_string(v)); });
    auto b = command.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    command.Execute(2);
    a.Dispose();
    // The same argument again still counts, since a command, unlike a property, does not compare
    // with the last value.
    command.Execute(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2", "b2"}));

    ReactiveCommand<> loaded;
    int count = 0;
    auto c = loaded.Subscribe([&] { ++count; });
    loaded.Execute();
    EXPECT_EQ(count, 1);
}

// A step's command whose handler ends the step (and frees the command) must finish its delivery.
TEST(ReactiveCommandTest, HandlerMayDestroyTheSourceDuringDelivery)
{
    auto command = std::make_unique<ReactiveCommand<>>();
    auto subject = std::make_unique<Subject<int>>();
    int later = 0;
    // Frees the command while its Execute is still running, so the delivery must not depend on the
    // object itself to reach b.
    auto a = command->Subscribe([&] { command.reset(); });
    auto b = command->Subscribe([&] { ++later; });
    auto c = subject->Subscribe([&](int) { subject.reset(); });
    auto d = subject->Subscribe([&](int) { ++later; });
    command->Execute();
    subject->OnNext(1);
    EXPECT_EQ(command, nullptr);
    EXPECT_EQ(subject, nullptr);
    EXPECT_EQ(later, 2);  // the delivery under way reaches everyone
}

TEST(ReactiveCollectionTest, EachChangeIsToldWithItsKind)
{
    ReactiveCollection<std::string> list;
    std::vector<std::string> log;
    Disposables subs;
    list.ObserveAdd()
        .Subscribe([&](const auto& e) { log.push_back("add " + std::to_string(e.Index) + " " + e.Value); })
        .AddTo(subs);
    list.ObserveRemove()
        .Subscribe([&](const auto& e) { log.push_back("remove " + std::to_string(e.Index) + " " + e.Value); })
        .AddTo(subs);
    list.ObserveReplace()
        .Subscribe([&](const auto& e) { log.push_back("replace " + e.OldValue + ">" + e.NewValue); })
        .AddTo(subs);
    list.ObserveMove()
        .Subscribe(
            [&](const auto& e) {
                log.push_back("move " + std::to_string(e.OldIndex) + ">" + std::to_string(e.NewIndex) + " " +
                              e.Value);
            })
        .AddTo(subs);
    list.ObserveReset().Subscribe([&] { log.push_back("reset"); }).AddTo(subs);
    // With true the current count is told at once, which gives the leading count 0.
    list.ObserveCountChanged(true)
        .Subscribe([&](int n) { log.push_back("count " + std::to_string(n)); })
        .AddTo(subs);

    list.Add("a");
    list.Add("b");
    list.Insert(0, "c");
    list.SetItem(1, "d");
    list.Move(0, 2);
    EXPECT_FALSE(list.Remove("zzz"));
    EXPECT_TRUE(list.Remove("b"));
    list.Clear();
    list.Clear();
    // The list goes c, a, b after Insert, then c, d, b after SetItem and d, b, c after Move, hence
    // b is removed at index 1. Replace and Move leave the count alone, and the second Clear tells
    // only a reset because the count was already 0.
    EXPECT_EQ(log, (std::vector<std::string>{"count 0", "add 0 a", "count 1", "add 1 b", "count 2", "add 0 c",
                                             "count 3", "replace a>d", "move 0>2 c", "remove 1 b", "count 2",
                                             "reset", "count 0", "reset"}));
    EXPECT_THROW(list.RemoveAt(0), ArgumentOutOfRangeException);
}

// The kept state carries the change to its end: the count still follows an add or a remove.
TEST(ReactiveCollectionTest, HandlerMayDestroyTheCollectionDuringAChange)
{
    auto list = std::make_unique<ReactiveCollection<int>>(std::vector<int>{1, 2});
    std::vector<int> counts;
    // Runs before the count is told, so the collection is gone when the count of 3 goes out.
    auto add = list->ObserveAdd().Subscribe([&](const CollectionAddEvent<int>&) { list.reset(); });
    auto count = list->ObserveCountChanged().Subscribe([&](int n) { counts.push_back(n); });
    list->Add(3);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(counts, (std::vector<int>{3}));

    list = std::make_unique<ReactiveCollection<int>>(std::vector<int>{1, 2});
    auto remove = list->ObserveRemove().Subscribe([&](const CollectionRemoveEvent<int>&) { list.reset(); });
    auto count2 = list->ObserveCountChanged().Subscribe([&](int n) { counts.push_back(n); });
    // counts still holds the 3 from above; one of two items remains, so 1 is added.
    list->RemoveAt(0);
    EXPECT_EQ(counts, (std::vector<int>{3, 1}));
}

TEST(ReactiveCollectionTest, ReadOnlyViewIteratesInOrder)
{
    ReactiveCollection<int> list({3, 1, 2});
    const ReadOnlyReactiveCollection<int>& view = list;
    std::vector<int> items(view.begin(), view.end());
    EXPECT_EQ(items, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(view.IndexOf(2), 2);
    EXPECT_EQ(view[1], 1);
}

TEST(DisposablesTest, EndsEverythingOnceAndLateAddsAtOnce)
{
    int ended = 0;
    {
        Disposables owner;
        Disposable d([&] { ++ended; });
        d.AddTo(owner);
        owner.Add(d);  // the same handle twice still ends once
        // Ends what the owner holds but leaves it open, so the next handle is kept until Dispose.
        owner.Clear();
        EXPECT_EQ(ended, 1);
        Disposable([&] { ++ended; }).AddTo(owner);
        owner.Dispose();
        EXPECT_EQ(ended, 2);
        // The owner is closed by now, so the handle ends during AddTo.
        Disposable([&] { ++ended; }).AddTo(owner);
        EXPECT_EQ(ended, 3);
    }
    EXPECT_EQ(ended, 3);

    {
        Disposables owner;
        // The temporary handle going away ends nothing; the owner's destructor does.
        Disposable([&] { ++ended; }).AddTo(owner);
    }
    EXPECT_EQ(ended, 4);
}

}  // namespace
}  // namespace Engine
