/*
 * Obtains the data set whose change number matches the version the server reports. Each
 * subscription to Load() runs one Attempt, which tries the shipped file, then the saved download,
 * then the server, and stops at the first match. An attempt ends once, in Yield or Fail, guarded
 * by its done flag. Yield stores the set in the service, where GD() and LocalizationService read
 * it, so both are of use only after a successful load. A failure reaches subscribers as completion
 * without a value; the reason goes to the log and, in most cases, the message broker.
 */
#include "game/core/game_data_service.h"

#include "engine/core/debug.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/http/http_client.h"
#include "engine/io/preferences.h"
#include "game/core/asset_loader.h"
#include "game/core/broker_messages.h"
#include "game/core/config.h"
#include "game/data/model/enum_names.h"
#include "game/data/registry/game_data.h"

#include <sstream>
#include <system_error>

namespace Ostrik
{

namespace
{

// Put in front of plain paths by LocalAddress and taken off again by ReadableAddress, so the two
// must agree on it.
constexpr std::string_view LocalPrefix = "jar:file://";
// Message text for data that cannot be read and also for a failed download.
constexpr std::string_view ErrorParsingGD = "ErrorParsingGD";

// Why a load ended without a data set; each kind is reported its own way.
enum class Failure : int
{
    NoVersion,      // the version call failed and has said so itself
    ZeroVersion,    // a successful reply gave 0, which no data set has
    BadVersion,     // the version reply could not be read
    NoData,         // a file gave no bytes
    Unparseable,    // bytes that are no data set
    DownloadFailed  // the transfer of the download failed
};

std::string LocalAddress(const std::filesystem::path& path)
{
    const std::string text = path.string();
    return text.rfind("jar", 0) == 0 ? text : std::string(LocalPrefix) + text;
}

// No application package here: the address behind the prefix is a plain file.
std::string ReadableAddress(const std::string& local)
{
    return local.rfind(LocalPrefix, 0) == 0 ? "file://" + local.substr(LocalPrefix.size()) : local;
}

// Throws on bytes that do not form a whole data set; ParseThen turns that into
// Failure::Unparseable. The stream is given its own copy of the bytes.
GameDataPtr Parse(const std::string& bytes)
{
    auto data = std::make_shared<const Data::GameData>(std::make_shared<std::istringstream>(bytes),
                                                       Data::GameData::Format::Json);
    // A set that reads but is not whole (a single document missing, a dangling reference) fails here,
    // not on its first use.
    data->CheckIntegrity();
    return data;
}

// Guards a value that is about to become an HTTP header: a carriage return or line feed inside it
// would end the header early and let the rest count as further header lines.
bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

// Both copies carry the same file name and differ only by folder: content for the shipped one, the
// data folder for the one this service writes.
GameDataService::Paths GameDataService::Paths::FromFolders()
{
    return {Engine::Folders::Content() / FileName, Engine::Folders::Data() / FileName};
}

// One run of Load(): the steps of the version check, each continuing from a callback.
struct GameDataService::Attempt : std::enable_shared_from_this<GameDataService::Attempt>
{
    using OnData = std::function<void(const GameDataPtr&)>;
    using OnFailure = std::function<void(Failure, const std::string&)>;

    Attempt(GameDataService& owner, Engine::Subscriber<GameDataPtr> subscriber)
        : service(owner), down(std::move(subscriber))
    {
    }

    // A plain reference, so the service must outlive its running attempts.
    GameDataService& service;
    Engine::Subscriber<GameDataPtr> down;
    // Kept so that Cancel can drop a version call still under way.
    Engine::Disposable versionCall;
    // Every request sent by this run, at most three: shipped file, saved file, download. Ids stay
    // listed after a transfer has ended.
    std::vector<Engine::HttpRequestId> transfers;
    // Set by Yield, Fail and Cancel. From then on Yield and Fail do nothing, so a subscriber gets
    // one outcome at most.
    bool done = false;

    const API::ApiEnvironment& Env() const { return *service._environment; }
    // Dereferenced without a check: the environment must have its HTTP client before a load
    // starts, even for files on disk.
    Engine::HttpClient& Http() const { return *Env().http; }

