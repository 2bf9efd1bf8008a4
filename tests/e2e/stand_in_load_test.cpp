// The stand-in as the game's clients would meet it on a bad day: many at once, a client that
// trickles its headers, oversized bodies sent whole or in chunks, a disk that fills up, and a kill -9
// while changes are being saved. It must keep answering, and after a restart its state must load
// with every acknowledged change in it; a state file it cannot take ends it with status 2.
#include "engine/io/http/http_client.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using namespace std::chrono_literals;

constexpr const char* Key = "e2e-load-key";
constexpr int Clients = 200;
constexpr int ChangesPerClient = 10;

// The real ostrik-dev-backend, started on a free port with a state file.
class StandInProcess
{
public:
    explicit StandInProcess(const std::filesystem::path& folder)
    {
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        _pid = ::fork();
        if (_pid == 0)
        {
            // A file grown past its size limit fails the write, as a full disk does, instead of ending
            // the process.
            ::signal(SIGXFSZ, SIG_IGN);
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::setenv("OSTRIK_API_KEY", Key, 1);
            const std::string state = (folder / "users.json").string(), dir = folder.string();
            ::execl(OSTRIK_STAND_IN, OSTRIK_STAND_IN, "--port", "0", "--data", OSTRIK_GAME_DATA_FILE,
                    "--state", state.c_str(), "--data-dir", dir.c_str(), "--development",
                    static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(out[1]);
        // "ostrik-dev-backend: serving http://127.0.0.1:<port>/api/"
        std::string line;
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n')
        {
            line += c;
        }
        ::close(out[0]);
        const auto at = line.find("http://");
        EXPECT_NE(at, std::string::npos) << line;
        if (at != std::string::npos)
        {
            baseUrl = line.substr(at);
            port = std::stoi(line.substr(line.rfind(':') + 1));
        }
    }
    ~StandInProcess() { Kill(); }

    void Kill()
    {
        if (_pid > 0)
        {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
    }
    bool Alive() const { return _pid > 0 && ::kill(_pid, 0) == 0; }
    // Lets its files grow to `bytes` at most: past that a write is cut short, then fails.
    void LimitFileSize(rlim_t bytes) const
    {
        rlimit limit{};
        ASSERT_EQ(::prlimit(_pid, RLIMIT_FSIZE, nullptr, &limit), 0);
        limit.rlim_cur = bytes;
        ASSERT_EQ(::prlimit(_pid, RLIMIT_FSIZE, &limit, nullptr), 0);
    }
    // Resident memory in kB, from /proc.
    long ResidentKb() const
    {
        std::ifstream status("/proc/" + std::to_string(_pid) + "/status");
        for (std::string line; std::getline(status, line);)
        {
            if (line.rfind("VmRSS:", 0) == 0)
            {
                return std::stol(line.substr(6));
            }
        }
        return -1;
    }

    std::string baseUrl;
    int port = 0;

private:
    pid_t _pid = -1;
};

int Connect(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    timeval bound{30, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    return fd;
}

// The status line of the answer to a request that declares a huge body and sends a little of it.
std::string OversizedPost(int port, const char* key)
{
    const int fd = Connect(port);
    const std::string head =
        "POST /api/v1/users/my HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + std::string(key) +
        "\r\nContent-Length: 52428800\r\n\r\n" + std::string(64 * 1024, 'x');
    ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    char buffer[64] = {};
    const ssize_t got = ::recv(fd, buffer, sizeof buffer - 1, 0);
    ::close(fd);
    return got > 12 ? std::string(buffer, 12) : std::string();
}

// Sends a chunked body of up to `bytes` until the stand-in answers or drops the connection: its
// status line (empty when it only dropped it) and how many bytes it took before.
std::pair<std::string, std::size_t> ChunkedPost(int port, std::size_t bytes)
{
    const int fd = Connect(port);
    const std::string head = std::string("POST /api/v1/users/my HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: ") +
                             Key + "\r\nTransfer-Encoding: chunked\r\n\r\n";
    ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
    std::size_t sent = 0;
    while (sent < bytes)
    {
        pollfd wait{fd, POLLIN | POLLOUT, 0};
        if (::poll(&wait, 1, 30'000) <= 0 || (wait.revents & (POLLIN | POLLERR | POLLHUP)) != 0)
        {
            break;
        }
        const ssize_t n = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno != EAGAIN)
        {
            break;
        }
        sent += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    char buffer[64] = {};
    const ssize_t got = ::recv(fd, buffer, sizeof buffer - 1, 0);
    ::close(fd);
    return {got > 12 ? std::string(buffer, 12) : std::string(), sent};
}

// One call of one user, waited for: its status and body.
std::pair<int, std::string> Call(const std::string& baseUrl, const std::string& path, const std::string& user,
                                 const std::string& body = "{}")
{
    Engine::HttpClient http;
    Engine::HttpRequest request{Engine::HttpMethod::Post, baseUrl + path};
    request.headers = {{"apikey", Key}, {"Content-Type", "application/json"}};
    if (!user.empty())
    {
        request.headers.emplace_back("userid", user);
    }
    request.body = body;
    std::optional<Engine::HttpResponse> reply;
    http.Send(std::move(request), [&](const Engine::HttpResponse& r) { reply = r; });
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    while (!reply && std::chrono::steady_clock::now() < giveUp)
    {
        http.WaitForActivity(20ms);
        http.Poll();
    }
    return reply ? std::pair{static_cast<int>(reply->statusCode), reply->body} : std::pair{0, std::string()};
}

class Load
{
public:
    explicit Load(const std::string& baseUrl) : _baseUrl(baseUrl) {}

    struct Client
    {
        std::string id;
        int acknowledged = 0;  // changes answered 200
        bool inFlight = false;
        int sent = 0;
        bool failed = false;
    };

    void Send(std::size_t index, const std::string& path, const std::string& body)
    {
        Engine::HttpRequest request{Engine::HttpMethod::Post, _baseUrl + path};
        request.headers = {{"apikey", Key}, {"Content-Type", "application/json"}};
        if (!clients[index].id.empty())
        {
            request.headers.emplace_back("userid", clients[index].id);
        }
        request.body = body;
        clients[index].inFlight = true;
        http.Send(std::move(request),
                  [this, index](const Engine::HttpResponse& response)
                  {
                      Client& client = clients[index];
                      client.inFlight = false;
                      if (response.statusCode != 200)
                      {
                          client.failed = true;
                          return;
                      }
                      if (client.id.empty())
                      {
                          client.id = nlohmann::json::parse(response.body)["id"];
                      }
                      else
                      {
                          ++client.acknowledged;
                          ++acknowledged;
                      }
                  });
    }
    // Each client signs in, then makes its changes one after another.
    void Step()
    {
        for (std::size_t i = 0; i < clients.size(); ++i)
        {
            Client& client = clients[i];
            if (client.inFlight || client.failed)
            {
                continue;
            }
            if (client.id.empty() && client.sent == 0)
            {
                ++client.sent;
                Send(i, "v1/users/my", "{}");
            }
            else if (!client.id.empty() && client.sent <= ChangesPerClient)
            {
                ++client.sent;
                Send(i, "v1/debug/soft-currency", R"({"value":1})");
            }
        }
        http.WaitForActivity(20ms);
        http.Poll();
    }
    bool Done() const
    {
        for (const Client& client : clients)
        {
            if (client.inFlight || (!client.failed && client.sent <= ChangesPerClient))
            {
                return false;
            }
        }
        return true;
    }

    Engine::HttpClient http;
    std::vector<Client> clients = std::vector<Client>(Clients);
    int acknowledged = 0;

private:
    std::string _baseUrl;
};

TEST(StandInUnderLoad, KeepsAnsweringAndLosesNothingAcknowledged)
{
    const auto folder = std::filesystem::temp_directory_path() / "ostrik_e2e_stand_in_load";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    std::optional<StandInProcess> standIn;
    standIn.emplace(folder);
    ASSERT_GT(standIn->port, 0);
    const long residentBefore = standIn->ResidentKb();

    // A client that sends its request line and then a header byte now and then, never finishing.
    const int slow = Connect(standIn->port);
    const std::string slowStart = "POST /api/v1/users/my HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    ::send(slow, slowStart.data(), slowStart.size(), MSG_NOSIGNAL);

    // Oversized bodies, with and without the key: refused on their headers, never taken in.
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(OversizedPost(standIn->port, i % 2 == 0 ? "wrong" : Key),
                  i % 2 == 0 ? "HTTP/1.1 401" : "HTTP/1.1 413");
    }
    // The same in chunks, which declare no length: cut off at the limit, not read to the end.
    for (int i = 0; i < 3; ++i)
    {
        const auto [status, sent] = ChunkedPost(standIn->port, 300 * 1024 * 1024);
        EXPECT_TRUE(status.empty() || status == "HTTP/1.1 413") << status;
        EXPECT_LT(sent, 64 * 1024 * 1024) << "bytes taken of a chunked body";
    }
    EXPECT_LT(standIn->ResidentKb() - residentBefore, 100 * 1024) << "kB grown by oversized bodies";

    // The trickling client is cut off at the stand-in's deadline while others are answered.
    Engine::HttpClient probe;
    int answered = 0;
    bool cutOff = false;
    const auto giveUp = std::chrono::steady_clock::now() + 120s;
    while (!cutOff && std::chrono::steady_clock::now() < giveUp)
    {
        std::optional<Engine::HttpResponse> reply;
        Engine::HttpRequest version{Engine::HttpMethod::Get, standIn->baseUrl + "v1/game-data/version"};
        version.headers = {{"apikey", Key}};
        probe.Send(std::move(version), [&](const Engine::HttpResponse& r) { reply = r; });
        while (!reply)
        {
            probe.WaitForActivity(20ms);
            probe.Poll();
        }
        answered += reply->statusCode == 200 ? 1 : 0;
        char byte = 0;
        cutOff = ::send(slow, "x", 1, MSG_NOSIGNAL) < 0 || ::recv(slow, &byte, 1, MSG_DONTWAIT) == 0;
    }
    EXPECT_TRUE(cutOff);
    EXPECT_GT(answered, 0);
    ::close(slow);

    // Everyone at once; the stand-in is killed halfway through the changes, as they are saved.
    Load load(standIn->baseUrl);
    while (load.acknowledged < Clients * ChangesPerClient / 2 && std::chrono::steady_clock::now() < giveUp)
    {
        load.Step();
    }
    ASSERT_GE(load.acknowledged, Clients * ChangesPerClient / 2);
    EXPECT_TRUE(standIn->Alive());
    standIn->Kill();
    while (!load.Done() && std::chrono::steady_clock::now() < giveUp)
    {
        load.Step();
    }

    // It starts again on the same state, every acknowledged change in it, and answers.
    standIn.emplace(folder);
    ASSERT_GT(standIn->port, 0);
    Load check(standIn->baseUrl);
    int verified = 0;
    for (std::size_t i = 0; i < load.clients.size(); ++i)
    {
        const auto& client = load.clients[i];
        if (client.id.empty())
        {
            continue;
        }
        std::optional<Engine::HttpResponse> reply;
        Engine::HttpRequest request{Engine::HttpMethod::Post, standIn->baseUrl + "v1/users/my"};
        request.headers = {{"apikey", Key}, {"userid", client.id}, {"Content-Type", "application/json"}};
        request.body = "{}";
        check.http.Send(std::move(request), [&](const Engine::HttpResponse& r) { reply = r; });
        while (!reply)
        {
            check.http.WaitForActivity(20ms);
            check.http.Poll();
        }
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->statusCode, 200) << reply->body;
        const auto user = nlohmann::json::parse(reply->body);
        EXPECT_EQ(user["id"], client.id);
        // Each acknowledged change is there; at most the one in flight at the kill is there too.
        const int soft = user["currencies"]["soft"].get<int>() - 100;
        EXPECT_GE(soft, client.acknowledged) << client.id;
        EXPECT_LE(soft, client.acknowledged + 1) << client.id;
        ++verified;
    }
    EXPECT_GE(verified, Clients / 2);
    std::filesystem::remove_all(folder);
}

// The disk fills up while a change is being saved: that change is refused, and the line cut short
// by it does not take the next ones with it once there is room again.
TEST(StandInOnAFullDisk, LosesNothingAcknowledged)
{
    const auto folder = std::filesystem::temp_directory_path() / "ostrik_e2e_stand_in_full_disk";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto journal = folder / "users.json.journal";

    std::optional<StandInProcess> standIn;
    standIn.emplace(folder);
    ASSERT_GT(standIn->port, 0);
    std::vector<std::string> users;
    std::map<std::string, int> acknowledged;
    for (int i = 0; i < 4; ++i)
    {
        const auto [status, body] = Call(standIn->baseUrl, "v1/users/my", "");
        ASSERT_EQ(status, 200) << body;
        users.push_back(nlohmann::json::parse(body)["id"]);
    }
    const auto change = [&](const std::string& user)
    {
        const int status = Call(standIn->baseUrl, "v1/debug/soft-currency", user, R"({"value":1})").first;
        acknowledged[user] += status == 200 ? 1 : 0;
        return status;
    };
    for (const auto& user : users)
    {
        ASSERT_EQ(change(user), 200);
    }

    // Room for part of one more line only.
    const auto whole = std::filesystem::file_size(journal);
    standIn->LimitFileSize(whole + 40);
    for (const auto& user : users)
    {
        EXPECT_EQ(change(user), 500) << user;
        EXPECT_EQ(std::filesystem::file_size(journal), whole) << "a stump left in the journal";
    }
    standIn->LimitFileSize(RLIM_INFINITY);
    for (int round = 0; round < 3; ++round)
    {
        for (const auto& user : users)
        {
            EXPECT_EQ(change(user), 200) << user;
        }
    }

    standIn->Kill();
    standIn.emplace(folder);
    ASSERT_GT(standIn->port, 0);
    for (const auto& user : users)
    {
        const auto [status, body] = Call(standIn->baseUrl, "v1/users/my", user);
        ASSERT_EQ(status, 200) << body;
        EXPECT_EQ(nlohmann::json::parse(body)["currencies"]["soft"].get<int>(), 100 + acknowledged[user])
            << user;
    }
    std::filesystem::remove_all(folder);
}

// A state file it cannot take ends the stand-in with status 2 and a message naming the file and the
// member, before it listens.
TEST(StandInWithABadStateFile, EndsWithStatusTwoNamingTheFileAndMember)
{
    const auto folder = std::filesystem::temp_directory_path() / "ostrik_e2e_stand_in_bad_state";
    struct Case
    {
        std::string state;
        const char* named;
    };
    const Case cases[] = {
        {"", "not a JSON object"},
        {"[]", "not a JSON object"},
        {std::string(50000, '[') + std::string(50000, ']'), "not a JSON object"},
        {R"({"nextUser":2,"users":{"user-1":{"id":"user-1"}}})", "users[\"user-1\"].name is missing"},
        {R"({"nextUser":9223372036854775807,"users":{}})", "\"nextUser\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.named);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "users.json") << c.state;
        int err[2];
        ASSERT_EQ(::pipe(err), 0);
        const pid_t pid = ::fork();
        if (pid == 0)
        {
            ::dup2(err[1], STDERR_FILENO);
            ::close(err[0]);
            ::setenv("OSTRIK_API_KEY", Key, 1);
            const std::string state = (folder / "users.json").string(), dir = folder.string();
            ::execl(OSTRIK_STAND_IN, OSTRIK_STAND_IN, "--port", "0", "--data", OSTRIK_GAME_DATA_FILE,
                    "--state", state.c_str(), "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(err[1]);
        std::string text;
        char buffer[512];
        for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;)
        {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(err[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << text;
        EXPECT_NE(text.find("users.json"), std::string::npos) << text;
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
