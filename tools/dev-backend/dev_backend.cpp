#include "tools/dev-backend/dev_backend.h"

#include "engine/io/files.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Ostrik::DevBackend
{

namespace
{

using Json = nlohmann::ordered_json;
constexpr const char* Prefix = "/api/";

std::string Key(const std::string& method, const std::string& path) { return method + " " + path; }

// Finds this process's socket for one accepted connection and shuts it, so the client sees the
// connection drop before any status line.
void DropConnection(const httplib::Request& request)
{
    for (int fd = 3; fd < 4096; ++fd)
    {
        sockaddr_in local{}, peer{};
        socklen_t localLength = sizeof local, peerLength = sizeof peer;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
            ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0 || local.sin_family != AF_INET)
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

int IntOf(const nlohmann::json& body, const char* key, int fallback = 0)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

std::string TextOf(const nlohmann::json& body, const char* key)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

Json* FindHero(Json& user, const std::string& id)
{
    for (auto& hero : user["heroes"])
    {
        if (hero["id"] == id)
        {
            return &hero;
        }
    }
    return nullptr;
}

Json HeroRecord(const std::string& id, int level)
{
    return Json{{"id", id}, {"cards", 0}, {"level", level}, {"isViewed", false}, {"battlesPlayed", 0},
                {"passivesUpgrades", Json::array()}};
}

Json Item(const std::string& id, int type, int quantity)
{
    return Json{{"itemId", id}, {"type", type}, {"quantity", quantity}};
}

} // namespace

Server::Server(Options options) : _options(std::move(options)), _random(_options.seed)
{
    LoadData();
    LoadState();
}

Server::~Server() { Stop(); }

std::string Server::BaseUrl() const { return "http://" + _options.host + ":" + std::to_string(_port) + Prefix; }

int Server::Start()
{
    _server = std::make_unique<httplib::Server>();
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); };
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
    _script[Key(method, path)] = Scripted{std::nullopt, std::chrono::milliseconds(0), status, std::move(body)};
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
    return it == _users.end() ? Json() : UserReply(it->second);
}

bool Server::WaitOrStop(std::chrono::milliseconds delay)
{
    std::unique_lock lock(_mutex);
    return !_wake.wait_for(lock, delay, [this] { return _stopping; });
}

