/*
 * Checks that a broker hands a published message to the subscribers of its C++ type, in the order
 * they subscribed. Publish delivers before it returns, so the tests can compare the log straight
 * away. A message published with no subscriber is lost.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/message_broker.h"

namespace Engine
{
namespace
{

struct Step
{
    std::string text;
};
struct Other
{
    int value;
};

TEST(MessageBrokerTest, DeliversByTypeInSubscriptionOrderWithoutReplay)
{
    MessageBroker broker;
    broker.Publish(Step{"early"});
    std::vector<std::string> log;
    Disposables subs;
    broker.Receive<Step>().Subscribe([&](const Step& s) { log.push_back("a:" + s.text); }).AddTo(subs);
    broker.Receive<Other>()
        .Subscribe([&](const Other& o) { log.push_back("o:" + std::to_string(o.value)); })
        .AddTo(subs);
    broker.Receive<Step>().Subscribe([&](const Step& s) { log.push_back("b:" + s.text); }).AddTo(subs);
    broker.Publish(Step{"Auth"});
    broker.Publish(Other{3});
    EXPECT_EQ(log, (std::vector<std::string>{"a:Auth", "b:Auth", "o:3"}));
}

TEST(MessageBrokerTest, HandlersMaySubscribeLeaveAndPublishDuringDelivery)
{
    MessageBroker broker;
    std::vector<std::string> log;
    Disposables subs;
    // Declared before the first handler, which captures it by reference, and filled in later so
    // that it stands second in the delivery order.
    Disposable second;
    broker.Receive<Step>()
        .Subscribe(
            [&](const Step& s)
            {
                log.push_back("first:" + s.text);
                if (s.text == "1")
                {
                    second.Dispose();  // leaves before its turn
                    broker.Receive<Step>()
                        .Subscribe([&](const Step& x) { log.push_back("late:" + x.text); })
                        .AddTo(subs);
                    broker.Publish(Other{7});  // served before the outer publish returns
                }
            })
        .AddTo(subs);
    second = broker.Receive<Step>().Subscribe([&](const Step& s) { log.push_back("second:" + s.text); });
    broker.Receive<Other>()
        .Subscribe([&](const Other& o) { log.push_back("other:" + std::to_string(o.value)); })
        .AddTo(subs);

    broker.Publish(Step{"1"});
    broker.Publish(Step{"2"});
    // second is gone before message 1 reaches it, and late joined while 1 was being delivered, so
    // it starts with 2.
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "other:7", "first:2", "late:2"}));
}

TEST(MessageBrokerTest, FirstMessageOnly)
{
    MessageBroker broker;
    int got = 0;
    broker.Receive<Other>().First().Subscribe([&](const Other& o) { got += o.value; });
    broker.Publish(Other{2});
    broker.Publish(Other{5});
    // Only the 2 counts; a subscription still alive after the first message would give 2 + 5 = 7.
    EXPECT_EQ(got, 2);
}

}  // namespace
}  // namespace Engine
