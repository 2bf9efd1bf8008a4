#pragma once

#include "engine/rx/disposable.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_collection.h"
#include "engine/rx/reactive_property.h"
#include "game/core/api/api_dependencies.h"
#include "game/core/api/trophy_road_api.h"
#include "game/core/shared/game_data_source.h"
#include "game/core/shared/item_documents.h"

#include <memory>

namespace Ostrik::TrophiesRoad
{

class TrophyRoadService;

// One rung of the trophy road: unlocked by the best rating ever reached, claimed once.
class TrophyRoadStep : public std::enable_shared_from_this<TrophyRoadStep>
{
public:
    // The reward is the one the record says was granted for the step, else the step's own.
    // `data` is a step of `gameData`'s trophy road.
    TrophyRoadStep(TrophyRoadService& service, std::shared_ptr<const Data::GameData> gameData,
                   const Data::TrophiesRoadStep& data, const API::TrophiesRoadDto& record,
                   const IItemDocuments& items, const Engine::ReadOnlyReactiveProperty<int>& maxRating);
    TrophyRoadStep(const TrophyRoadStep&) = delete;
    TrophyRoadStep& operator=(const TrophyRoadStep&) = delete;

    const Data::TrophiesRoadStep& Data() const noexcept { return *_data; }
    int Points() const noexcept { return _data->points; }
    const Engine::ReadOnlyReactiveProperty<bool>& Locked() const noexcept { return _locked; }
    const Engine::ReadOnlyReactiveProperty<bool>& Claimed() const noexcept { return _claimed; }

    Engine::Observable<bool> Claim();
    void MarkClaimed();

    const Data::Item* Item = nullptr;
    int Quantity = 0;

private:
    TrophyRoadService* _service;
    std::shared_ptr<const Data::GameData> _gameData;
    const Data::TrophiesRoadStep* _data;
    bool _claimedInRecord = false;
    bool _claimedLocal = false;
    Engine::ReactiveProperty<bool> _locked{false};
    Engine::ReactiveProperty<bool> _claimed{false};
    Engine::Disposables _subscriptions;
};

using TrophyRoadSteps = Engine::ReactiveCollection<std::shared_ptr<TrophyRoadStep>>;

// The trophy road as the backend keeps it for the player: ratings and the steps with their state.
class TrophyRoadService final : public API::ITrophyRoadService
{
public:
    TrophyRoadService(std::shared_ptr<const API::TrophyRoadAPI> trophyRoadApi, GameDataSource gameData,
                      const IItemDocuments& items, Engine::MessageBroker& broker);

    // Fetches the ratings and builds new steps; a failed fetch ends with an error.
    Engine::Observable<bool> Init();
    // Takes the ratings of a record; its claimed list is not used.
    void Update(const API::TrophiesRoadDto& record) override;
    // On the granted items: marks the step claimed and publishes the items.
    Engine::Observable<bool> ClaimTrophy(const std::shared_ptr<TrophyRoadStep>& step);

    // A new collection at every Init; one handed out earlier keeps the steps it had.
    std::shared_ptr<const Engine::ReadOnlyReactiveCollection<std::shared_ptr<TrophyRoadStep>>> Steps() const
    {
        return _steps;
    }
    const Engine::ReadOnlyReactiveProperty<int>& CurrentRating() const noexcept { return _currentRating; }
    const Engine::ReadOnlyReactiveProperty<int>& MaxRating() const noexcept { return _maxRating; }

private:
    void Build(const API::TrophiesRoadDto& record);

    std::shared_ptr<const API::TrophyRoadAPI> _trophyRoadApi;
    GameDataSource _gameData;
    const IItemDocuments* _items;
    Engine::MessageBroker* _broker;
    std::shared_ptr<TrophyRoadSteps> _steps = std::make_shared<TrophyRoadSteps>();
    Engine::ReactiveProperty<int> _currentRating{0};
    Engine::ReactiveProperty<int> _maxRating{0};
};

}  // namespace Ostrik::TrophiesRoad
