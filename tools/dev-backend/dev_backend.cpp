#include "tools/dev-backend/dev_backend.h"

#include "engine/io/files.h"
#include "game/data/registry/game_data.h"
#include "tools/dev-backend/routes/routes.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Ostrik::DevBackend
{

namespace
{

constexpr const char* Prefix = "/api/";

std::string Key(const std::string& method, const std::string& path)
{
    return method + " " + path;
}

// Finds this process's socket for one accepted connection and shuts it, so the client sees the
// connection drop before any status line.
void DropConnection(const httplib::Request& request)
{
    for (int fd = 3; fd < 4096; ++fd)
    {
        sockaddr_in local{}, peer{};
        socklen_t localLength = sizeof local, peerLength = sizeof peer;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
            ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0 ||
            local.sin_family != AF_INET)
        {
            continue;
        }
        if (ntohs(local.sin_port) == request.local_port && ntohs(peer.sin_port) == request.remote_port)
        {
            ::shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

Server::Server(Options options)
    : _options(std::move(options)), _rules(LoadData(), static_cast<std::uint32_t>(_options.seed))
{
    LoadState();
}

Server::~Server()
{
    Stop();
}

std::string Server::BaseUrl() const
{
    return "http://" + _options.host + ":" + std::to_string(_port) + Prefix;
}

int Server::Start()
{
    _server = std::make_unique<httplib::Server>();
    const auto handler = [this](const httplib::Request& request, httplib::Response& response)
    { Handle(request, response); };
    // One request per connection: a stop never waits on an idle keep-alive client.
    _server->set_keep_alive_max_count(1);
    _server->Get(".*", handler);
    _server->Post(".*", handler);
    _port = _options.port == 0 ? _server->bind_to_any_port(_options.host)
                               : (_server->bind_to_port(_options.host, _options.port) ? _options.port : -1);
    if (_port < 0)
    {
        return -1;
    }
    _thread = std::thread([this] { _server->listen_after_bind(); });
    while (!_server->is_running())
    {
        std::this_thread::yield();
    }
    return _port;
}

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
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_server)
    {
        _server->stop();
    }
    if (_thread.joinable())
    {
        _thread.join();
    }
}

void Server::SetReply(const std::string& method, const std::string& path, int status, std::string body)
{
    std::lock_guard lock(_mutex);
    _script[Key(method, path)] =
        Scripted{std::nullopt, std::chrono::milliseconds(0), status, std::move(body)};
}

void Server::SetFailure(const std::string& method, const std::string& path, Failure failure,
                        std::chrono::milliseconds delay)
{
    std::lock_guard lock(_mutex);
    _script[Key(method, path)] = Scripted{failure, delay, 200, {}};
}

void Server::ClearScript()
{
    std::lock_guard lock(_mutex);
    _script.clear();
}

std::vector<LoggedRequest> Server::Requests() const
{
    std::lock_guard lock(_mutex);
    return _requests;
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
    return it == _users.end() ? Json() : Rules::Public(it->second);
}

bool Server::WaitOrStop(std::chrono::milliseconds delay)
{
    std::unique_lock lock(_mutex);
    return !_wake.wait_for(lock, delay, [this] { return _stopping; });
}

void Server::Handle(const httplib::Request& request, httplib::Response& response)
{
    // The raw target, so tests see a path parameter exactly as the client encoded it.
    LoggedRequest logged{
        request.method, request.target.substr(0, request.target.find('?')), {}, request.body};
    if (StartsWith(logged.path, Prefix))
    {
        logged.path = logged.path.substr(std::string(Prefix).size());
    }
    for (const auto& [name, value] : request.headers)
    {
        // Headers the transport adds itself are left out, so tests see what the client chose.
        if (name != "Host" && name != "Accept" && name != "Content-Length" && name != "REMOTE_ADDR" &&
            name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT")
        {
            logged.headers.emplace_back(name, value);
        }
    }
    std::optional<Scripted> scripted;
    {
        std::lock_guard lock(_mutex);
        _requests.push_back(logged);
        if (const auto it = _script.find(Key(request.method, logged.path)); it != _script.end())
        {
            scripted = it->second;
        }
    }

    if (!StartsWith(request.path, Prefix))
    {
        response.status = 404;
        response.set_content("not found", "text/plain");
        return;
    }
    if (request.get_header_value("apikey") != _options.apiKey || _options.apiKey.empty())
    {
        response.status = 401;
        response.set_content("unauthorized", "text/plain");
        return;
    }
    if (scripted)
    {
        if (!scripted->failure)
        {
            response.status = scripted->status;
            response.set_content(scripted->body, "application/json");
            return;
        }
        switch (*scripted->failure)
        {
            case Failure::CloseConnection:
                DropConnection(request);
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
                if (!WaitOrStop(scripted->delay))
                {
                    return;
                }
                break;
        }
    }

    nlohmann::json body = nlohmann::json::object();
    if (request.method == "POST")
    {
        body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object())
        {
            response.status = 400;
            response.set_content("body is not a JSON object", "text/plain");
            return;
        }
    }
    Reply reply;
    {
        std::lock_guard lock(_mutex);
        reply = Dispatch(request.method, request.path.substr(std::string(Prefix).size()),
                         request.get_header_value("userid"), body);
    }
    response.status = reply.status;
    if (logged.path == "v1/game-data/download" && reply.status == 200)
    {
        response.set_content(reply.body, "application/octet-stream");
    }
    else
    {
        response.set_content(reply.body, reply.status == 200 ? "application/json" : "text/plain");
    }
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
        auto it = _users.find(userId);
        if (it == _users.end())
        {
            const int number = _nextUser++;
            Json user = _rules.NewUser("user-" + std::to_string(number), "Player" + std::to_string(number));
            const std::string id = user["id"];
            it = _users.emplace(id, std::move(user)).first;
            SaveState();
        }
        return {200, Rules::Public(it->second).dump()};
    }
    std::string param;
    const Route* route = FindRoute(method, path, &param);
    if (route != nullptr && !route->user)
    {
        return _rules.Call(*route, param, nullptr, body);
    }
    const auto it = _users.find(userId);
    if (it == _users.end())
    {
        return {403, "unknown user"};
    }
    if (route == nullptr)
    {
        return {404, "unknown endpoint"};
    }
    Reply reply = _rules.Call(*route, param, &it->second, body);
    if (reply.status == 200)
    {
        SaveState();
    }
    return reply;
}

Catalog Server::LoadData()
{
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
    auto file = std::make_shared<const std::string>(*bytes);
    try
    {
        const Data::GameData data(std::make_shared<std::istringstream>(*file), Data::GameData::Format::Json);
        std::vector<std::string> problems;
        Catalog catalog = Catalog::From(data, &problems);
        catalog.file = file;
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
    if (_options.stateFile.empty())
    {
        return;
    }
    const auto bytes = Engine::Files::ReadAll(_options.stateFile);
    if (!bytes)
    {
        return;
    }
    const auto state = Json::parse(*bytes, nullptr, false);
    if (!state.is_object() || !state.contains("users") || !state["users"].is_object())
    {
        std::fprintf(stderr, "dev-backend: state %s ignored\n", _options.stateFile.string().c_str());
        return;
    }
    for (const auto& [id, user] : state["users"].items())
    {
        _users[id] = user;
    }
    _nextUser = state.value("nextUser", static_cast<int>(_users.size()) + 1);
}

void Server::SaveState() const
{
    if (_options.stateFile.empty())
    {
        return;
    }
    Json users = Json::object();
    for (const auto& [id, user] : _users)
    {
        users[id] = user;
    }
    const Json state{{"nextUser", _nextUser}, {"users", users}};
    std::string error;
    if (!Engine::Files::WriteAtomic(_options.stateFile, state.dump(2), &error))
    {
        std::fprintf(stderr, "dev-backend: state not saved: %s\n", error.c_str());
    }
}

}  // namespace Ostrik::DevBackend
