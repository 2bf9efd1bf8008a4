#include "tools/dev-backend/dev_backend.h"

#include "engine/io/files.h"
#include "game/data/registry/game_data.h"
#include "tools/dev-backend/routes/routes.h"
#include "tools/dev-backend/survey_form.h"
#include "tools/dev-backend/user_record.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Ostrik::DevBackend
{

namespace
{

constexpr const char* Prefix = "/api/";

// The key of the script map, as in "GET v1/users/my": the path has no "/api/" and keeps the
// client's encoding, because Handle looks it up that way.
std::string Key(const std::string& method, const std::string& path)
{
    return method + " " + path;
}

// This process's sockets accepted on `port` (listening sockets have no peer), each with its peer's
// port. The server library keeps them to itself; scanning the descriptors finds them.
template <typename Visit>
void ForEachAccepted(int port, Visit visit)
{
    // Starts past the three standard streams; a descriptor from 4096 up is not seen.
    for (int fd = 3; fd < 4096; ++fd)
    {
        sockaddr_in local{}, peer{};
        socklen_t localLength = sizeof local, peerLength = sizeof peer;
        // A number that is closed or no socket fails the first call. A client socket in the same
        // process, as in a test, has the server's port as its peer's and not as its own, so the
        // port test leaves it out. Ports arrive in network order, hence ntohs.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
            ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0 ||
            local.sin_family != AF_INET || ntohs(local.sin_port) != port)
        {
            continue;
        }
        if (!visit(fd, static_cast<int>(ntohs(peer.sin_port))))
        {
            return;
        }
    }
}

std::vector<int> AcceptedPeers(int port)
{
    std::vector<int> peers;
    ForEachAccepted(port,
                    [&peers](int, int peer)
                    {
                        peers.push_back(peer);
                        return true;
                    });
    return peers;
}

// Shuts one accepted connection, so its peer sees it drop; the library closes it after.
void ShutPeer(int port, int peerPort)
{
    // Uses shutdown and not close, because the library still owns the descriptor. Closed here, its
    // number could be reused before the library closes it, and that second close would hit
    // something unrelated.
    ForEachAccepted(port,
                    [peerPort](int fd, int peer)
                    {
                        if (peer != peerPort)
                        {
                            return true;
                        }
                        ::shutdown(fd, SHUT_RDWR);
                        return false;
                    });
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // With position 0, rfind can match only at the start and does not search the rest of the text.
    return text.rfind(prefix, 0) == 0;
}

// A length the library cannot read is left to it (it refuses the request itself).
bool DeclaredLengthOver(const httplib::Request& request, std::size_t limit)
{
    const std::string length = request.get_header_value("Content-Length");
    std::uint64_t declared = 0;
    const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), declared);
    // A missing header, trailing characters or a number too large for 64 bits all give false. A
    // length equal to the limit is allowed.
    return error == std::errc() && end == length.data() + length.size() && declared > limit;
}

// A new user partway through the game: its tutorial step left, its rating and its trials' counts.
void Seed(Json& user, const NewUserSeed& seed)
{
    // An empty step means none was given, and the one NewUser chose stays.
    if (!seed.tutorialStep.empty())
    {
        user["tutorialStep"] = seed.tutorialStep;
    }
    Json& standing = user["_standing"];
    standing["rating"] = seed.rating;
    // The highest rating starts level with the current one, so it is never below it in a seeded
    // user.
    standing["maxRating"] = seed.rating;
    standing["winsCount"] = seed.winsCount;
    standing["killsCount"] = seed.killsCount;
}

}  // namespace

// LoadData reads _options while the members are being initialised, so _options must be declared
// before _rules. The seed keeps its low 32 bits: 4294967297 acts as 1. LoadState comes after
// because it takes the level limit from the catalog, and it can throw out of the constructor.
Server::Server(Options options)
    : _options(std::move(options)), _rules(LoadData(), static_cast<std::uint32_t>(_options.seed))
{
    LoadState();
    ApplyScript(_options.script);
}