    void Start()
    {
        // With the setting at 1 the shipped file is used whatever its change number, and the
        // server is never asked. An absent setting counts as 0 and a missing preferences object
        // means the normal path.
        if (Env().preferences != nullptr && Env().preferences->GetInt(Config::USE_LOCAL_GAMEDATA, 0) == 1)
        {
            LoadDataFromDisk(service._paths.shipped, Yielder(), Failer());
            return;
        }
        service.Publish("Check server gamedata version");
        // The callbacks hold the attempt by shared pointer, which keeps it alive while it waits
        // for a reply.
        auto self = shared_from_this();
        versionCall = service._gameDataAPI->CheckVersion().Subscribe(
            [self](int version) { self->OnVersion(version); },
            [self](std::exception_ptr error)
            {
                // An exception_ptr can only be examined by throwing it again. A failed backend
                // call has already been reported and is passed on as NoVersion; anything else
                // means that a reply came but could not be read.
                try
                {
                    std::rethrow_exception(error);
                }
                catch (const API::BackendCallFailedException&)
                {
                    self->Fail(Failure::NoVersion, "Connection error");
                }
                catch (...)
                {
                    self->Fail(Failure::BadVersion, "the data version reply is no number");
                }
            });
    }

    void OnVersion(int version)
    {
        // A version that arrives after cancellation must not start a disk load.
        if (done)
        {
            return;
        }
        if (version == 0)
        {
            Fail(Failure::ZeroVersion, "Connection error");
            return;
        }
        // Stored before the file is read, because OnShipped and the check of the saved copy
        // compare against it.
        service._version = version;
        auto self = shared_from_this();
        // A shipped file that cannot be read ends the run through Failer. Only the saved copy has
        // a fallback to the server.
        LoadDataFromDisk(
            service._paths.shipped, [self](const GameDataPtr& local) { self->OnShipped(local); }, Failer());
    }

    void OnShipped(const GameDataPtr& local)
    {
        service.Publish("Check local gamedata version");
        // Suppose the server reports 42. A shipped 42 is used at once. With a shipped 40 the saved
        // copy is tried next: a saved 42 is used, a saved 41 leads to a download.
        if (local->changeNumber == service._version)
        {
            Yield(local);
            return;
        }
        // The overload with an error code does not throw. If the check itself fails it returns
        // false, and the run goes on to download.
        std::error_code error;
        if (!std::filesystem::exists(service._paths.downloaded, error))
        {
            DownloadGameData();
            return;
        }
        service.Publish("Load downloaded gamedata");
        auto self = shared_from_this();
        LoadDataFromDisk(
            service._paths.downloaded,
            [self](const GameDataPtr& downloaded)
            {
                self->service.Publish("Check downloaded gamedata version");
                if (downloaded->changeNumber == self->service._version)
                {
                    self->Yield(downloaded);
                }
                else
                {
                    self->DownloadGameData();
                }
            },
            [self](Failure, const std::string& why)
            {
                // A saved copy that does not read is of no use: drop it and fetch a good one.
                Engine::Debug::LogWarning("saved game data dropped: " + why);
                // A failed removal is ignored because the download follows either way.
                std::error_code ignored;
                std::filesystem::remove(self->service._paths.downloaded, ignored);
                self->DownloadGameData();
            });
    }

    void LoadDataFromDisk(const std::filesystem::path& path, OnData onData, OnFailure onFailure)
    {
        const std::string address = LocalAddress(path);
        Engine::Debug::Log("Load gamedata from \"" + address + "\"");
        auto self = shared_from_this();
        Track(Http().Send({Engine::HttpMethod::Get, ReadableAddress(address), {}, {}},
                          [self, onData, onFailure](const Engine::HttpResponse& response)
                          {
                              // Logged before the success check, so failed reads leave a size in
                              // the log too.
                              Engine::Debug::Log("Gamedata size: " + std::to_string(response.body.size()) +
                                                 "B");
                              if (!response.Succeeded())
                              {
                                  onFailure(Failure::NoData, response.error);
                                  return;
                              }
                              self->ParseThen(response.body, onData, onFailure);
                          }));
    }

