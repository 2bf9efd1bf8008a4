/*
 * Drives the server through Serve directly, without calling Start. It opens an account, buys the
 * same priced product three times under different transaction ids, then takes one lot that carries
 * no price or receipt. After each step the revenue is compared as text cut from the raw reply.
 */
#include "tools/dev-backend/dev_backend.h"

#include "engine/services/store.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace
{

using Ostrik::DevBackend::Json;
using Ostrik::DevBackend::Options;
using Ostrik::DevBackend::Server;

// The revenue member exactly as it goes out, so a binary fraction in the body cannot hide behind a
// reader that rounds.
std::string RevenueText(const std::string& body)
{
    // The capture runs up to the next comma or closing brace, so a body holding
    // "totalApproximateRevenue":1.98, gives "1.98". A body without the member gives "(none)",
    // which fails the comparison visibly.
    static const std::regex member(R"re("totalApproximateRevenue":([^,}]*))re");
    std::smatch found;
    return std::regex_search(body, found, member) ? found[1].str() : "(none)";
}

TEST(StandInMoney, RevenueOfThe099ProductIsExactAfterEachPurchase)
{
    Options options;
    options.port = 0;
    options.dataFile = OSTRIK_GAME_DATA_FILE;
    Server server(options);
    const auto account = server.Serve("POST", "v1/users/my", "", "{}");
    ASSERT_EQ(account.status, 200);
    const std::string user = Json::parse(account.body)["id"];

    const std::string productId = "com.ostrik.battleroyale.bucks_80";
    std::vector<std::string> revenue;
    // The receipt is signed over the product and the transaction together, so both must match the
    // values sent beside it.
    for (const char* transaction : {"t-1", "t-2", "t-3"})
    {
        const Json body{{"productId", productId},
                        {"price", "$0.99"},
                        {"transactionId", transaction},
                        {"receipt", Engine::LocalReceipt::Sign(productId, transaction)}};
        const auto reply = server.Serve("POST", "v1/shop/purchase-lot", user, body.dump());
        ASSERT_EQ(reply.status, 200) << reply.body;
        revenue.push_back(RevenueText(reply.body));
    }
    EXPECT_EQ(revenue, (std::vector<std::string>{"0.99", "1.98", "2.97"}));

    // A purchase in coins adds nothing to it.
    const auto free =
        server.Serve("POST", "v1/shop/purchase-lot", user, R"({"productId":"daily_free_coins"})");
    ASSERT_EQ(free.status, 200) << free.body;
    EXPECT_EQ(RevenueText(free.body), "2.97");
}

}  // namespace