// Takes no lock, which holds as long as it runs from the constructor, before any thread exists.
void Server::ApplyScript(const std::vector<ScriptedRoute>& script)
{
    for (const ScriptedRoute& route : script)
    {
        Scripted scripted;
        scripted.announce = true;
        switch (route.kind)
        {
            case ScriptedRoute::Kind::Reply:
                scripted.status = route.status;
                scripted.body = route.body;
                break;
            case ScriptedRoute::Kind::Drop:
                scripted.failure = Failure::CloseConnection;
                break;
            case ScriptedRoute::Kind::Delay:
                scripted.failure = Failure::Delay;
                scripted.delay = route.delay;
                break;
            case ScriptedRoute::Kind::Truncate:
            {
                const auto& file = _rules.catalog().file;
                const std::string whole = file != nullptr ? *file : std::string();
                // Clamped to the file: asking for 9000 bytes of a 5000-byte file gives all 5000.
                // Without a loaded file the body is empty.
                scripted.body = whole.substr(0, std::min(route.bytes, whole.size()));
                break;
            }
        }
        const std::string path =
            route.kind == ScriptedRoute::Kind::Truncate ? "v1/game-data/download" : route.path;
        // A scripted route names no method, so it is entered under both that the server handles.
        for (const char* method : {"GET", "POST"})
        {
            _script[Key(method, path)] = scripted;
        }
    }
}

Server::~Server()
{
    Stop();
}

std::string Server::BaseUrl() const
{
    // _port is filled in by Start, so with port 0 in the options the address is usable only after
    // that.
    return "http://" + _options.host + ":" + std::to_string(_port) + Prefix;
}

