#pragma once

#include "tools/dev-backend/dev_rules.h"
#include "tools/dev-backend/state_store.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib
{
class Server;
struct Request;
struct Response;
}  // namespace httplib

// A local stand-in for the game's backend: every endpoint the client calls, with plain
// deterministic rules. A development and test tool, not the game's server.
namespace Ostrik::DevBackend
{

// One route answered otherwise than by its rules, as the command line scripts it for end-to-end tests.
struct ScriptedRoute
{
    enum class Kind : int
    {
        Reply = 0,     // `status` and `body` in place of the route's answer
        Drop = 1,      // the connection closed before any status goes out
        Delay = 2,     // the route's own answer after `delay`
        Truncate = 3,  // the game-data download: only the first `bytes` of the file, as a whole reply
    };
    Kind kind = Kind::Reply;
    std::string path;  // as the client writes it ("v1/game-data/version"); any method
    int status = 200;
    std::string body;
    std::chrono::milliseconds delay{0};
    std::size_t bytes = 0;
};

// What a user the stand-in makes starts with besides the new user's rules, so an end-to-end test can
// begin partway through the game. Development only, as the development endpoints are.
struct NewUserSeed
{
    std::string tutorialStep;  // the last tutorial step left, as the client names it; empty: none
    std::int64_t rating = 0;   // the rating and the best rating
    std::int64_t winsCount = 0;
    std::int64_t killsCount = 0;
};

struct Options
{
    std::string host = "127.0.0.1";
    int port = 3030;  // 0 picks a free port
    std::string apiKey;
    std::filesystem::path dataFile;   // the game data (GameData.gdjs), read through the registry; optional
    std::filesystem::path stateFile;  // users kept between runs; optional
    std::uint64_t seed = 1;
    std::size_t hugeBodyBytes = 8 * 1024 * 1024;
    // A longer body is refused with 413, unread; the key is checked before any body is read.
    std::size_t maxBodyBytes = 1024 * 1024;
    // A connection still sending its request after this is dropped, so slow clients cannot hold
    // every worker.
    std::chrono::milliseconds requestDeadline{10'000};
    // The request log is kept only when asked for, and only the latest entries.
    bool logRequests = false;
    std::size_t maxLoggedRequests = 1000;
    // Journal lines between two snapshots of the state file.
    std::size_t compactEvery = 1000;
    // Serves v1/debug/*: on for in-process tests, off in the executable unless --development.
    bool developmentEndpoints = true;
    // Applied to each user made while the development endpoints are on.
    NewUserSeed newUser;
    // One stderr line per answered request (method, route, status; never a header or body), so an
    // end-to-end test can check what the client asked for and in what order.
    bool traceRequests = false;
    // Applied at start; each one, when it answers, says so on stderr.
    std::vector<ScriptedRoute> script;
};

struct LoggedRequest
{
    std::string method;
    std::string path;  // without the "/api/" prefix
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

enum class Failure : int
{
    CloseConnection = 0,  // drop the connection before any status goes out
    BadGateway = 1,       // 502
    Unavailable = 2,      // 503
    NotJson = 3,          // 200 with a body that is not JSON
    Delay = 4,            // answer normally after a delay
    CutOffBody = 5,       // 200 and its headers, then the connection drops partway through the body
    HugeBody = 6,         // 502 with a body of `Options::hugeBodyBytes`
};

class Server
{
public:
    explicit Server(Options options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Listens on its own thread; returns the port, or -1 when it cannot bind.
    int Start();
    // Serves on the calling thread until Stop() from elsewhere.
    bool Run();
    void Stop();

    int Port() const { return _port; }
    // "http://127.0.0.1:<port>/api/": the client's base address.
    std::string BaseUrl() const;

    // Scripting, for tests: paths as the client writes them ("v1/users/my"); method "GET" or "POST".
    void SetReply(const std::string& method, const std::string& path, int status, std::string body);
    void SetFailure(const std::string& method, const std::string& path, Failure failure,
                    std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    void ClearScript();
    std::vector<LoggedRequest> Requests() const;
    void ClearRequests();

    // The stored record of a user, or null.
    nlohmann::ordered_json User(const std::string& userId) const;

    // Answers one call as the HTTP handler would once the key is checked: `path` without "/api/",
    // `body` as sent. Changes are on disk before it returns.
    Reply Serve(const std::string& method, const std::string& path, const std::string& userId,
                const std::string& body);

private:
    struct Scripted
    {
        std::optional<Failure> failure;
        std::chrono::milliseconds delay{0};
        int status = 200;
        std::string body;
        bool announce = false;
    };
    void ApplyScript(const std::vector<ScriptedRoute>& script);
    void Handle(const httplib::Request& request, const std::string& body, httplib::Response& response);
    Reply Dispatch(const std::string& method, const std::string& path, const std::string& userId,
                   const nlohmann::json& body);
    Catalog LoadData();
    void LoadState();
    // Keeps one changed user; false when it could not be written.
    bool Save(const Json& user, std::string* error);
    bool WaitOrStop(std::chrono::milliseconds delay);
    // Drops connections that are still sending their request past the deadline.
    void ReapSlowConnections();

    Options _options;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = -1;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::map<std::string, Scripted> _script;
    std::deque<LoggedRequest> _requests;

    Rules _rules;

    // Users by id, with their standing.
    std::map<std::string, nlohmann::ordered_json> _users;
    std::int64_t _nextUser = 1;
    std::optional<StateStore> _store;

    // Connections by their peer's port, with when they were first seen and whether their request
    // has been read.
    struct Connection
    {
        std::chrono::steady_clock::time_point seen;
        bool read = false;
    };
    std::map<int, Connection> _connections;
    std::thread _reaper;
};

}  // namespace Ostrik::DevBackend