    void DownloadGameData()
    {
        service.Publish("Download gamedata from server");
        // Both are optional callables, and an unset one yields an empty string. The path is
        // appended without a separator, so the base address has to end in a slash.
        const std::string base = Env().baseUrl ? Env().baseUrl() : std::string();
        const std::string key = Env().apiKey ? Env().apiKey() : std::string();
        // Checked before anything is sent, so the key never goes out to an address that the
        // configuration does not allow.
        if (!Config::IsAllowedBaseUrl(base) || HasLineBreak(key))
        {
            Fail(Failure::DownloadFailed, "the backend address must use https");
            return;
        }
        auto self = shared_from_this();
        Track(Http().Send(
            {Engine::HttpMethod::Get,
             base + "v1/game-data/download",
             {{std::string(Config::API_KEY), key}},
             {}},
            [self](const Engine::HttpResponse& response)
            {
                if (!response.Succeeded())
                {
                    // A reply with an error status may carry no transport error text. Status 503
                    // with an empty error is then reported as "HTTP 503".
                    self->Fail(Failure::DownloadFailed, response.error.empty()
                                                            ? "HTTP " + std::to_string(response.statusCode)
                                                            : response.error);
                    return;
                }
                // Parsed before it is kept, and kept through a temporary file: a bad or half-written
                // download never replaces the saved copy.
                self->ParseThen(
                    response.body,
                    [self, bytes = response.body](const GameDataPtr& data)
                    {
                        // A failed save is only a warning: the set in memory is good and is
                        // delivered. The next start will not find it on disk and will have to
                        // download again.
                        if (!Engine::Files::WriteAtomic(self->service._paths.downloaded, bytes))
                        {
                            Engine::Debug::LogWarning("downloaded game data could not be saved");
                        }
                        self->Yield(data);
                    },
                    self->Failer());
            }));
    }

    // Parses and continues with exactly one of the two callbacks.
    void ParseThen(const std::string& bytes, const OnData& onData, const OnFailure& onFailure)
    {
        GameDataPtr data;
        try
        {
            data = Parse(bytes);
        }
        catch (const std::exception& error)
        {
            onFailure(Failure::Unparseable, error.what());
            return;
        }
        // Called outside the try block, so an exception thrown by the continuation is not mistaken
        // for unreadable data.
        onData(data);
    }

    void Track(Engine::HttpRequestId id) { transfers.push_back(id); }

    OnData Yielder()
    {
        auto self = shared_from_this();
        return [self](const GameDataPtr& data) { self->Yield(data); };
    }

    OnFailure Failer()
    {
        auto self = shared_from_this();
        return [self](Failure kind, const std::string& why) { self->Fail(kind, why); };
    }

    // The order matters. The flag goes first, so a subscriber that triggers another outcome finds
    // the run closed. The value is stored before PreloadIcons, which reads it through GD(), and
    // before OnNext, so subscribers see the new set in the service as well.
    void Yield(const GameDataPtr& data)
    {
        if (done)
        {
            return;
        }
        done = true;
        service._gd.SetValue(data);
        service.PreloadIcons();
        down.OnNext(data);
        down.OnCompleted();
    }

