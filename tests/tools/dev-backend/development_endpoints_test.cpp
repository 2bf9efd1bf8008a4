#include "engine/io/http/http_client.h"
#include "tests/support/http_pump.h"
#include "tools/dev-backend/dev_backend.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

// The stand-in hands out currencies and heroes on v1/debug/* only when started for development.
TEST(StandInDevelopmentEndpoints, AreRefusedUnlessSwitchedOn)
{
    for (const bool development : {false, true})
    {
        Ostrik::DevBackend::Options options;
        options.port = 0;
        options.apiKey = "development-endpoints-test-key";
        options.developmentEndpoints = development;
        Ostrik::DevBackend::Server server(options);
        ASSERT_GT(server.Start(), 0);

        Engine::HttpClient http;
        const auto call = [&](const std::string& path)
        {
            std::optional<Engine::HttpResponse> reply;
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
        EXPECT_EQ(call("v1/debug/all-heroes") == 404, !development) << development;
    }
}

}  // namespace
