/*
 * Gives tests a signed-in client that talks over real HTTP to a local backend serving the shipped
 * game data. Members are built first and wired through shared objects and callbacks, then SetUp
 * starts the server and fills the environment those objects already hold. A test calls SignIn
 * before it touches the user, sends calls through Run, and reads the errors and rewards published
 * on the broker from two lists. TearDown stops the server and puts the global settings back.
 */
#pragma once

#include "engine/core/scene_catalog.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/io/asset_catalog.h"
#include "engine/io/http/http_client.h"
#include "engine/io/preferences.h"
#include "engine/rx/message_broker.h"
#include "engine/services/games_service.h"
#include "game/core/api/battle_api.h"
#include "game/core/api/config.h"
#include "game/core/api/record_reader.h"
#include "game/core/api/trials_api.h"
#include "game/core/api/trophy_road_api.h"
#include "game/core/api/user_api.h"
#include "game/core/loop/scene_content.h"
#include "game/core/meta/trials_service.h"
#include "game/core/meta/trophy_road_service.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/social_service.h"
#include "game/core/shared/broker_messages.h"
#include "game/core/shared/item_documents.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/call_outcome.h"
#include "tests/game/core/core_fixture.h"
#include "tools/dev-backend/dev_backend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace OstrikTest
{

// The shipped scenes, for tests without the interface: the interface templates they copy are
// empty stand-ins here. Without the battle's component types the battle scene is left out.
inline void RegisterShippedScenes(Engine::World& world, bool withBattle = false)
{
    // The scene content lies in the folder of the game data file, so one build setting locates
    // both.
    const auto content = std::filesystem::path(OSTRIK_GAME_DATA_FILE).parent_path();
    // The catalog is shared by the whole process, and a name may already be there from an earlier
    // call or from real interface code. Such an entry is kept; otherwise a template whose build
    // step does nothing is added.
    for (const char* name : {"UI/MainMenu/Menu"})
        if (!Engine::AssetCatalog::Contains(name))
            Engine::AssetCatalog::Add<Engine::Template>(
                name, std::make_shared<Engine::Template>(name, [](Engine::GameObject&) {}));
    // The tutorial's scene needs the tutorial's component types.
    Ostrik::SceneContent::Register(world.sceneCatalog(), content,
                                   [withBattle](const std::string& scene) {
                                       // Tutorial is refused in either mode, BattleRoyale passes
                                       // only with withBattle set, and other scene names pass.
                                       return scene != "Tutorial" && (withBattle || scene != "BattleRoyale");
                                   });
}

// The item look-ups over the game data, as the game-data helper answers them.
class ItemDocuments final : public Ostrik::IItemDocuments
{
public:
    // Holds the source, not the data: each look-up calls it again, so a test that swaps the game
    // data gets answers from the new set.
    explicit ItemDocuments(Ostrik::GameDataSource data) : _data(std::move(data)) {}
    const Ostrik::Data::Hero* HeroDataFromItemId(const std::string& id) const override
    {
        return Find(_data()->GetHeros(false), id);
    }
    const Ostrik::Data::Box* BoxFromItemId(const std::string& id) const override
    {
        return Find(_data()->GetBoxes(false), id);
    }
    const Ostrik::Data::Currency* CurrencyFromItemId(const std::string& id) const override
    {
        return Find(_data()->GetCurrencies(false), id);
    }

private:
    // Walks the list in order and returns the first document whose item carries the id, or null if
    // there is none. Documents without an item are skipped. The result is a raw pointer that does
    // not keep the document alive, so the game data must outlive its use.
    template <class List>
    static auto Find(const List& list, const std::string& id) -> decltype(list[0].get())
    {
        for (const auto& document : list)
            if (document->item && document->item->id == id)
                return document.get();
        return nullptr;
    }
    Ostrik::GameDataSource _data;
};

// The client's services against the real stand-in on 127.0.0.1, serving the shipped game data.
class StandInTest : public ::testing::Test
{
protected:
    // Handed both to the server's options and to the client's environment, so the two sides agree.
    static constexpr const char* Key = "stand-in-key-0123456789-0123456789";

    void SetUp() override
    {
        // Built here and not as a plain member, since SetUp also hands its address to the
        // environment below.
        preferences.emplace(folder / "preferences.json");

        Ostrik::DevBackend::Options options;
        // Port 0 leaves the choice of a free port to the system, which lets several runs share a
        // machine. The address is therefore read from the server after Start and not written down
        // beforehand.
        options.port = 0;
        options.apiKey = Key;
        options.dataFile = OSTRIK_GAME_DATA_FILE;
        options.logRequests = true;
        backend.emplace(options);
        // A fatal failure here leaves SetUp at once, and the test body does not run.
        ASSERT_GT(backend->Start(), 0);
        Ostrik::BackendSettings settings = Ostrik::BackendSettings::Defaults(true);
        settings.localUrl = backend->BaseUrl();
        Ostrik::Config::SetSettings(settings);

        // The environment keeps plain pointers to fixture members, so calls must not outlive the
        // fixture.
        environment->http = &http;
        environment->preferences = &*preferences;
        environment->broker = &broker;
        environment->baseUrl = [this] { return backend->BaseUrl(); };
        environment->apiKey = [] { return std::string(Key); };
        environment->developmentBuild = true;

        // Subscribed before the test body starts, so messages published during sign-in are
        // recorded too.
        broker.Receive<Ostrik::ErrorMessage>().Subscribe([this](const Ostrik::ErrorMessage& m)
                                                         { errors.push_back(m.Message()); });
        broker.Receive<Ostrik::RewardItemsMessage>().Subscribe([this](const Ostrik::RewardItemsMessage& m)
                                                               { rewards.push_back(m.Items()); });
    }

    void TearDown() override
    {
        // The settings are global to the process. Without the reset the next test would start with
        // the address of a server that is gone.
        backend.reset();
        Ostrik::Config::SetSettings(Ostrik::BackendSettings::Defaults(true));
    }

    template <typename T>
    using Outcome = OstrikTest::Outcome<T>;

    // Drives the HTTP client for one call and returns what it yielded, with flags for error and
    // completion, so tests read as if calls were synchronous.
    template <typename T>
    Outcome<T> Run(const Engine::Observable<T>& call)
    {
        return RunCall(http, call);
    }

    // The social sign-in has to come first, because the user service is built on it. The
    // assertions leave this helper but not the calling test, which goes on after a failure.
    void SignIn()
    {
        ASSERT_EQ(Run(social.Init()).values, std::vector<bool>{true});
        ASSERT_EQ(Run(userService.Auth()).values, std::vector<bool>{true});
    }
    // User() is null until a sign-in has succeeded, so this must not be called before SignIn.
    Ostrik::User& user() { return *userService.User(); }

    // The stand-in's record of the signed-in user.
    nlohmann::ordered_json Record() { return backend->User(user().Id()); }

    // Sets up the signed-in user on the stand-in's side through one of its development endpoints and
    // merges the returned record, as the development tools would; builds without them can still test.
    void Develop(const std::string& path, const nlohmann::json& body)
    {
        // Served by a direct call on the backend, past the HTTP client, so no pumping is needed.
        // It needs a signed-in user for the id.
        const auto reply = backend->Serve("POST", path, user().Id(), body.dump());
        ASSERT_EQ(reply.status, 200) << path << ": " << reply.body;
        const auto record = Ostrik::API::ParseReply<Ostrik::API::UserDtoPtr>(reply.body);
        ASSERT_NE(record, nullptr) << path;
        userService.UpdateUser(*record, "debug");
    }

    // Fills the place of the tutorial service that UserAPI asks for; both calls do nothing.
    struct NoTutorial : Ostrik::API::ITutorialService
    {
        void EndTutorial() override {}
        void Init(const std::string&) override {}
    };

    // Unique to this run: copies of these tests from other builds may run at the same time.
    EngineTests::TempFolder temp;
    // Initialised from temp, so it must stay declared after it.
    std::filesystem::path folder = temp.Path();
    std::optional<Engine::Preferences> preferences;
    std::optional<Ostrik::DevBackend::Server> backend;
    Engine::HttpClient http;
    Engine::MessageBroker broker;
    // Filled in SetUp; the endpoint objects read it at each call.
    std::shared_ptr<Ostrik::API::ApiEnvironment> environment =
        std::make_shared<Ostrik::API::ApiEnvironment>();
    std::vector<std::string> errors;
    std::vector<std::vector<Ostrik::API::ItemInfoDto>> rewards;

    std::shared_ptr<const Ostrik::Data::GameData> data = ShippedGameData();
    // Reads the member at call time, so assigning data in a test changes what later look-ups see.
    Ostrik::GameDataSource source = [this] { return data; };
    ItemDocuments items{source};
    NoTutorial tutorial;
    Engine::LocalGamesService games;
    Ostrik::SocialService social{games};
    // The user service needs the API, and the API needs the user service. This callback breaks the
    // circle: it names userService, which is declared further down, and so must not be called
    // while the fixture is still being constructed.
    Ostrik::API::Lazy<Ostrik::API::IUserService> users = [this]() -> Ostrik::API::IUserService&
    { return userService; };
    // The same delay for the other circle: heroes and users need the API, whose construction takes
    // their factory. The pointer is fetched at the call, when userApi exists.
    Ostrik::UserApiSource userApiSource = [this] { return userApi.get(); };
    // The factory is wrapped in Guarded, so a record that cannot be turned into a user gives null
    // instead of an exception.
    std::shared_ptr<Ostrik::API::UserAPI> userApi = std::make_shared<Ostrik::API::UserAPI>(
        environment, users,
        Ostrik::UserService::Guarded(Ostrik::User::Factory(
            source, Ostrik::Hero::Factory(source, Ostrik::HeroPassive::Factory(source, userApiSource)),
            userApiSource)),
        [this]() -> Ostrik::API::ITutorialService& { return tutorial; });
    // Takes the finished userApi, so it must be declared after it. The services below take their
    // user through the callback instead.
    Ostrik::UserService userService{social, userApi};
    Ostrik::TrialsService trials{std::make_shared<Ostrik::API::TrialsAPI>(environment, users), broker};
    Ostrik::TrophiesRoad::TrophyRoadService trophyRoad{
        std::make_shared<Ostrik::API::TrophyRoadAPI>(environment, users), source, items, broker};
    Ostrik::API::BattleAPI battleApi{environment, users};
};

}  // namespace OstrikTest
