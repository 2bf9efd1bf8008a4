/*
 * Exercises the HTTP client against a loopback server, local files and addresses it must refuse.
 * Send only starts a transfer; its callback runs while the client is polled, by PumpUntil or by a
 * world's frames, so tests keep the reply in a local variable and pump until it is filled. An
 * error status from the server is a protocol error that keeps its status and body, while a
 * transfer that gets no complete reply is a connection error with status 0.
 */
#include "engine/io/http/http_client.h"

#include "engine/core/headless_runner.h"
#include "engine/core/world.h"
#include "tests/support/http_pump.h"
#include "tests/support/loopback_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

using namespace std::chrono_literals;

using OstrikTest::LoopbackServer;
using OstrikTest::PumpUntil;

// Sends one request and polls until its callback has stored a copy of the reply. An empty result
// means no reply arrived, so callers assert on it before they read it.
std::optional<Engine::HttpResponse> SendAndWait(Engine::HttpClient& client, Engine::HttpRequest request)
{
    std::optional<Engine::HttpResponse> reply;
    client.Send(std::move(request), [&](const Engine::HttpResponse& r) { reply = r; });
    PumpUntil(client, [&] { return reply.has_value(); });
    return reply;
}

TEST(HttpClient, PostSendsHeadersInOrderAndTheRawBody)
{
    LoopbackServer peer;
    // The handler fills these on the server's side. They are read only after the reply has come
    // back, and the server sends that after the handler returns.
    std::string seenBody, seenType, seenKey, seenExpect;
    peer.server.Post("/echo",
                     [&](const httplib::Request& req, httplib::Response& res)
                     {
                         seenBody = req.body;
                         seenType = req.get_header_value("Content-Type");
                         seenKey = req.get_header_value("apikey");
                         seenExpect = req.get_header_value("Expect");
                         res.set_content("{\"ok\":true}", "application/json");
                     });
    // Routes are added before the start, so the handler table does not change while requests are
    // served.
    peer.Start();

    Engine::HttpClient client;
    // The body holds a two-byte UTF-8 character, which must reach the server byte for byte.
    Engine::HttpRequest request{Engine::HttpMethod::Post,
                                peer.Url("/echo"),
                                {{"Content-Type", "application/json"}, {"apikey", "k"}},
                                "{\"a\":\"\xc3\xa9\"}"};
    auto reply = SendAndWait(client, request);

    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result, Engine::HttpResult::Success);
    EXPECT_EQ(reply->statusCode, 200);
    EXPECT_EQ(reply->body, "{\"ok\":true}");
    EXPECT_TRUE(reply->error.empty());
    EXPECT_EQ(seenBody, "{\"a\":\"\xc3\xa9\"}");
    EXPECT_EQ(seenType, "application/json");
    EXPECT_EQ(seenKey, "k");
    // httplib returns an empty string for a header that is absent, so this checks that the client
    // did not add an Expect header of its own.
    EXPECT_EQ(seenExpect, "");
    // A transfer whose callback has run no longer counts as pending.
    EXPECT_EQ(client.Pending(), 0u);
}

TEST(HttpClient, ErrorStatusesAreProtocolErrorsWithTheirBody)
{
    LoopbackServer peer;
    // The status is taken from the path, so /status/404 answers with status 404 and the text "body
    // 404".
    peer.server.Get(R"(/status/(\d+))",
                    [](const httplib::Request& req, httplib::Response& res)
                    {
                        res.status = std::stoi(req.matches[1]);
                        res.set_content("body " + std::string(req.matches[1]), "text/plain");
                    });
    peer.Start();
    Engine::HttpClient client;

    struct Case
    {
        int status;
        Engine::HttpResult result;
    };
    for (const Case c :
         {Case{200, Engine::HttpResult::Success}, Case{201, Engine::HttpResult::Success},
          Case{404, Engine::HttpResult::ProtocolError}, Case{502, Engine::HttpResult::ProtocolError},
          Case{503, Engine::HttpResult::ProtocolError}})
    {
        auto reply =
            SendAndWait(client, {Engine::HttpMethod::Get, peer.Url("/status/" + std::to_string(c.status))});
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->result, c.result) << c.status;
        EXPECT_EQ(reply->statusCode, c.status);
        EXPECT_EQ(reply->body, "body " + std::to_string(c.status));
        // The error text is empty exactly when the result is Success; a protocol error carries a
        // text besides the server's body.
        EXPECT_EQ(reply->error.empty(), c.result == Engine::HttpResult::Success);
    }
}

TEST(HttpClient, RefusedConnectionHasNoStatus)
{
    // A port that was just free and has no listener.
    int closedPort = 0;
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and bind lets the system choose a free one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // getsockname reads this as the room available and then fills in the address, including
        // the port that was chosen.
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        // The port is stored in network byte order and has to be converted before it goes into the
        // address text.
        closedPort = ntohs(address.sin_port);
        ::close(fd);
    }
    Engine::HttpClient client;
    auto reply = SendAndWait(
        client, {Engine::HttpMethod::Get, "http://127.0.0.1:" + std::to_string(closedPort) + "/"});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result, Engine::HttpResult::ConnectionError);
    // No status line was ever received, so there is no status to report.
    EXPECT_EQ(reply->statusCode, 0);
    EXPECT_FALSE(reply->error.empty());
}