void Server::Handle(const httplib::Request& request, httplib::Response& response)
{
    // The raw target, so tests see a path parameter exactly as the client encoded it.
    LoggedRequest logged{request.method, request.target.substr(0, request.target.find('?')), {}, request.body};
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
        reply = Dispatch(request.method, request.path.substr(std::string(Prefix).size()), request.get_header_value("userid"),
                         body);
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

Server::Reply Server::Dispatch(const std::string& method, const std::string& path, const std::string& userId,
                               const nlohmann::json& body)
{
    if (method == "GET" && path == "v1/game-data/version")
    {
        return {200, std::to_string(_changeNumber)};
    }
    if (method == "GET" && path == "v1/game-data/download")
    {
        return _dataBytes.empty() ? Reply{404, "no game data"} : Reply{200, _dataBytes};
    }
    if (method == "POST" && path == "v1/users/my")
    {
        auto it = _users.find(userId);
        if (it == _users.end())
        {
            Json user = NewUser();
            const std::string id = user["id"];
            it = _users.emplace(id, std::move(user)).first;
            SaveState();
        }
        return {200, UserReply(it->second).dump()};
    }
    const auto it = _users.find(userId);
    if (it == _users.end())
    {
        return {403, "unknown user"};
    }
    Reply reply = UserCall(method, path, it->second, body);
    if (reply.status == 200)
    {
        SaveState();
    }
    return reply;
}

Json Server::NewUser()
{
    const int number = _nextUser++;
    Json user{{"id", "user-" + std::to_string(number)},
              {"name", "Player" + std::to_string(number)},
              {"currencies",
               {{"soft", 100}, {"hard", 10}, {"energy", 20}, {"commonCards", 0}, {"softSpended", 0},
                {"softReceived", 0}, {"hardSpended", 0}, {"hardReceived", 0}, {"energySpended", 0},
                {"energyReceived", 0}, {"commonCardsSpended", 0}, {"commonCardsReceived", 0}}},
              {"selectedHeroId", _heroIds.empty() ? Json() : Json(_heroIds.front())},
              {"heroes", _heroIds.empty() ? Json::array() : Json::array({HeroRecord(_heroIds.front(), 1)})},
              {"rated", false},
              {"isTutorialPassed", false},
              {"tutorialStep", ""},
              {"battlesPlayed", 0}};
    user["_standing"] = Json{{"rating", 0},      {"maxRating", 0},   {"claimed", Json::array()},
                             {"winsCount", 0},   {"winsTarget", 3},  {"killsCount", 0},
                             {"killsTarget", 20}, {"wheel", 3},      {"purchases", 0},
                             {"rewards", Json::object()}};
    return user;
}

Json Server::UserReply(const Json& user) const
{
    Json reply = user;
    reply.erase("_standing");
    return reply;
}

Server::Reply Server::UserCall(const std::string& method, const std::string& path, Json& user,
                               const nlohmann::json& body)
{
    Json& standing = user["_standing"];
    Json& money = user["currencies"];
    const auto give = [&money](const char* currency, int amount) {
        money[currency] = money[currency].get<int>() + amount;
        const std::string total = std::string(currency) + (amount >= 0 ? "Received" : "Spended");
        money[total] = money[total].get<int>() + (amount >= 0 ? amount : -amount);
    };
    const auto ok = [](const Json& value) { return Reply{200, value.dump()}; };
    const auto userReply = [&] { return ok(UserReply(user)); };
    const auto after = [&path](const std::string& prefix) { return path.substr(prefix.size()); };
    const bool get = method == "GET";
    const bool post = method == "POST";

    // Users and heroes.
    if (post && path == "v1/users/name")
    {
        const std::string name = TextOf(body, "name");
        if (name.empty() || name.size() > 24)
        {
            return ok(false);
        }
        user["name"] = name;
        return ok(true);
    }
    if (get && path == "v1/users/send-rate")
    {
        user["rated"] = true;
        return ok(true);
    }
    if (post && StartsWith(path, "v1/heroes/upgrade-passive/"))
    {
        Json* hero = FindHero(user, after("v1/heroes/upgrade-passive/"));
        const std::string passive = TextOf(body, "passiveId");
        if (hero == nullptr || passive.empty() || money["energy"].get<int>() < 1)
        {
            return {400, "cannot upgrade passive"};
        }
        give("energy", -1);
        for (auto& entry : (*hero)["passivesUpgrades"])
        {
            if (entry["id"] == passive)
            {
                entry["level"] = entry["level"].get<int>() + 1;
                return userReply();
            }
        }
        (*hero)["passivesUpgrades"].push_back(Json{{"id", passive}, {"level", 1}});
        return userReply();
    }
    if (post && StartsWith(path, "v1/heroes/upgrade/"))
    {
        Json* hero = FindHero(user, after("v1/heroes/upgrade/"));
        if (hero == nullptr)
        {
            return {404, "hero not owned"};
        }
        const int cost = 10 * (*hero)["level"].get<int>();
        if (money["soft"].get<int>() < cost)
        {
            return {400, "not enough coins"};
        }
        give("soft", -cost);
        (*hero)["level"] = (*hero)["level"].get<int>() + 1;
        return userReply();
    }
    if (post && StartsWith(path, "v1/heroes/viewed/"))
    {
        Json* hero = FindHero(user, after("v1/heroes/viewed/"));
        if (hero != nullptr)
        {
            (*hero)["isViewed"] = true;
        }
        return ok(hero != nullptr);
    }
    if (post && StartsWith(path, "v1/heroes/select/"))
    {
        const std::string id = after("v1/heroes/select/");
        if (FindHero(user, id) == nullptr)
        {
            return ok(false);
        }
        user["selectedHeroId"] = id;
        return ok(true);
    }
    if (post && StartsWith(path, "v1/heroes/use-common-cards/"))
    {
        Json* hero = FindHero(user, after("v1/heroes/use-common-cards/"));
        if (hero == nullptr)
        {
            return {404, "hero not owned"};
        }
        const int cards = money["commonCards"].get<int>();
        give("commonCards", -cards);
        (*hero)["cards"] = (*hero)["cards"].get<int>() + cards;
        return userReply();
    }

    // Battles.
    if (post && path == "v1/battle/create-battle")
    {
        return ok(Json{{"id", "battle-" + std::to_string(_nextBattle++)}, {"minOffset", -1}, {"maxOffset", 1}});
    }
    if (post && path == "v1/battle/start-battle/")
    {
        return ok(!TextOf(body, "battleId").empty());
    }
    if ((post && path == "v1/battle/battle-reward") || (post && path == "v1/tutorial/end-tutorial-battle"))
    {
        const bool tutorial = path == "v1/tutorial/end-tutorial-battle";
        const bool win = tutorial || (body.contains("isWin") && body["isWin"] == true);
        const int kills = IntOf(body, "kills");
        const int soft = (win ? 50 : 10) + 2 * kills;
        const int hard = win ? 1 : 0;
        const int rating = win ? 10 : -std::min(5, std::max(1, IntOf(body, "playersLeft")));
        give("soft", soft);
        give("hard", hard);
        const int current = std::max(0, standing["rating"].get<int>() + rating);
        standing["rating"] = current;
        standing["maxRating"] = std::max(current, standing["maxRating"].get<int>());
        standing["killsCount"] = standing["killsCount"].get<int>() + kills;
        standing["winsCount"] = standing["winsCount"].get<int>() + (win ? 1 : 0);
        user["battlesPlayed"] = user["battlesPlayed"].get<int>() + 1;
        if (tutorial)
        {
            user["isTutorialPassed"] = true;
        }
        const std::string battleId = TextOf(body, "battleId");
        if (!battleId.empty())
        {
            standing["rewards"][battleId] = Json{{"soft", soft}, {"hard", hard}, {"rating", rating}};
        }
        return ok(Json{{"user", UserReply(user)},           {"soft", soft},
                       {"hard", hard},                      {"rating", rating},
                       {"currentWins", standing["winsCount"]}, {"targetWins", standing["winsTarget"]},
                       {"items", Json::array()}});
    }
    if (post && path == "v1/battle/double-reward")
    {
        Json& rewards = standing["rewards"];
        const std::string battleId = TextOf(body, "battleId");
        if (!rewards.contains(battleId) || rewards[battleId].contains("doubled"))
        {
            return {400, "no reward to double"};
        }
        Json& reward = rewards[battleId];
        reward["doubled"] = true;
        give("soft", reward["soft"].get<int>());
        give("hard", reward["hard"].get<int>());
        return ok(Json{{"user", UserReply(user)},
                       {"soft", 2 * reward["soft"].get<int>()},
                       {"hard", 2 * reward["hard"].get<int>()},
                       {"rating", reward["rating"]}});
    }

    // Shop.
    if (get && path == "v1/shop/personal")
    {
        Json offers = Json::array(), lots = Json::array();
        for (const auto& id : _offerIds)
        {
            offers.push_back(Json{{"id", id}, {"timeLeft", 86400}, {"viewed", false}});
        }
        for (std::size_t i = 0; i < _shopLotIds.size() && i < 3; ++i)
        {
            lots.push_back(Json{{"id", _shopLotIds[i]}, {"received", false}});
        }
        return ok(Json{{"offers", offers}, {"dailyLots", lots}, {"dailyTimeLeft", 86400},
                       {"wheelOfLuckAttempts", standing["wheel"]}});
    }
    if (post && path == "v1/shop/mark-viewed")
    {
        return ok(true);
    }
    if (post && path == "v1/shop/purchase-lot")
    {
        if (TextOf(body, "productId").empty())
        {
            return {400, "no product"};
        }
        standing["purchases"] = standing["purchases"].get<int>() + 1;
        give("soft", 100);
        return ok(Json{{"user", UserReply(user)},
                       {"items", Json::array({Item(_softItemId, 2, 100)})},
                       {"isRestoreRequest", false},
                       {"totalPurchases", standing["purchases"]},
                       {"totalApproximateRevenue", 0.99 * standing["purchases"].get<int>()}});
    }
    if (get && path == "v1/shop/spin-wheel-of-luck")
    {
        if (standing["wheel"].get<int>() <= 0)
        {
            return {400, "no spins left"};
        }
        standing["wheel"] = standing["wheel"].get<int>() - 1;
        // Prizes of 25, 50 or 100 coins, drawn from the seeded source.
        const int prize = std::array{25, 50, 100}[std::uniform_int_distribution<int>(0, 2)(_random)];
        give("soft", prize);
        return ok(Json{{"user", UserReply(user)},
                       {"items", Json::array({Item(_softItemId, 2, prize)})},
                       {"rewardId", "prize-" + std::to_string(prize)}});
    }

    // Trials.
    if (get && path == "v1/trials/data")
    {
        return ok(Json{{"winsTarget", standing["winsTarget"]}, {"winsCount", standing["winsCount"]},
                       {"killsTarget", standing["killsTarget"]}, {"killsCount", standing["killsCount"]}});
    }
    if (get && (path == "v1/trials/claim-wins" || path == "v1/trials/claim-kills"))
    {
        const std::string kind = path == "v1/trials/claim-wins" ? "wins" : "kills";
        if (standing[kind + "Count"].get<int>() < standing[kind + "Target"].get<int>())
        {
            return {400, "trial not completed"};
        }
        standing[kind + "Count"] = 0;
        standing[kind + "Target"] = standing[kind + "Target"].get<int>() * 2;
        give("soft", 200);
        return ok(Json{{"user", UserReply(user)},
                       {"items", Json::array({Item(_softItemId, 2, 200)})},
                       {"newTarget", standing[kind + "Target"]}});
    }

    // Trophy road.
    if (get && path == "v1/trophies-road/data")
    {
        return ok(Json{{"currentRating", standing["rating"]}, {"maxRating", standing["maxRating"]},
                       {"claimedRewards", standing["claimed"]}});
    }
    if (get && StartsWith(path, "v1/trophies-road/claim/"))
    {
        const std::string id = after("v1/trophies-road/claim/");
        const auto step = std::find_if(_trophySteps.begin(), _trophySteps.end(), [&](const auto& s) { return s.first == id; });
        if (step == _trophySteps.end() || standing["maxRating"].get<int>() < step->second)
        {
            return {400, "step locked or unknown"};
        }
        for (const auto& claimed : standing["claimed"])
        {
            if (claimed["trophyId"] == id)
            {
                return {400, "already claimed"};
            }
        }
        give("soft", 50);
        standing["claimed"].push_back(Json{{"trophyId", id}, {"itemId", _softItemId}, {"quantity", 50}, {"type", 2}});
        return ok(Json{{"user", UserReply(user)}, {"items", Json::array({Item(_softItemId, 2, 50)})}});
    }

    // Tutorial.
    if (post && path == "v1/tutorial/set-tutorial-passed")
    {
        user["isTutorialPassed"] = true;
        return ok(true);
    }
    if (post && path == "v1/tutorial/end-tutorial-step")
    {
        const std::string step = TextOf(body, "step");
        if (step.empty())
        {
            return ok(false);
        }
        user["tutorialStep"] = step;
        return ok(true);
    }

    // Development endpoints.
    const std::pair<const char*, const char*> currencyPaths[] = {{"v1/debug/soft-currency", "soft"},
                                                                 {"v1/debug/hard-currency", "hard"},
                                                                 {"v1/debug/cards-currency", "commonCards"},
                                                                 {"v1/debug/energy-currency", "energy"}};
    for (const auto& [currencyPath, currency] : currencyPaths)
    {
        if (post && path == currencyPath)
        {
            const int value = std::max(IntOf(body, "value"), -money[currency].get<int>());
            give(currency, value);
            return userReply();
        }
    }
    if (post && path == "v1/debug/all-heroes")
    {
        for (const auto& id : _heroIds)
        {
            if (FindHero(user, id) == nullptr)
            {
                user["heroes"].push_back(HeroRecord(id, 1));
            }
        }
        return userReply();
    }
    if (post && path == "v1/debug/unlock-hero")
    {
        const std::string id = TextOf(body, "hero");
        if (std::find(_heroIds.begin(), _heroIds.end(), id) == _heroIds.end())
        {
            return {404, "unknown hero"};
        }
        if (FindHero(user, id) == nullptr)
        {
            user["heroes"].push_back(HeroRecord(id, 1));
        }
        return userReply();
    }
    if (post && path == "v1/debug/remove-hero")
    {
        const std::string id = TextOf(body, "hero");
        auto& heroes = user["heroes"];
        for (auto hero = heroes.begin(); hero != heroes.end(); ++hero)
        {
            if ((*hero)["id"] == id)
            {
                heroes.erase(hero);
                break;
            }
        }
        return userReply();
    }
    if (post && (path == "v1/debug/hero-lvl" || path == "v1/debug/add-hero-cards"))
    {
        Json* hero = FindHero(user, TextOf(body, "hero"));
        if (hero == nullptr)
        {
            return {404, "hero not owned"};
        }
        if (path == "v1/debug/hero-lvl")
        {
            (*hero)["level"] = std::max(1, IntOf(body, "level", 1));
        }
        else
        {
            (*hero)["cards"] = std::max(0, (*hero)["cards"].get<int>() + IntOf(body, "value"));
        }
        return userReply();
    }
    if (post && path == "v1/debug/reset-shop")
    {
        standing["wheel"] = 3;
        return ok(true);
    }
    if (post && path == "v1/debug/reset-trophies")
    {
        standing["claimed"] = Json::array();
        return ok(true);
    }
    if (post && path == "v1/debug/change-raiting")
    {
        const int rating = std::max(0, standing["rating"].get<int>() + IntOf(body, "value"));
        standing["rating"] = rating;
        standing["maxRating"] = std::max(rating, standing["maxRating"].get<int>());
        return ok(Json{{"currentRating", standing["rating"]}, {"maxRating", standing["maxRating"]},
                       {"claimedRewards", standing["claimed"]}});
    }
    if (get && path == "v1/debug/test-reward")
    {
        give("soft", 10);
        return ok(Json{{"user", UserReply(user)}, {"items", Json::array({Item(_softItemId, 2, 10)})}});
    }
    return {404, "unknown endpoint"};
}

void Server::LoadData()
{
    if (_options.dataFile.empty())
    {
        return;
    }
    const auto bytes = Engine::Files::ReadAll(_options.dataFile);
    if (!bytes)
    {
        std::fprintf(stderr, "dev-backend: game data %s cannot be read\n", _options.dataFile.string().c_str());
        return;
    }
    _dataBytes = *bytes;
    const auto data = nlohmann::json::parse(_dataBytes, nullptr, false);
    if (!data.is_object())
    {
        std::fprintf(stderr, "dev-backend: game data %s is not a JSON object\n", _options.dataFile.string().c_str());
        return;
    }
    if (const auto it = data.find("ChangeNumber"); it != data.end() && it->is_number_integer())
    {
        _changeNumber = it->get<int>();
    }
    const auto collections = data.find("Collections");
    if (collections == data.end() || !collections->is_object())
    {
        return;
    }
    const auto ids = [&](const char* schema) {
        std::vector<std::string> found;
        if (const auto list = collections->find(schema); list != collections->end() && list->is_array())
        {
            for (const auto& document : *list)
            {
                if (document.is_object() && document.contains("Id") && document["Id"].is_string())
                {
                    found.push_back(document["Id"].get<std::string>());
                }
            }
        }
        return found;
    };
    _heroIds = ids("Hero");
    _shopLotIds = ids("ShopLot");
    _offerIds = ids("Offer");
    if (const auto road = collections->find("TrophiesRoad"); road != collections->end() && road->is_array())
    {
        for (const auto& document : *road)
        {
            if (!document.is_object() || !document.contains("Steps") || !document["Steps"].is_array())
            {
                continue;
            }
            for (const auto& step : document["Steps"])
            {
                if (step.is_object() && step.contains("Id") && step["Id"].is_string())
                {
                    const int points = step.contains("Points") && step["Points"].is_number_integer()
                                           ? step["Points"].get<int>()
                                           : 0;
                    _trophySteps.emplace_back(step["Id"].get<std::string>(), points);
                }
            }
        }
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
    _nextBattle = state.value("nextBattle", 1);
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
    const Json state{{"nextUser", _nextUser}, {"nextBattle", _nextBattle}, {"users", users}};
    std::string error;
    if (!Engine::Files::WriteAtomic(_options.stateFile, state.dump(2), &error))
    {
        std::fprintf(stderr, "dev-backend: state not saved: %s\n", error.c_str());
    }
}

} // namespace Ostrik::DevBackend