// Returns the port in use, or -1 when it cannot bind, in which case no thread has been started.
// Binding comes before the threads so that failure can be reported here and _port is fixed before
// the reaper reads it.
int Server::Start()
{
    _server = std::make_unique<httplib::Server>();
    const auto handler = [this](const httplib::Request& request, httplib::Response& response)
    { Handle(request, request.body, response); };
    // The body read here, stopped at the limit however it is sent: the library bounds only a declared
    // length, and would take a chunked body or one that runs to the connection's end whole.
    const auto bounded = [this](const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& reader)
    {
        std::string body;
        bool over = false;
        const bool whole = reader(
            [&](const char* data, std::size_t length)
            {
                // Written as a subtraction so the sum cannot overflow; body.size() never passes
                // the limit, so it cannot wrap either. With a limit of 10 and 8 bytes held, a
                // chunk of 3 exceeds the 2 left and is refused whole.
                over = length > _options.maxBodyBytes - body.size();
                if (!over)
                {
                    body.append(data, length);
                }
                return !over;
            });
        // Tested before `whole`: stopping the reader makes it report failure too, and an oversized
        // body would be answered 400 instead of 413.
        if (over)
        {
            response.status = 413;
            response.set_content("body too large", "text/plain");
            return;
        }
        if (!whole)
        {
            response.status = 400;
            response.set_content("body cut short", "text/plain");
            return;
        }
        Handle(request, body, response);
    };
    if (_options.traceRequests)
    {
        _server->set_logger(
            [](const httplib::Request& request, const httplib::Response& response)
            {
                std::string path = request.path;
                if (StartsWith(path, Prefix))
                {
                    path = path.substr(std::string(Prefix).size());
                }
                std::fprintf(stderr, "dev-backend: %s %s %d\n", request.method.c_str(), path.c_str(),
                             response.status);
            });
    }
    // One request per connection: a stop never waits on an idle keep-alive client.
    _server->set_keep_alive_max_count(1);
    _server->set_payload_max_length(_options.maxBodyBytes);
    // The path and the key are judged on the headers alone, before any body is read.
    _server->set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response)
        {
            // Handle later cuts the prefix off request.path without checking, and relies on this
            // refusal.
            if (!StartsWith(request.path, Prefix))
            {
                response.status = 404;
                response.set_content("not found", "text/plain");
                return httplib::Server::HandlerResponse::Handled;
            }
            // Judged on the raw target, as the handler judges it, so no spelling of another path
            // passes without the key.
            const std::string target = request.target.substr(0, request.target.find('?'));
            const bool form = target.substr(std::string(Prefix).size()) == SurveyFormPath;
            // The survey form is the one path that needs no key. With no key configured the other
            // paths get 401, since an empty setting would otherwise equal a missing header.
            if (!form && (_options.apiKey.empty() || request.get_header_value("apikey") != _options.apiKey))
            {
                response.status = 401;
                response.set_content("unauthorized", "text/plain");
                return httplib::Server::HandlerResponse::Handled;
            }
            // Refused on the declared length: the library would first read the whole body, or wait
            // on a client that never sends it.
            if (DeclaredLengthOver(request, _options.maxBodyBytes))
            {
                response.status = 413;
                response.set_content("body too large", "text/plain");
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
    // Both patterns match any path; the real routing is done in Dispatch. Only POST takes the
    // reader form, which leaves the body unread until `bounded` collects it.
    _server->Get(".*", handler);
    _server->Post(".*", bounded);
    _port = _options.port == 0 ? _server->bind_to_any_port(_options.host)
                               : (_server->bind_to_port(_options.host, _options.port) ? _options.port : -1);
    if (_port < 0)
    {
        return -1;
    }
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // Start returns only once the accept loop runs, so a caller can connect at once and a Stop
    // right after finds a running server.
    while (!_server->is_running())
    {
        std::this_thread::yield();
    }
    _reaper = std::thread([this] { ReapSlowConnections(); });
    return _port;
}

// Blocks until the listening thread ends, normally through a Stop from another thread. It starts
// the server first if nobody has.
bool Server::Run()
{
    if (!_server && Start() < 0)
    {
        return false;
    }
    _thread.join();
    return true;
}

void Server::Stop()
{
    {
        // Set under the lock so that a thread in WaitOrStop cannot test the flag, miss the change
        // and then sleep through the notification.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    // Wakes delayed answers and the reaper before the library is stopped; otherwise stopping could
    // wait out a scripted delay of minutes.
    _wake.notify_all();
    if (_server)
    {
        _server->stop();
    }
    // The joinable tests let Stop run again, as it does when the destructor follows an explicit
    // call.
    if (_thread.joinable())
    {
        _thread.join();
    }
    if (_reaper.joinable())
    {
        _reaper.join();
    }
}

void Server::SetReply(const std::string& method, const std::string& path, int status, std::string body)
{
    // The answer replaces any earlier one for the same method and path, and stays for every later
    // request until it is replaced or cleared. The empty failure is what marks it as a plain
    // reply.
    std::lock_guard lock(_mutex);
    _script[Key(method, path)] =
        Scripted{std::nullopt, std::chrono::milliseconds(0), status, std::move(body)};
}

void Server::SetFailure(const std::string& method, const std::string& path, Failure failure,
                        std::chrono::milliseconds delay)
{
    std::lock_guard lock(_mutex);
    // The 200 and the empty body are fillers: Handle looks at the failure first and does not use
    // them.
    _script[Key(method, path)] = Scripted{failure, delay, 200, {}};
}

void Server::ClearScript()
{
    std::lock_guard lock(_mutex);
    // Drops the answers set from the command line as well, since they share this map.
    _script.clear();
}

std::vector<LoggedRequest> Server::Requests() const
{
    std::lock_guard lock(_mutex);
    // A copy, oldest first, so the caller can read it without the lock while requests keep
    // arriving.
    return {_requests.begin(), _requests.end()};
}

void Server::ClearRequests()
{
    std::lock_guard lock(_mutex);
    _requests.clear();
}

nlohmann::ordered_json Server::User(const std::string& userId) const
{
    std::lock_guard lock(_mutex);
    const auto it = _users.find(userId);
    // An unknown id gives a JSON null. A known user passes through Rules::Public, as in the
    // account reply.
    return it == _users.end() ? Json() : Rules::Public(it->second);
}

bool Server::WaitOrStop(std::chrono::milliseconds delay)
{
    std::unique_lock lock(_mutex);
    // True when the whole delay passed, false when a stop cut it short. The predicate covers a
    // spurious wake and a stop that came before the wait. The mutex is released while waiting, so
    // other requests carry on.
    return !_wake.wait_for(lock, delay, [this] { return _stopping; });
}

void Server::Handle(const httplib::Request& request, const std::string& body, httplib::Response& response)
{
    // The raw target, so tests see a path parameter exactly as the client encoded it.
    std::string path = request.target.substr(0, request.target.find('?'));
    if (StartsWith(path, Prefix))
    {
        path = path.substr(std::string(Prefix).size());
    }
    std::optional<Scripted> scripted;
    {
        std::lock_guard lock(_mutex);
        // Read whole: the deadline is over for this one, however long its answer takes.
        _connections[request.remote_port] = Connection{std::chrono::steady_clock::now(), true};
        if (_options.logRequests)
        {
            LoggedRequest logged{request.method, path, {}, body};
            for (const auto& [name, value] : request.headers)
            {
                // Headers the transport adds itself are left out, so tests see what the client chose.
                if (name != "Host" && name != "Accept" && name != "Content-Length" && name != "REMOTE_ADDR" &&
                    name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT")
                {
                    logged.headers.emplace_back(name, value);
                }
            }
            _requests.push_back(std::move(logged));
            // The oldest entries go first once the log is over its limit, which keeps a long run
            // from growing without bound.
            while (_requests.size() > _options.maxLoggedRequests)
            {
                _requests.pop_front();
            }
        }
        if (const auto it = _script.find(Key(request.method, path)); it != _script.end())
        {
            // Copied, so the lock is free before the answer is made: a scripted delay must not
            // hold up other requests, and the script may change meanwhile.
            scripted = it->second;
        }
    }

    if (scripted)
    {
        if (scripted->announce)
        {
            std::fprintf(stderr, "dev-backend: scripted answer to %s %s\n", request.method.c_str(),
                         path.c_str());
        }
        if (!scripted->failure)
        {
            response.status = scripted->status;
            response.set_content(scripted->body, "application/json");
            return;
        }
        switch (*scripted->failure)
        {
            case Failure::CloseConnection:
                // The socket is shut before the library writes its response, so the client sees
                // the connection drop without a status.
                ShutPeer(request.local_port, request.remote_port);
                return;
            case Failure::BadGateway:
                response.status = 502;
                response.set_content("bad gateway", "text/plain");
                return;
            case Failure::Unavailable:
                response.status = 503;
                response.set_content("maintenance", "text/plain");
                return;
            case Failure::NotJson:
                response.status = 200;
                response.set_content("<html>not json</html>", "text/html");
                return;
            case Failure::CutOffBody:
                response.status = 200;
                // Declares 1000 bytes but sends 11, the length of {"partial":, so the client sees
                // a body shorter than promised.
                response.set_content_provider(1000, "application/json",
                                              [](std::size_t offset, std::size_t, httplib::DataSink& sink)
                                              {
                                                  // Half a reply, then a refusal to go on: the server drops
                                                  // the connection.
                                                  if (offset == 0)
                                                  {
                                                      sink.write(R"({"partial":)", 11);
                                                      return true;
                                                  }
                                                  return false;
                                              });
                return;
            case Failure::HugeBody:
                response.status = 502;
                response.set_content(std::string(_options.hugeBodyBytes, 'x'), "text/plain");
                return;
            case Failure::Delay:
                // The only failure that goes on to the real answer, after the full wait. When a
                // stop interrupts it, the request ends without being served.
                if (!WaitOrStop(scripted->delay))
                {
                    return;
                }
                break;
        }
    }

    // Handled before Serve because the body is a form, which Serve would refuse as not being a
    // JSON object.
    if (path == SurveyFormPath)
    {
        const Reply reply = request.method == "POST"
                                ? SurveyForm(request.get_header_value("Content-Type"), body)
                                : Reply{405, "the form takes a POST"};
        response.status = reply.status;
        response.set_content(reply.body, "text/plain");
        return;
    }
    // Serve gets the decoded path, while the log and the script use the raw one: "a%20b" is logged
    // as sent but routed as "a b".
    const Reply reply = Serve(request.method, request.path.substr(std::string(Prefix).size()),
                              request.get_header_value("userid"), body);
    if (_options.traceRequests && !reply.trace.empty())
    {
        std::fprintf(stderr, "dev-backend: %s\n", reply.trace.c_str());
    }
    response.status = reply.status;
    if (path == "v1/game-data/download" && reply.status == 200)
    {
        response.set_content(reply.body, "application/octet-stream");
    }
    else
    {
        response.set_content(reply.body, reply.status == 200 ? "application/json" : "text/plain");
    }
}

Reply Server::Serve(const std::string& method, const std::string& path, const std::string& userId,
                    const std::string& body)
{
    nlohmann::json parsed = nlohmann::json::object();
    if (method == "POST")
    {
        // With exceptions turned off, a broken body parses to a discarded value, which is no
        // object and so gets the same 400 as an array or a number. For other methods the body is
        // ignored and the rules see an empty object.
        parsed = nlohmann::json::parse(body, nullptr, false);
        if (!parsed.is_object())
        {
            return {400, "body is not a JSON object"};
        }
    }
    // Held for the whole of Dispatch, so requests change users one at a time; Save and the rules
    // run under it too. Parsing stays outside.
    std::lock_guard lock(_mutex);
    return Dispatch(method, path, userId, parsed);
}

Reply Server::Dispatch(const std::string& method, const std::string& path, const std::string& userId,
                       const nlohmann::json& body)
{
    // The development endpoints hand out currencies and heroes: only for a stand-in started for that.
    if (!_options.developmentEndpoints && path.rfind("v1/debug/", 0) == 0)
    {
        return {404, "no such endpoint"};
    }
    // The account door is the server's own: it owns the user store.
    if (method == "POST" && path == "v1/users/my")
    {
        // A known user id gets its account back. An unknown one gets a new account under a fresh
        // number, not under the id that was sent.
        auto it = _users.find(userId);
        if (it == _users.end())
        {
            std::string id;
            // Numbers already taken by loaded users are skipped, so a new account cannot overwrite
            // one.
            do
            {
                if (_nextUser >= MaxUserNumber)
                {
                    return {503, "no account numbers left"};
                }
                id = "user-" + std::to_string(_nextUser++);
            } while (_users.contains(id));
            // Cuts off the five characters of "user-": "user-12" becomes "Player12".
            const std::string number = id.substr(5);
            Json user = _rules.NewUser(id, "Player" + number);
            if (_options.developmentEndpoints)
            {
                Seed(user, _options.newUser);
            }
            // Put in the map before saving, because Save may write a snapshot of all users. If the
            // save fails the user is taken out again, but its number stays used.
            it = _users.emplace(id, std::move(user)).first;
            std::string error;
            if (!Save(it->second, &error))
            {
                _users.erase(it);
                std::fprintf(stderr, "dev-backend: state not saved: %s\n", error.c_str());
                return {500, "state not saved"};
            }
        }
        return Exchange::Ok(Rules::Public(it->second));
    }
    std::string param;
    const Route* route = FindRoute(method, path, &param);
    // Routes that need no user are answered before the user is looked up, and nothing is saved
    // after them.
    if (route != nullptr && !route->user)
    {
        return _rules.Call(*route, param, nullptr, body);
    }
    const auto it = _users.find(userId);
    // Comes before the missing-route test, so an unknown user asking for an unknown endpoint gets
    // 403, not 404.
    if (it == _users.end())
    {
        return {403, "unknown user"};
    }
    if (route == nullptr)
    {
        return {404, "unknown endpoint"};
    }
    // The rules change the user in place, so this copy is what a failed save goes back to. A reply
    // other than 200 is neither saved nor rolled back, so a route must refuse before it changes
    // anything.
    Json before = it->second;
    Reply reply = _rules.Call(*route, param, &it->second, body);
    std::string error;
    if (reply.status == 200 && !Save(it->second, &error))
    {
        // Not on disk, so not acknowledged: the user stays as it was.
        it->second = std::move(before);
        std::fprintf(stderr, "dev-backend: state not saved: %s\n", error.c_str());
        return {500, "state not saved"};
    }
    return reply;
}

Catalog Server::LoadData()
{
    // The server starts without game data as well: no path or an unreadable file gives an empty
    // catalog, and a file that does not parse gives one holding only the raw bytes.
    if (_options.dataFile.empty())
    {
        return {};
    }
    const auto bytes = Engine::Files::ReadAll(_options.dataFile);
    if (!bytes)
    {
        std::fprintf(stderr, "dev-backend: game data %s cannot be read\n",
                     _options.dataFile.string().c_str());
        return {};
    }
    // Shared, so the catalog can serve the exact bytes for download while the parser reads its own
    // stream over them.
    auto file = std::make_shared<const std::string>(*bytes);
    try
    {
        const Data::GameData data(std::make_shared<std::istringstream>(*file), Data::GameData::Format::Json);
        std::vector<std::string> problems;
        Catalog catalog = Catalog::From(data, &problems);
        catalog.file = file;
        // Problems are only printed; the catalog is still used.
        for (const auto& problem : problems)
        {
            std::fprintf(stderr, "dev-backend: game data: %s\n", problem.c_str());
        }
        return catalog;
    }
    catch (const std::exception& error)
    {
        // Still served for download, so the game meets the same broken file.
        std::fprintf(stderr, "dev-backend: game data %s cannot be read: %s\n",
                     _options.dataFile.string().c_str(), error.what());
        Catalog catalog;
        catalog.file = file;
        return catalog;
    }
}

void Server::LoadState()
{
    // Without a state file _store stays empty, and Save then succeeds without writing.
    if (_options.stateFile.empty())
    {
        return;
    }
    _store.emplace(_options.stateFile, _options.compactEvery);
    // A catalog without levels gives no limit to judge by, so MaxKept stands in; a limit of 0
    // would not be usable for checking saved users.
    const std::int64_t maxLevel = _rules.catalog().maxLevel > 0 ? _rules.catalog().maxLevel : MaxKept;
    StateStore::State state =
        _store->Load([maxLevel](const Json& user) { return RecordProblem(user, maxLevel); });
    _users = std::move(state.users);
    _nextUser = state.nextUser;
    // Folds the journal in, dropping a line a crash cut short, so new lines follow whole ones.
    std::string error;
    if (!_store->Compact(_users, _nextUser, &error))
    {
        // Stops the constructor, so a state file that cannot be written shows at startup and not
        // at the first purchase.
        throw std::runtime_error("state " + _options.stateFile.string() + " cannot be written: " + error);
    }
}

// The caller holds _mutex and has already put the change in _users. Success means the change was
// appended to the journal, or that no state is kept.
bool Server::Save(const Json& user, std::string* error)
{
    if (!_store)
    {
        return true;
    }
    if (!_store->Append(user, _nextUser, error))
    {
        return false;
    }
    if (_store->CompactDue() && !_store->Compact(_users, _nextUser, error))
    {
        // The journal still holds every change; the snapshot is tried again on the next change.
        std::fprintf(stderr, "dev-backend: state snapshot not written: %s\n", error->c_str());
    }
    // Reached even when the snapshot failed: the append succeeded, so the caller must not roll the
    // change back.
    return true;
}

void Server::ReapSlowConnections()
{
    // A quarter of the deadline, held between 5 and 100 ms: a deadline of 200 ms gives 50, 2000 ms
    // gives 100 and 8 ms gives 5.
    const auto tick = std::min<std::chrono::milliseconds>(
        std::chrono::milliseconds(100),
        std::max<std::chrono::milliseconds>(std::chrono::milliseconds(5), _options.requestDeadline / 4));
    while (WaitOrStop(tick))
    {
        // Taken before the scan, so a request read while the scan runs has a time no earlier than
        // this one and is recognised below.
        const auto now = std::chrono::steady_clock::now();
        // Scanned before taking the lock, so requests are not held up while thousands of
        // descriptors are tried.
        const std::vector<int> peers = AcceptedPeers(_port);
        std::lock_guard lock(_mutex);
        std::map<int, Connection> alive;
        for (const int peer : peers)
        {
            const auto known = _connections.find(peer);
            // A connection's clock starts when a scan first sees it, not when it was accepted, so
            // it may live about one tick longer than the deadline.
            Connection connection = known != _connections.end() ? known->second : Connection{now, false};
            // Only connections whose request has not been read are dropped; a slow answer does not
            // count against the client.
            if (!connection.read && now - connection.seen > _options.requestDeadline)
            {
                ShutPeer(_port, peer);
                continue;
            }
            alive.emplace(peer, connection);
        }
        // Read while the scan ran, so missing from it: their mark is kept, or the next scan would see
        // them as new and drop them while they are being answered.
        for (const auto& [peer, connection] : _connections)
        {
            if (connection.read && connection.seen >= now)
            {
                alive.emplace(peer, connection);
            }
        }
        // Connections that have gone are forgotten here. Otherwise a new client given the same
        // port would inherit the old mark and escape the deadline.
        _connections = std::move(alive);
    }
}

}  // namespace Ostrik::DevBackend
