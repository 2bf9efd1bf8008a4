/*
 * Checks the stream contract: values in order, then one completion or error, after which the
 * source has no observers left. Cold sources built with Rx::Create run their body at each
 * Subscribe, while a Subject pushes values to whoever is subscribed at that moment. A typical test
 * attaches a Recorder to a chain of operators, pushes values through the source by hand and
 * compares what was recorded.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

namespace Engine
{
namespace
{

// Records everything a subscription receives.
template <class T>
struct Recorder
{
    std::vector<T> values;
    int completed = 0;
    std::vector<std::string> errors;

    Disposable Attach(const Observable<T>& source)
    {
        // The handlers capture this, so the recorder has to stay in place and outlive the
        // subscription.
        return source.Subscribe([this](const T& v) { values.push_back(v); },
                                [this](std::exception_ptr e)
                                {
                                    try
                                    {
                                        // An exception_ptr cannot be read directly; rethrowing it
                                        // gives access to the text. Anything not derived from
                                        // std::exception would pass through this handler.
                                        std::rethrow_exception(e);
                                    }
                                    catch (const std::exception& ex)
                                    {
                                        errors.push_back(ex.what());
                                    }
                                },
                                [this] { ++completed; });
    }
};

// Range(1, 2) sends 1 and 2, all inside Subscribe, and then completes; a count of zero or less
// only completes. IsStopped ends the loop once the receiver is done, and nothing is left to cancel
// afterwards, hence the empty Disposable.
Observable<int> Range(int from, int count)
{
    return Rx::Create<int>(
        [from, count](Subscriber<int> s)
        {
            for (int i = from; i < from + count && !s.IsStopped(); ++i)
            {
                s.OnNext(i);
            }
            s.OnCompleted();
            return Disposable();
        });
}

TEST(ObservableTest, ColdSourceRunsOncePerSubscription)
{
    int started = 0;
    auto source = Rx::Create<int>(
        [&started](Subscriber<int> s)
        {
            ++started;
            s.OnNext(started);
            s.OnCompleted();
            return Disposable();
        });
    // Building the stream has not run the body yet; it runs in each Attach, which is why a gets 1
    // and b gets 2.
    EXPECT_EQ(started, 0);
    Recorder<int> a, b;
    a.Attach(source);
    b.Attach(source);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(a.values, std::vector<int>{1});
    EXPECT_EQ(b.values, std::vector<int>{2});
    EXPECT_EQ(a.completed, 1);
}

struct OperatorCase
{
    // Also names the generated test, so it has to be unique and hold only letters, digits and
    // underscores, as googletest requires.
    const char* name;
    std::function<Observable<int>(Observable<int>)> apply;
    std::vector<int> expected;
    // True if the operator ends the stream by itself within the values the test sends; otherwise
    // the source has to complete first.
    bool completes;
    friend void PrintTo(const OperatorCase& c, std::ostream* os) { *os << c.name; }
};

class OperatorTableTest : public ::testing::TestWithParam<OperatorCase>
{
};

TEST_P(OperatorTableTest, OverHotSource)
{
    const auto& c = GetParam();
    Subject<int> subject;
    Recorder<int> r;
    r.Attach(c.apply(subject));
    for (int v : {1, 1, 2, 3, 3, 4, 5})
    {
        subject.OnNext(v);
    }
    EXPECT_EQ(r.values, c.expected) << c.name;
    // Still open here, so the one completion has to come from the source. Operators that ended
    // early must let go of the subject without its completing.
    if (!c.completes)
    {
        EXPECT_EQ(r.completed, 0) << c.name;
        subject.OnCompleted();
    }
    EXPECT_EQ(r.completed, 1) << c.name;
    EXPECT_FALSE(subject.HasObservers()) << c.name;
}

// The input is 1, 1, 2, 3, 3, 4, 5. Skip(4) drops 1, 1, 2, 3 and leaves 3, 4, 5.
// DistinctUntilChanged compares neighbours, so it drops the second 1 and the second 3.
INSTANTIATE_TEST_SUITE_P(
    Operators, OperatorTableTest,
    ::testing::Values(
        OperatorCase{"Where",
                     [](auto o) { return o.Where([](int v) { return v % 2 == 1; }); },
                     {1, 1, 3, 3, 5},
                     false},
        OperatorCase{"Select",
                     [](auto o) { return o.Select([](int v) { return v * 10; }); },
                     {10, 10, 20, 30, 30, 40, 50},
                     false},
        OperatorCase{"First", [](auto o) { return o.First(); }, {1}, true},
        OperatorCase{
            "FirstWithPredicate", [](auto o) { return o.First([](int v) { return v > 2; }); }, {3}, true},
        OperatorCase{"Take", [](auto o) { return o.Take(3); }, {1, 1, 2}, true},
        OperatorCase{"TakeZero", [](auto o) { return o.Take(0); }, {}, true},
        OperatorCase{"Skip", [](auto o) { return o.Skip(4); }, {3, 4, 5}, false},
        OperatorCase{
            "TakeWhile", [](auto o) { return o.TakeWhile([](int v) { return v < 3; }); }, {1, 1, 2}, true},
        OperatorCase{
            "DistinctUntilChanged", [](auto o) { return o.DistinctUntilChanged(); }, {1, 2, 3, 4, 5}, false},
        OperatorCase{"PairwiseSums",
                     [](auto o) {
                         // Packs both halves of a pair into one number: 2 then 3 gives 23. Seven
                         // inputs make six pairs, as the first value has no predecessor.
                         return o.Pairwise().Select([](const Pair<int>& p)
                                                    { return p.Previous * 10 + p.Current; });
                     },
                     {11, 12, 23, 33, 34, 45},
                     false},
        OperatorCase{"SelectManyReturn",
                     [](auto o) { return o.SelectMany([](int v) { return Rx::Return(v + 100); }); },
                     {101, 101, 102, 103, 103, 104, 105},
                     false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ObservableTest, FirstOnEmptyIsAnError)
{
    Recorder<int> r;
    r.Attach(Rx::Empty<int>().First());
    // The error takes the place of the completion.
    EXPECT_EQ(r.completed, 0);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], "Sequence contains no elements.");
}

TEST(ObservableTest, ReturnEmptyThrow)
{
    Recorder<std::string> r;
    r.Attach(Rx::Return(std::string("a")));
    EXPECT_EQ(r.values, std::vector<std::string>{"a"});
    EXPECT_EQ(r.completed, 1);

    Recorder<int> e;
    e.Attach(Rx::Throw<int>(std::runtime_error("boom")));
    EXPECT_EQ(e.errors, std::vector<std::string>{"boom"});
    EXPECT_EQ(e.completed, 0);
}

TEST(ObservableTest, ThrowingSelectorFailsTheStreamAndDetaches)
{
    Subject<int> subject;
    Recorder<int> r;
    // The exception must come out as the stream's error, not from OnNext, and must end the chain:
    // 3 finds no observer.
    r.Attach(subject.Select(
        [](int v)
        {
            if (v == 2)
            {
                throw std::runtime_error("bad value");
            }
            return v;
        }));
    subject.OnNext(1);
    subject.OnNext(2);
    subject.OnNext(3);
    EXPECT_EQ(r.values, std::vector<int>{1});
    EXPECT_EQ(r.errors, std::vector<std::string>{"bad value"});
    EXPECT_FALSE(subject.HasObservers());
}

TEST(ObservableTest, ErrorWithoutHandlerReachesTheCaller)
{
    Subject<int> subject;
    // No error handler is given, so the error is thrown out of the OnError call instead of being
    // lost.
    subject.Subscribe([](int) {});
    EXPECT_THROW(subject.OnError(std::make_exception_ptr(std::runtime_error("x"))), std::runtime_error);
}

TEST(ObservableTest, DisposeStopsDeliveryAndDetachesTheWholeChain)
{
    Subject<int> subject;
    Recorder<int> r;
    // All three operators let each value through; they are there to make a chain that Dispose has
    // to unwind from its end back to the subject.
    auto sub = r.Attach(subject.Where([](int) { return true; }).Select([](int v) { return v; }).Skip(0));
    subject.OnNext(1);
    EXPECT_TRUE(subject.HasObservers());
    sub.Dispose();
    subject.OnNext(2);
    EXPECT_EQ(r.values, std::vector<int>{1});
    EXPECT_FALSE(subject.HasObservers());
}

TEST(ObservableTest, HandlerMayDisposeItsOwnSubscription)
{
    Subject<int> subject;
    std::vector<int> seen;
    // Captured by the handler before it is assigned. This works because the subject sends nothing
    // during Subscribe; with a source that does, Dispose would act on a still empty handle.
    Disposable sub;
    sub = subject.Select([](int v) { return v; })
              .Subscribe(
                  [&](int v)
                  {
                      seen.push_back(v);
                      sub.Dispose();
                  });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(seen, std::vector<int>{1});
}

TEST(ObservableTest, DoRunsSideEffectsInOrder)
{
    std::vector<std::string> log;
    Range(1, 2)
        .Do([&](int v) { log.push_back("do" + std::to_string(v)); }, {}, [&] { log.push_back("do-end"); })
        .Subscribe([&](int v) { log.push_back("on" + std::to_string(v)); }, {},
                   [&] { log.push_back("end"); });
    // Do runs its own handler before passing a signal on, the completion included.
    EXPECT_EQ(log, (std::vector<std::string>{"do1", "on1", "do2", "on2", "do-end", "end"}));
}

TEST(ObservableTest, MergeInterleavesAndEndsAfterAll)
{
    Subject<int> a, b;
    Recorder<int> r;
    // Return(0) sends its value and ends during Subscribe, so 0 comes first and the merged stream
    // then waits for a and b.
    auto sub = r.Attach(Rx::Merge(a.AsObservable(), b.AsObservable(), Rx::Return(0)));
    a.OnNext(1);
    b.OnNext(2);
    a.OnCompleted();
    b.OnNext(3);
    EXPECT_EQ(r.values, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(r.completed, 0);
    b.OnCompleted();
    EXPECT_EQ(r.completed, 1);
}

TEST(ObservableTest, SelectManyEndsWhenOuterAndInnersEnd)
{
    Subject<int> outer;
    Subject<std::string> inner;
    Recorder<std::string> r;
    auto sub = r.Attach(outer.SelectMany([&](int) { return inner.AsObservable(); }));
    outer.OnNext(1);
    outer.OnNext(2);  // two subscriptions to the same inner
    inner.OnNext("x");
    outer.OnCompleted();
    EXPECT_EQ(r.values, (std::vector<std::string>{"x", "x"}));
    EXPECT_EQ(r.completed, 0);
    // Ends both inner subscriptions at once; the outer is already done, so this gives a single
    // completion.
    inner.OnCompleted();
    EXPECT_EQ(r.completed, 1);

    Subject<int> outer2;
    Subject<int> inner2;
    Recorder<int> r2;
    auto sub2 = r2.Attach(outer2.SelectMany([&](int) { return inner2.AsObservable(); }));
    outer2.OnNext(1);
    // The inner is still open here, so Dispose has to detach it as well as the outer.
    sub2.Dispose();
    EXPECT_FALSE(inner2.HasObservers());
    EXPECT_FALSE(outer2.HasObservers());
}

TEST(ObservableTest, CombineLatestWaitsForBothThenFollowsEither)
{
    Subject<int> a;
    Subject<std::string> b;
    Recorder<std::string> r;
    auto sub = r.Attach(
        a.CombineLatest(b.AsObservable(), [](int x, const std::string& y) { return std::to_string(x) + y; }));
    a.OnNext(1);
    a.OnNext(2);
    b.OnNext("a");
    a.OnNext(3);
    b.OnNext("b");
    // The 1 is overwritten by 2 before b has any value, so the first pair is 2 and a.
    EXPECT_EQ(r.values, (std::vector<std::string>{"2a", "3a", "3b"}));
    a.OnCompleted();
    EXPECT_EQ(r.completed, 0);
    b.OnCompleted();
    EXPECT_EQ(r.completed, 1);
}

TEST(ObservableTest, SubjectAfterEndTellsNewSubscribersAtOnce)
{
    Subject<int> subject;
    subject.OnCompleted();
    // Dropped, because the subject has already ended; a later subscriber gets just the completion.
    subject.OnNext(1);
    Recorder<int> r;
    r.Attach(subject);
    EXPECT_TRUE(r.values.empty());
    EXPECT_EQ(r.completed, 1);
}

TEST(ObservableTest, SubscriptionToDestroyedSourceIsQuiet)
{
    Recorder<int> r;
    Observable<int> orphan = Rx::Empty<int>();
    {
        Subject<int> subject;
        orphan = subject.Select([](int v) { return v; });
        r.Attach(orphan);
    }
    // orphan was built on the subject that is now destroyed. Subscribing yields neither a value
    // nor a completion, and the subject's end told the first subscription nothing either.
    r.Attach(orphan);
    EXPECT_TRUE(r.values.empty());
    EXPECT_EQ(r.completed, 0);
}

}  // namespace
}  // namespace Engine
