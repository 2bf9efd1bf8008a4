#include "engine/io/http/http_client.h"
#include "tests/support/http_pump.h"
#include "tools/dev-backend/dev_backend.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>

namespace
{

// The stand-in hands out currencies and heroes on v1/debug/* only when started for development.
TEST(StandInDevelopmentEndpoints, AreRefusedUnlessSwitchedOn)
{
    for (const bool development : {false, true})
    {
        Ostrik::DevBackend::Options options;
        // Port 0 lets the system pick a free port, so requests must take their address from
        // BaseUrl() after Start().
        options.port = 0;
        options.apiKey = "development-endpoints-test-key";
        options.developmentEndpoints = development;
        Ostrik::DevBackend::Server server(options);
        ASSERT_GT(server.Start(), 0);

        Engine::HttpClient http;
        const auto call = [&](const std::string& path)
        {
            std::optional<Engine::HttpResponse> reply;
            // The callback writes to a local by reference, so the pump below has to deliver the
            // reply before this lambda returns.
            http.Send(
                {Engine::HttpMethod::Post,
                 server.BaseUrl() + path,
                 {{"apikey", options.apiKey}, {"userid", "user-1"}, {"Content-Type", "application/json"}},
                 "{}"},
                [&](const Engine::HttpResponse& response) { reply = response; });
            OstrikTest::PumpUntil(http, [&] { return reply.has_value(); });
            return reply->statusCode;
        };
        ASSERT_EQ(call("v1/users/my"), 200);
        // Switched off, the path must give 404; switched on, any other status passes, so this
        // checks that the route exists and not what it grants.
        EXPECT_EQ(call("v1/debug/all-heroes") == 404, !development) << development;
    }
}

// A seeded new user starts partway through the game, and only where the development switch is on;
// users made before stay as they were made.
TEST(StandInDevelopmentEndpoints, SeedNewUsersOnlyWhenSwitchedOn)
{
    for (const bool development : {false, true})
    {
        SCOPED_TRACE(development);
        Ostrik::DevBackend::Options options;
        options.dataFile = OSTRIK_GAME_DATA_FILE;
        options.developmentEndpoints = development;
        // The seed is set in both passes, so only the switch can explain a difference: 10 comes
        // back as maxRating, 3 as winsCount and 7 as killsCount, or 0 for each when off.
        options.newUser = {"win_screen_battle", 10, 3, 7};
        Ostrik::DevBackend::Server server(options);
        const auto made = server.Serve("POST", "v1/users/my", "", "{}");
        ASSERT_EQ(made.status, 200) << made.body;
        const auto user = nlohmann::json::parse(made.body);
        EXPECT_EQ(user["tutorialStep"], development ? "win_screen_battle" : "");
        EXPECT_EQ(user["isTutorialPassed"], false);
        // The later calls pass this id as Serve's third argument, which is empty while the account
        // is being made.
        const std::string id = user["id"];

        const auto trials = nlohmann::json::parse(server.Serve("GET", "v1/trials/data", id, "").body);
        EXPECT_EQ(trials["winsCount"], development ? 3 : 0);
        EXPECT_EQ(trials["killsCount"], development ? 7 : 0);
        // The road's first step is claimable at the seeded rating.
        const auto road = server.Serve("GET", "v1/trophies-road/data", id, "");
        ASSERT_EQ(road.status, 200) << road.body;
        EXPECT_EQ(nlohmann::json::parse(road.body)["maxRating"], development ? 10 : 0) << road.body;
    }
}

}  // namespace