TEST(HttpClient, TimeoutIsAConnectionErrorWithoutStatus)
{
    LoopbackServer peer;
    peer.server.Get("/slow",
                    [&](const httplib::Request&, httplib::Response& res)
                    {
                        // Keeps the handler from answering until the server shuts down, so no
                        // reply can arrive before the timeout.
                        peer.HoldUntilShutdown();
                        res.set_content("late", "text/plain");
                    });
    peer.Start();
    Engine::HttpClientOptions options;
    // Short, to keep the test quick. The connection itself succeeds here, so it is the missing
    // reply that uses up the time.
    options.totalTimeout = 200ms;
    Engine::HttpClient client(options);

    auto reply = SendAndWait(client, {Engine::HttpMethod::Get, peer.Url("/slow")});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result, Engine::HttpResult::ConnectionError);
    EXPECT_EQ(reply->statusCode, 0);
}

TEST(HttpClient, CancelledTransferNeverCallsBack)
{
    LoopbackServer peer;
    peer.server.Get(
        "/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("a", "text/plain"); });
    peer.Start();
    Engine::HttpClient client;

    bool cancelledCalled = false;
    std::optional<Engine::HttpResponse> other;
    // Send returns the id that Cancel needs. The second transfer asks for the same address, so
    // only the id tells the two apart.
    const auto id =
        client.Send({Engine::HttpMethod::Get, peer.Url("/a")}, [&](const auto&) { cancelledCalled = true; });
    client.Send({Engine::HttpMethod::Get, peer.Url("/a")}, [&](const auto& r) { other = r; });
    // One poll first, so that the cancel meets transfers the client has already begun to work on.
    client.Poll();
    EXPECT_TRUE(client.Cancel(id));
    // The first cancel has removed the id, so a second one finds nothing and returns false.
    EXPECT_FALSE(client.Cancel(id));
    // Pumping until the other transfer is done gives the cancelled one the chance to call back,
    // which makes the check below meaningful.
    PumpUntil(client, [&] { return other.has_value(); });
    EXPECT_FALSE(cancelledCalled);
    EXPECT_EQ(other->body, "a");
}

TEST(HttpClient, CallbacksMaySendAndCancelDuringPoll)
{
    LoopbackServer peer;
    peer.server.Get(
        "/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("a", "text/plain"); });
    peer.Start();
    Engine::HttpClient client;

    std::optional<Engine::HttpResponse> second;
    bool firstDone = false;
    // The callback calls Send while the client is still inside Poll, so the client must cope with
    // its set of transfers growing as it hands out results.
    client.Send(
        {Engine::HttpMethod::Get, peer.Url("/a")},
        [&](const auto&)
        {
            firstDone = true;
            // The callback starts another transfer; it must finish on a later poll.
            client.Send({Engine::HttpMethod::Get, peer.Url("/a")}, [&](const auto& r) { second = r; });
        });
    PumpUntil(client, [&] { return firstDone; });
    // The pump stops once the first callback has run, and the transfer started in it must not have
    // finished in that same poll.
    EXPECT_FALSE(second.has_value());
    PumpUntil(client, [&] { return second.has_value(); });
    EXPECT_EQ(second->body, "a");
}

TEST(HttpClient, ReadsLocalFilesByFileAddress)
{
    const auto path = std::filesystem::temp_directory_path() / "ostrik_http_client_test.bin";
    // The length is explicit because of the zero byte: 7 + 1 + 4 = 12. The comparison below then
    // shows that the body is not cut at the zero.
    const std::string bytes("{\"x\":1}\0tail", 12);
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // client opens the file.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Engine::HttpClient client;

    // The path is absolute and brings its own slash, so the address has three slashes and an empty
    // host.
    Engine::HttpRequest local{Engine::HttpMethod::Get, "file://" + path.string()};
    local.localFile = true;
    auto reply = SendAndWait(client, local);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result, Engine::HttpResult::Success);
    EXPECT_EQ(reply->body, bytes);

    // Only a request that asks for a local file reads one, and such a request reads nothing else.
    auto unasked = SendAndWait(client, {Engine::HttpMethod::Get, "file://" + path.string()});
    ASSERT_TRUE(unasked);
    EXPECT_EQ(unasked->result, Engine::HttpResult::ConnectionError);
    EXPECT_TRUE(unasked->body.empty());
    Engine::HttpRequest remote{Engine::HttpMethod::Get, "http://127.0.0.1:9/x"};
    remote.localFile = true;
    auto notLocal = SendAndWait(client, remote);
    ASSERT_TRUE(notLocal);
    EXPECT_EQ(notLocal->result, Engine::HttpResult::ConnectionError);
    // A refused connection would give the same result, so the text has to show that the scheme was
    // the reason. The first letter is left out of the search so that either case matches.
    EXPECT_NE(notLocal->error.find("rotocol"), std::string::npos) << notLocal->error;

    std::filesystem::remove(path);
    // The same request is sent again after the file is gone; a missing file is reported like a
    // server that cannot be reached.
    auto missing = SendAndWait(client, local);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->result, Engine::HttpResult::ConnectionError);
}

