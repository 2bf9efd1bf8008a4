#pragma once

#include "engine/core/exceptions.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "game/core/api/api_service.h"
#include "game/core/api/game_data_api.h"
#include "game/data/id_enums.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Engine
{
class World;
}

namespace Ostrik::Data
{
class GameData;
}

namespace Ostrik
{

using GameDataPtr = std::shared_ptr<const Data::GameData>;

// Obtains the data set every subsystem reads: the shipped file, the saved download or a fresh
// download, whichever has the backend's data version.
class GameDataService
{
public:
    static constexpr std::string_view FileName = "GameData.gdjs";

    struct Paths
    {
        std::filesystem::path shipped;     // read-only, ships with the game
        std::filesystem::path downloaded;  // in the writable data folder
        // The game folders' copies.
        static Paths FromFolders();
    };

    // A failed game-data download: the transport's error text.
    class HttpException : public Engine::Exception
    {
    public:
        using Engine::Exception::Exception;
    };

    GameDataService(std::shared_ptr<API::GameDataAPI> gameDataAPI,
                    std::shared_ptr<const API::ApiEnvironment> environment, Engine::World& world,
                    Paths paths = Paths::FromFolders());

    const GameDataPtr& GD() const { return _gd.Value(); }
    // A data set read by the run itself (an offline battle, which has no backend to load one from).
    void Use(GameDataPtr data) { _gd.SetValue(std::move(data)); }
    const Engine::ReadOnlyReactiveProperty<GameDataPtr>& GameDataStream() const { return _gd; }
    int Version() const noexcept { return _version; }

    // One data set, published before it is yielded; or, after a failure it has reported itself,
    // the end without a value. A failed load leaves the previous data set in place.
    Engine::Observable<GameDataPtr> Load();

    const Paths& FilePaths() const noexcept { return _paths; }

private:
    struct Attempt;
    friend struct Attempt;

    void Publish(const std::string& step) const;
    void PreloadIcons() const;

    std::shared_ptr<API::GameDataAPI> _gameDataAPI;
    std::shared_ptr<const API::ApiEnvironment> _environment;
    Engine::World& _world;
    Paths _paths;
    Engine::ReactiveProperty<GameDataPtr> _gd;
    int _version = 0;
};

// Texts of the tutorial and the battle loading screen in the selected language.
class LocalizationService
{
public:
    explicit LocalizationService(std::shared_ptr<GameDataService> gameDataService);

    // Absent when the document has no text; a key without a document is the registry's lookup error.
    std::optional<std::string> Localize(LocalizationString key) const;

private:
    std::shared_ptr<GameDataService> _gameDataService;
};

}  // namespace Ostrik
