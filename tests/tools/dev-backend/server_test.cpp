#include "tools/dev-backend/dev_backend.h"

#include "engine/io/files.h"
#include "engine/io/http/http_client.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/http_pump.h"

#include <gtest/gtest.h>

#include "tools/dev-backend/user_record.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace
{

using namespace std::chrono_literals;
using Ostrik::DevBackend::Json;
using Ostrik::DevBackend::Options;
using Ostrik::DevBackend::Server;

constexpr const char* Key = "stand-in-test-key";

// The stand-in on an ephemeral port with the shipped data and a state file in a fresh folder.
class StandInServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        options.port = 0;
        options.apiKey = Key;
        options.dataFile = OSTRIK_GAME_DATA_FILE;
        options.stateFile = folder / "users.json";
    }
    void TearDown() override { server.reset(); }
    Server& Started()
    {
        server.emplace(options);
        EXPECT_GT(server->Start(), 0);
        return *server;
    }
    Engine::HttpResponse Send(const std::string& path, std::string body, const std::string& key = Key)
    {
        Engine::HttpRequest request{Engine::HttpMethod::Post, server->BaseUrl() + path};
        request.headers = {{"apikey", key}, {"Content-Type", "application/json"}};
        request.body = std::move(body);
        std::optional<Engine::HttpResponse> reply;
        http.Send(std::move(request), [&](const Engine::HttpResponse& r) { reply = r; });
        OstrikTest::PumpUntil(http, [&] { return reply.has_value(); });
        return reply.value_or(Engine::HttpResponse{});
    }
    // A new account, by the in-process door.
    std::string NewUser(Server& on)
    {
        const auto reply = on.Serve("POST", "v1/users/my", "", "{}");
        EXPECT_EQ(reply.status, 200);
        return Json::parse(reply.body)["id"];
    }

    // A plain socket to the stand-in, with a bound on every wait so a fault cannot hang the run.
    int Connect() const
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(server->Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        timeval bound{20, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
        return fd;
    }
    // The whole reply: the stand-in answers one request per connection and then closes it.
    static std::string ReadReply(int fd)
    {
        std::string reply;
        char buffer[256];
        ssize_t got = 0;
        while ((got = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
            reply.append(buffer, static_cast<std::size_t>(got));
        return reply;
    }
    // Sends a request with `body` after its headers, declaring `declared` bytes, and reads the reply.
    std::string Exchange(const std::string& key, std::size_t declared, const std::string& body)
    {
        const int client = Connect();
        const std::string request = "POST /api/v1/users/my HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + key +
                                    "\r\nContent-Length: " + std::to_string(declared) + "\r\n\r\n" + body;
        EXPECT_EQ(::send(client, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
        std::string reply = ReadReply(client);
        ::close(client);
        return reply;
    }

    // Unique to this run: copies of these tests from other builds may run at the same time.
    EngineTests::TempFolder folder;
    Options options;
    std::optional<Server> server;
    Engine::HttpClient http;
};

// The answer comes on the headers alone: a refused request's body is never waited for, let alone
// kept.
TEST_F(StandInServer, KeyIsCheckedBeforeTheBodyWhichIsLimited)
{
    Started();
    struct Case
    {
        const char* key;
        std::size_t declared;
        const char* status;
        const char* text;  // the stand-in's own refusal, not one the library makes after reading
    };
    for (const Case c :
         {Case{"wrong", 5 * 1024 * 1024, "401", "unauthorized"}, Case{"", 100, "401", "unauthorized"},
          Case{Key, 2 * 1024 * 1024, "413", "body too large"}})
    {
        SCOPED_TRACE(c.status);
        const std::string reply = Exchange(c.key, c.declared, "{");
        EXPECT_EQ(reply.substr(0, 12), std::string("HTTP/1.1 ") + c.status) << reply;
        EXPECT_TRUE(reply.ends_with(std::string("\r\n\r\n") + c.text)) << reply;
    }
    EXPECT_EQ(Send("v1/users/my", "{}").statusCode, 200);
    // Nobody asked for a request log.
    EXPECT_TRUE(server->Requests().empty());
}

// The limit is on the declared length: a body of exactly the limit is taken, one byte more is not.
TEST_F(StandInServer, BodyAtTheLimitIsTakenAndOneByteMoreIsRefused)
{
    options.maxBodyBytes = 64;
    Started();
    const std::string atLimit = R"({"x":")" + std::string(56, 'y') + R"("})";
    ASSERT_EQ(atLimit.size(), 64u);
    const std::string taken = Exchange(Key, atLimit.size(), atLimit);
    EXPECT_EQ(taken.substr(0, 12), "HTTP/1.1 200") << taken;
    const std::string refused = Exchange(Key, atLimit.size() + 1, "{");
    EXPECT_EQ(refused.substr(0, 12), "HTTP/1.1 413") << refused;
}

// However the body comes, the limit holds: a chunked body or one that runs to the connection's end is
// cut off at the limit, never read whole.
TEST_F(StandInServer, BodyLimitHoldsForEveryTransferEncoding)
{
    options.maxBodyBytes = 64;
    Started();
    const auto chunked = [&](const std::vector<std::string>& chunks)
    {
        const int client = Connect();
        std::string request = std::string("POST /api/v1/users/my HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: ") +
                              Key + "\r\nTransfer-Encoding: chunked\r\n\r\n";
        for (const auto& chunk : chunks)
        {
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
            request += size + chunk + "\r\n";
        }
        request += "0\r\n\r\n";
        ::send(client, request.data(), request.size(), MSG_NOSIGNAL);
        std::string reply = ReadReply(client);
        ::close(client);
        return reply;
    };
    EXPECT_EQ(chunked({"{", "}"}).substr(0, 12), "HTTP/1.1 200");
    const std::string over = chunked({std::string(40, ' '), std::string(40, ' '), "{}"});
    EXPECT_EQ(over.substr(0, 12), "HTTP/1.1 413") << over;
    EXPECT_TRUE(over.ends_with("body too large")) << over;

    // No length and no chunks: the body would run to the end of the connection, which never comes.
    const int client = Connect();
    const std::string request = std::string("POST /api/v1/users/my HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: ") +
                                Key + "\r\nConnection: close\r\n\r\n" + std::string(2000, ' ');
    ::send(client, request.data(), request.size(), MSG_NOSIGNAL);
    const std::string unbounded = ReadReply(client);
    ::close(client);
    EXPECT_EQ(unbounded.substr(0, 12), "HTTP/1.1 413") << unbounded;
}

// The survey's form is taken beside the backend without its key, as the outside form service takes
// it; every backend route still wants the key.
TEST_F(StandInServer, TheSurveyFormTakesNoKey)
{
    Started();
    const auto post = [&](const std::string& path, const std::string& type, std::string body)
    {
        Engine::HttpRequest request{Engine::HttpMethod::Post, server->BaseUrl() + path};
        request.headers = {{"Content-Type", type}};
        request.body = std::move(body);
        std::optional<Engine::HttpResponse> reply;
        http.Send(std::move(request), [&](const Engine::HttpResponse& r) { reply = r; });
        OstrikTest::PumpUntil(http, [&] { return reply.has_value(); });
        return reply.value_or(Engine::HttpResponse{}).statusCode;
    };
    const std::string form = Engine::FormEncode({{"entry.974041569", "3"},
                                                 {"entry.1449452224", "4"},
                                                 {"entry.379545020", "5"},
                                                 {"entry.91417996", "The game has boring from the beginning"},
                                                 {"entry.466914613", ""}});
    EXPECT_EQ(post("forms/survey", "application/x-www-form-urlencoded", form), 200);
    EXPECT_EQ(post("forms/survey", "application/x-www-form-urlencoded", "entry.974041569=3"), 400);
    EXPECT_EQ(post("v1/users/my", "application/json", "{}"), 401);
    // Only the form's own path: another spelling of it is a backend path, which wants the key.
    EXPECT_EQ(post("forms%2Fsurvey", "application/x-www-form-urlencoded", form), 401);
}

TEST_F(StandInServer, RequestLogOnlyWhenAskedAndBounded)
{
    options.logRequests = true;
    options.maxLoggedRequests = 3;
    Started();
    for (int i = 0; i < 5; ++i)
        Send("v1/users/name", "{\"name\":\"n" + std::to_string(i) + "\"}");
    const auto logged = server->Requests();
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged.front().body, R"({"name":"n2"})");
    EXPECT_EQ(logged.back().body, R"({"name":"n4"})");
}

// A record of the shape the stand-in writes, changed by `edit`.
std::string StateWith(const std::function<void(Json& user)>& edit, const std::string& nextUser = "2")
{
    Json user = Ostrik::DevBackend::Rules({}, 1).NewUser("user-1", "Player1");
    user["heroes"] = Json::array({Ostrik::DevBackend::HeroRecord("hero", 1)});
    edit(user);
    return R"({"nextUser":)" + nextUser + R"(,"users":{"user-1":)" + user.dump() + "}}";
}

// Whatever a hand or a crash left in the state file, the stand-in refuses it naming the file and
// the member, and never takes a record it would not have written itself.
TEST_F(StandInServer, StateFileIsCheckedWhenItLoads)
{
    struct Case
    {
        std::string state;
        std::string named;
        std::string journal = "";
    };
    const auto deep = std::string(100000, '[') + std::string(100000, ']');
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {"", "not a JSON object"},
        {R"({"nextUser":2,"users":{"user-1":{"id":"us)", "not a JSON object"},
        {"[1,2]", "not a JSON object"},
        {deep, "not a JSON object"},
        {R"({"users":)" + deep + "}", "not a JSON object"},
        {R"({"users":[]})", "\"users\""},
        {R"({"nextUser":"2","users":{}})", "\"nextUser\""},
        {R"({"nextUser":1.5,"users":{}})", "\"nextUser\""},
        {R"({"nextUser":0,"users":{}})", "\"nextUser\""},
        {R"({"nextUser":9223372036854775807,"users":{}})", "\"nextUser\""},
        {R"({"nextUser":18446744073709551615,"users":{}})", "\"nextUser\""},
        {R"({"nextUser":2,"users":{"user-1":{"id":"user-2"}}})", "users[\"user-1\"]"},
        {R"({"nextUser":2,"users":{"user-1":5}})", "users[\"user-1\"]"},
        {R"({"nextUser":2,"users":{"user-1":{"id":"user-1"}}})", "users[\"user-1\"].name is missing"},
        {StateWith([](Json& u) { u.erase("currencies"); }), "users[\"user-1\"].currencies is missing"},
        {StateWith([](Json& u) { u["currencies"]["soft"] = "100"; }),
         "currencies.soft is not a whole number"},
        {StateWith([](Json& u) { u["currencies"]["hard"] = -1; }), "currencies.hard is not a whole number"},
        {StateWith([](Json& u) { u["currencies"]["energy"] = 4294967296LL; }), "currencies.energy"},
        {StateWith([](Json& u) { u["heroes"] = Json::object(); }), ".heroes is not an array"},
        {StateWith([](Json& u) { u["heroes"][0]["level"] = 2147483647; }), "heroes[0].level"},
        {StateWith([](Json& u) { u["heroes"][0]["level"] = 0; }), "heroes[0].level"},
        {StateWith([](Json& u) { u["heroes"][0].erase("passivesUpgrades"); }),
         "heroes[0].passivesUpgrades is missing"},
        {StateWith([](Json& u) { u["heroes"][0]["passivesUpgrades"] = Json::array({5}); }),
         "heroes[0].passivesUpgrades[0] is not an object"},
        {StateWith([](Json& u) { u["rated"] = 1; }), ".rated is not true or false"},
        {StateWith([](Json& u) { u.erase("_standing"); }), "._standing is missing"},
        {StateWith([](Json& u) { u["_standing"]["battles"] = 1e9; }), "_standing.battles"},
        {StateWith(
             [](Json& u) {
                 u["_standing"]["rewards"] = Json{{"battle-1", 3}};
             }),
         "_standing.rewards[\"battle-1\"] is not an object"},
        {StateWith([](Json& u) { u["_standing"]["received"] = Json::array({1}); }), "_standing.received[0]"},
        {StateWith([](Json&) {}), "journal line 1: not an entry",
         "{broken\n{\"user\":{\"id\":\"user-9\"}}\n"},
        {StateWith([](Json&) {}), "journal line 1: users[\"user-9\"].name is missing",
         "{\"user\":{\"id\":\"user-9\"}}\n"},
    };
    // The shipped data's highest hero level is well under the 32-bit limit.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state.substr(0, 200));
        ASSERT_TRUE(Engine::Files::WriteAtomic(options.stateFile, c.state));
        std::filesystem::remove(options.stateFile.string() + ".journal");
        if (!c.journal.empty())
        {
            ASSERT_TRUE(Engine::Files::WriteAtomic(options.stateFile.string() + ".journal", c.journal));
        }
        try
        {
            Server broken(options);
            ADD_FAILURE() << "loaded";
        }
        catch (const std::runtime_error& error)
        {
            const std::string text = error.what();
            EXPECT_NE(text.find(c.named), std::string::npos) << text;
            EXPECT_NE(text.find(options.stateFile.filename().string()), std::string::npos) << text;
        }
    }
    // A record as the stand-in writes it loads.
    std::filesystem::remove(options.stateFile.string() + ".journal");
    ASSERT_TRUE(Engine::Files::WriteAtomic(options.stateFile, StateWith([](Json&) {})));
    EXPECT_EQ(Server(options).User("user-1")["name"], "Player1");

    // A folder where a file belongs is named, not taken for a missing file and then written over.
    for (const auto& where :
         {options.stateFile, std::filesystem::path(options.stateFile.string() + ".journal")})
    {
        SCOPED_TRACE(where.string());
        std::filesystem::remove_all(options.stateFile);
        std::filesystem::remove_all(options.stateFile.string() + ".journal");
        std::filesystem::create_directories(where);
        try
        {
            Server broken(options);
            ADD_FAILURE() << "loaded";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_NE(std::string(error.what()).find(where.filename().string() + ": not a regular file"),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST_F(StandInServer, NewDevicesNeverGetAnExistingAccount)
{
    Json users = Json::object();
    for (const char* id : {"user-1", "user-3", "user-99999999999999999999", "user-999999999999999999"})
    {
        Json user = Ostrik::DevBackend::Rules({}, 1).NewUser(id, "P");
        users[id] = user;
    }
    ASSERT_TRUE(
        Engine::Files::WriteAtomic(options.stateFile, Json{{"nextUser", 2}, {"users", users}}.dump()));
    Server loaded(options);
    EXPECT_EQ(NewUser(loaded), "user-4");
    EXPECT_EQ(NewUser(loaded), "user-5");
    EXPECT_EQ(loaded.User("user-3")["id"], "user-3");

    // At the highest account number it makes no more, rather than wrap.
    std::filesystem::remove(options.stateFile.string() + ".journal");
    ASSERT_TRUE(Engine::Files::WriteAtomic(
        options.stateFile,
        Json{{"nextUser", Ostrik::DevBackend::MaxUserNumber}, {"users", Json::object()}}.dump()));
    Server full(options);
    EXPECT_EQ(full.Serve("POST", "v1/users/my", "", "{}").status, 503);
}

// Each change is one journal line; a restart replays them, dropping a last line a crash cut short.
TEST_F(StandInServer, ChangesSurviveARestartLineByLine)
{
    std::string id;
    {
        Server first(options);
        id = NewUser(first);
        EXPECT_EQ(first.Serve("POST", "v1/users/name", id, R"({"name":"Kept"})").body, "true");
        EXPECT_EQ(first.Serve("POST", "v1/debug/soft-currency", id, R"({"value":5})").status, 200);
    }
    const auto journal = options.stateFile.string() + ".journal";
    {
        Server second(options);
        EXPECT_EQ(second.User(id)["name"], "Kept");
        EXPECT_EQ(second.User(id)["currencies"]["soft"], 105);
        EXPECT_EQ(second.Serve("POST", "v1/users/name", id, R"({"name":"Later"})").body, "true");
    }
    // A torn last line was never answered: dropped, and what follows it is written whole.
    {
        std::FILE* file = std::fopen(journal.c_str(), "ab");
        std::fputs(R"({"nextUser":9,"user":{"id":")", file);
        std::fclose(file);
    }
    {
        Server third(options);
        EXPECT_EQ(third.User(id)["name"], "Later");
        EXPECT_EQ(third.Serve("POST", "v1/users/name", id, R"({"name":"After"})").body, "true");
    }
    EXPECT_EQ(Server(options).User(id)["name"], "After");

    // A broken line with whole ones after it is damage, not a crash: refused.
    ASSERT_TRUE(Engine::Files::WriteAtomic(journal, "{broken\n{\"user\":{\"id\":\"user-9\"}}\n"));
    EXPECT_THROW(Server{options}, std::runtime_error);

    // Between snapshots the journal grows by one line per change; a snapshot empties it.
    std::filesystem::remove(journal);
    options.compactEvery = 3;
    Server counted(options);
    const auto lines = [&]
    {
        const auto text = Engine::Files::ReadAll(journal).value_or("");
        return std::count(text.begin(), text.end(), '\n');
    };
    EXPECT_EQ(lines(), 0);
    counted.Serve("POST", "v1/users/name", id, R"({"name":"One"})");
    counted.Serve("POST", "v1/users/name", id, R"({"name":"Two"})");
    EXPECT_EQ(lines(), 2);
    counted.Serve("POST", "v1/users/name", id, R"({"name":"Three"})");
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(Json::parse(*Engine::Files::ReadAll(options.stateFile))["users"][id]["name"], "Three");
}

// A client that trickles its request is cut off at the deadline; others are answered meanwhile.
TEST_F(StandInServer, SlowRequestIsDroppedAtTheDeadline)
{
    // Long enough for a loaded machine to read the other request in time, well short of the bound below.
    options.requestDeadline = 1s;
    Started();
    const int slow = Connect();
    const std::string start = "POST /api/v1/users/my HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    ASSERT_EQ(::send(slow, start.data(), start.size(), 0), static_cast<ssize_t>(start.size()));

    EXPECT_EQ(Send("v1/users/my", "{}").statusCode, 200);

    const auto sent = std::chrono::steady_clock::now();
    char byte = 0;
    const ssize_t got = ::recv(slow, &byte, 1, 0);
    EXPECT_LE(got, 0);
    // Well before the library's own 5 s idle read limit, which a trickle would keep resetting.
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 3s);
    ::close(slow);
}

}  // namespace