TEST(HttpClient, RefusesOtherSchemes)
{
    Engine::HttpClient client;
    auto reply = SendAndWait(client, {Engine::HttpMethod::Get, "ftp://127.0.0.1/x"});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result, Engine::HttpResult::ConnectionError);
}

// A reply cut off after its status line is a lost connection; one over the request's limit a data
// error; a download goes to its file, not to memory.
TEST(HttpClient, CutOffOversizedAndDownloadedBodies)
{
    LoopbackServer peer;
    peer.server.Get("/cut",
                    [](const httplib::Request&, httplib::Response& res)
                    {
                        // The reply promises 1000 bytes. The first call has offset 0 and writes 4;
                        // the next has offset 4 and returns false, which makes the server give up
                        // the reply with 996 bytes unsent.
                        res.set_content_provider(1000, "text/plain",
                                                 [](std::size_t offset, std::size_t, httplib::DataSink& sink)
                                                 {
                                                     if (offset == 0)
                                                         sink.write("half", 4);
                                                     return offset == 0;
                                                 });
                    });
    peer.server.Get("/big", [](const httplib::Request&, httplib::Response& res)
                    { res.set_content(std::string(100'000, 'b'), "text/plain"); });
    peer.Start();
    Engine::HttpClient client;

    auto cut = SendAndWait(client, {Engine::HttpMethod::Get, peer.Url("/cut")});
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->result, Engine::HttpResult::ConnectionError);
    EXPECT_EQ(cut->statusCode, 0);

    Engine::HttpRequest capped{Engine::HttpMethod::Get, peer.Url("/big")};
    // The reply has 100,000 bytes, a hundred times the limit.
    capped.maxBodyBytes = 1000;
    auto big = SendAndWait(client, capped);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->result, Engine::HttpResult::DataProcessingError);
    EXPECT_EQ(big->error, "reply body too large");
    // Part of the body may have been kept, but not more than the limit allows.
    EXPECT_LE(big->body.size(), 1000u);

    const auto file = std::filesystem::temp_directory_path() / "ostrik_http_download_test.bin";
    Engine::HttpRequest download{Engine::HttpMethod::Get, peer.Url("/big")};
    // With a target file set, the body goes there: the reply's own body stays empty, and the file
    // must hold all 100,000 bytes.
    download.downloadTo = file;
    auto saved = SendAndWait(client, download);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->result, Engine::HttpResult::Success);
    EXPECT_TRUE(saved->body.empty());
    EXPECT_EQ(std::filesystem::file_size(file), 100'000u);
    std::filesystem::remove(file);

    // The parent folder does not exist, so the target cannot be created. The request must then
    // fail and not report success for a body that was stored nowhere.
    download.downloadTo = std::filesystem::temp_directory_path() / "no such folder" / "x.bin";
    auto unwritable = SendAndWait(client, download);
    ASSERT_TRUE(unwritable);
    EXPECT_FALSE(unwritable->Succeeded());
}

// The transport itself keeps plain http on this machine, whoever builds the address.
TEST(HttpClient, PlainHttpToAnotherMachineIsNeverSent)
{
    Engine::HttpClient client;
    // The upper-case scheme checks that case makes no difference. In the last address the loopback
    // number is only user information before the @, and the host that counts is the one after it.
    for (const char* url : {"http://192.0.2.1/x", "HTTP://example.invalid/x", "http://127.0.0.1@192.0.2.1/x"})
    {
        auto reply = SendAndWait(client, {Engine::HttpMethod::Get, url});
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->result, Engine::HttpResult::ConnectionError) << url;
        EXPECT_EQ(reply->statusCode, 0);
        // These hosts are reserved names and numbers that would not answer anyway, so a connection
        // error alone proves little. The text shows that the client itself refused.
        EXPECT_NE(reply->error.find("plain http"), std::string::npos) << reply->error;
    }
}

// A client and the world that polls it may go in either order.
TEST(HttpClient, PollingWorldAndClientMayGoInEitherOrder)
{
    {
        Engine::World world;
        Engine::HeadlessRunner runner(world);
        {
            Engine::HttpClient client;
            // The client is destroyed at the end of this block while the world lives on, so the
            // two frames below must not poll an object that is gone.
            client.PollEachFrame(world);
        }
        runner.RunFrames(2);
    }
    // Held on the heap so that it can outlive the world and be destroyed at a chosen point.
    auto client = std::make_unique<Engine::HttpClient>();
    {
        Engine::World world;
        client->PollEachFrame(world);
    }
    // The world went first, so the client's destructor must not reach back into it to end the
    // polling.
    client.reset();
}

}  // namespace