    // Logs and publishes according to the kind, then completes the stream without a value.
    // Subscribers never get OnError from here, so they recognise a failure by completion with no
    // data set.
    void Fail(Failure kind, const std::string& why)
    {
        if (done)
        {
            return;
        }
        done = true;
        Engine::MessageBroker* broker = Env().broker;
        // Without a broker the failure is still logged; only the message is left out.
        const auto publish = [broker](ErrorMessageType type, std::string_view text)
        {
            if (broker != nullptr)
            {
                broker->Publish(ErrorMessage(std::string(text), type));
            }
        };
        switch (kind)
        {
            case Failure::NoVersion:
                break;
            // Nothing has told the player yet: without a message the loading screen would wait for good.
            case Failure::ZeroVersion:
                Engine::Debug::LogError("game data: the backend's data version is 0");
                publish(ErrorMessageType::Default, "Connection error");
                break;
            case Failure::BadVersion:
                Engine::Debug::LogError("game data: " + why);
                publish(ErrorMessageType::Default, "Connection error");
                break;
            case Failure::NoData:
            case Failure::Unparseable:
                Engine::Debug::LogError("game data cannot be read: " + why);
                publish(ErrorMessageType::GameDataError, ErrorParsingGD);
                break;
            case Failure::DownloadFailed:
                // The exception is built just for the log and is not thrown.
                Engine::Debug::LogException(HttpException(why));
                publish(ErrorMessageType::Default, ErrorParsingGD);
                break;
        }
        down.OnCompleted();
    }

    // The flag is set before anything is stopped, so a callback set off by stopping finds the run
    // closed and sends nothing. The subscriber gets no completion either.
    void Cancel()
    {
        done = true;
        versionCall.Dispose();
        for (const auto id : transfers)
        {
            Http().Cancel(id);
        }
    }
};

// The stored data set starts as a null pointer and stays so until the first successful load.
GameDataService::GameDataService(std::shared_ptr<API::GameDataAPI> gameDataAPI,
                                 std::shared_ptr<const API::ApiEnvironment> environment, Engine::World& world,
                                 Paths paths)
    : _gameDataAPI(std::move(gameDataAPI)),
      _environment(std::move(environment)),
      _world(world),
      _paths(std::move(paths)),
      _gd(GameDataPtr())
{
}

// Nothing happens until someone subscribes, and every subscription starts a run of its own.
// Disposing the subscription cancels that run.
Engine::Observable<GameDataPtr> GameDataService::Load()
{
    return Engine::Observable<GameDataPtr>(
        [this](Engine::Subscriber<GameDataPtr> down)
        {
            // Start calls shared_from_this, which works only once a shared pointer owns the
            // object. That is why starting is a separate step and not part of the constructor.
            auto attempt = std::make_shared<Attempt>(*this, down);
            attempt->Start();
            return Engine::Disposable([attempt] { attempt->Cancel(); });
        });
}

void GameDataService::Publish(const std::string& step) const
{
    if (_environment->broker != nullptr)
    {
        _environment->broker->Publish(LoadingStepMessage(step));
    }
}

// Requests the portrait of each hero and the icons of its passives. The sprites themselves are not
// used here, and one that fails to load costs a warning and not the data load. Must run after _gd
// has been set.
void GameDataService::PreloadIcons() const
{
    const auto preload = [this](const std::string& address)
    {
        // The address is captured by value because the error callback may run after this function
        // has returned.
        AssetLoader::LoadSprite(_world, address)
            .Subscribe([](const Engine::SpritePtr&) {}, [address](std::exception_ptr)
                       { Engine::Debug::LogWarning("sprite " + address + " did not load"); });
    };
    const GameDataPtr& gd = GD();
    for (const auto& hero : gd->GetHeros(false))
    {
        // A hero may lack a portrait, and a portrait may lack an address; both are skipped.
        if (const auto* portrait = hero->Portrait(); portrait != nullptr && portrait->address)
        {
            preload(*portrait->address);
        }
        for (const auto* passive : hero->Passives())
        {
            if (const auto* icon = passive != nullptr ? passive->Icon() : nullptr;
                icon != nullptr && icon->address)
            {
                preload(*icon->address);
            }
        }
    }
}

LocalizationService::LocalizationService(std::shared_ptr<GameDataService> gameDataService)
    : _gameDataService(std::move(gameDataService))
{
}

// Turns the key into a document id and looks that up in the current data set: Tutorial_Map asks
// for the document "Tutorial_Map". Needs a finished load, since GD() is dereferenced unchecked.
std::optional<std::string> LocalizationService::Localize(LocalizationString key) const
{
    return _gameDataService->GD()->GetLocalizationString(EnumExtensions::GameDataId(key)).Value();
}

}  // namespace Ostrik
