/*
 * Turns the backend's trophy road record into a sorted collection of steps and keeps their state
 * current. Init fetches the record and Build makes one step per entry of the game data, each
 * subscribed to the service's best rating, so a later Update unlocks steps without rebuilding
 * them. A claim goes from the step to the service and, on the reply, back to the step and out to
 * the broker. Steps hold a plain pointer to the service, which must outlive any claim made through
 * them.
 */
#include "game/core/meta/trophy_road_service.h"

#include "engine/core/debug.h"
#include "game/core/api/api_service.h"
#include "game/core/shared/broker_messages.h"

#include <algorithm>

namespace Ostrik::TrophiesRoad
{
namespace
{

// The item a claimed entry names, by its kind; null (with a warning) when the game data lacks it.
const Data::Item* ClaimedItem(const API::ClaimedTrophyDto& claimed, const IItemDocuments& items)
{
    const std::string id = claimed.itemId.value_or("");
    const Data::Item* item = nullptr;
    switch (claimed.type)
    {
        case Data::ItemType::Character:
            if (const Data::Hero* hero = items.HeroDataFromItemId(id))
                item = hero->Item();
            break;
        case Data::ItemType::Box:
            if (const Data::Box* box = items.BoxFromItemId(id))
                item = box->Item();
            break;
        // Cards are looked up among the currencies too, so both kinds share one branch.
        case Data::ItemType::Currency:
        case Data::ItemType::Card:
            if (const Data::Currency* currency = items.CurrencyFromItemId(id))
                item = currency->Item();
            break;
        default:
            break;
    }
    if (item == nullptr)
        Engine::Debug::LogWarning("trophy " + claimed.trophyId.value_or("") + ": no item " + id +
                                  " of kind " + std::to_string(static_cast<int>(claimed.type)) +
                                  "; the step shows its own reward");
    return item;
}

}  // namespace

TrophyRoadStep::TrophyRoadStep(TrophyRoadService& service, std::shared_ptr<const Data::GameData> gameData,
                               const Data::TrophiesRoadStep& data, const API::TrophiesRoadDto& record,
                               const IItemDocuments& items,
                               const Engine::ReadOnlyReactiveProperty<int>& maxRating)
    : _service(&service), _gameData(std::move(gameData)), _data(&data)
{
    const API::ClaimedTrophyDto* claimed = nullptr;
    if (record.claimedRewards)
    {
        auto found = std::find_if(record.claimedRewards->begin(), record.claimedRewards->end(),
                                  [&](const API::ClaimedTrophyDto& c) { return c.trophyId == data.id; });
        if (found != record.claimedRewards->end())
            claimed = &*found;
    }
    // Taken from the entry itself, not from its item, so a claimed step stays claimed even when
    // the game data no longer knows what was granted.
    _claimedInRecord = claimed != nullptr;
    if (claimed)
        Item = ClaimedItem(*claimed, items);
    if (Item != nullptr)
    {
        // Item and quantity come from the same source: a granted item never gets the step's own
        // quantity, nor the reverse. With neither source, Item stays null and Quantity 0.
        Quantity = claimed->quantity;
    }
    else if (const Data::ItemWithQuantity* reward = data.ItemWithQuantity())
    {
        Item = reward->Item();
        Quantity = reward->quantity;
    }

    // The property replays its current value on subscribing, so both flags are already right when
    // the constructor ends.
    maxRating
        .Subscribe(
            [this](int rating)
            {
                // Reaching the points exactly unlocks: a step at 300 is locked at a best rating of
                // 299 and open at 300.
                _locked.SetValue(rating < Points());
                _claimed.SetValue(_claimedLocal || _claimedInRecord);
            })
        .AddTo(_subscriptions);
}

Engine::Observable<bool> TrophyRoadStep::Claim()
{
    // Needs the step to be owned by a shared_ptr, as the ones from Build are; shared_from_this
    // throws otherwise.
    return _service->ClaimTrophy(shared_from_this());
}

void TrophyRoadStep::MarkClaimed()
{
    _claimed.SetValue(true);
    _claimedLocal = true;
}

TrophyRoadService::TrophyRoadService(std::shared_ptr<const API::TrophyRoadAPI> trophyRoadApi,
                                     GameDataSource gameData, const IItemDocuments& items,
                                     Engine::MessageBroker& broker)
    : _trophyRoadApi(std::move(trophyRoadApi)),
      _gameData(std::move(gameData)),
      _items(&items),
      _broker(&broker)
{
}

Engine::Observable<bool> TrophyRoadService::Init()
{
    auto fetch = _trophyRoadApi->FetchData();
    return Engine::Observable<bool>(
        [this, fetch](Engine::Subscriber<bool> downstream)
        {
            return fetch.Subscribe(
                [this, downstream](const API::TrophiesRoadDto& record)
                {
                    // A failed fetch yields a record without the claimed list.
                    if (!record.claimedRewards)
                    {
                        downstream.OnError(std::make_exception_ptr(
                            Engine::InvalidOperationException("trophy road not fetched")));
                        return;
                    }
                    try
                    {
                        // Only the build is inside the try, so an exception from a downstream
                        // handler of OnNext is not reported as a failed build.
                        Build(record);
                    }
                    catch (...)
                    {
                        downstream.OnError(std::current_exception());
                        return;
                    }
                    downstream.OnNext(true);
                    downstream.OnCompleted();
                },
                [downstream](std::exception_ptr error) { downstream.OnError(error); });
        });
}

void TrophyRoadService::Build(const API::TrophiesRoadDto& record)
{
    // Checked before anything is changed, so without game data the old ratings and steps remain.
    // Each step shares this pointer, which keeps its own document alive after newer game data is
    // loaded.
    std::shared_ptr<const Data::GameData> data = _gameData();
    if (!data)
        throw Engine::InvalidOperationException("no game data to build the trophy road from");
    const Data::TrophiesRoad& road = data->TrophiesRoad();
    // Set before the steps are made, because each one works out its lock from this value as it
    // subscribes.
    _maxRating.SetValue(record.maxRating);
    _currentRating.SetValue(record.currentRating);

    std::vector<const Data::TrophiesRoadStep*> ordered;
    for (const auto& step : road.steps)
        if (step)
            ordered.push_back(step.get());
    // Steps with equal points keep their order in the game data; null entries were dropped above,
    // so the comparison can dereference freely.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto* a, const auto* b) { return a->points < b->points; });

    auto steps = std::make_shared<TrophyRoadSteps>();
    for (const Data::TrophiesRoadStep* step : ordered)
        steps->Add(std::make_shared<TrophyRoadStep>(*this, data, *step, record, *_items, _maxRating));
    // Swapped in only when complete, so Steps() does not hand out a half-built road.
    _steps = std::move(steps);
}

void TrophyRoadService::Update(const API::TrophiesRoadDto& record)
{
    _maxRating.SetValue(record.maxRating);
    _currentRating.SetValue(record.currentRating);
}

Engine::Observable<bool> TrophyRoadService::ClaimTrophy(const std::shared_ptr<TrophyRoadStep>& step)
{
    // Copied to a local so that the reply handler needs the broker and the step, but not the
    // service.
    Engine::MessageBroker* broker = _broker;
    return _trophyRoadApi->Claim(step->Data().id.value_or(""))
        .Select(
            [target = step, broker](const API::ItemList& items)
            {
                // Marked before publishing, so a listener to the reward message already sees the
                // step as claimed. The captured pointer keeps the step alive even if Init has
                // replaced the collection meanwhile.
                target->MarkClaimed();
                // A reply without a list is published as an empty one; the claim still counts.
                broker->Publish(RewardItemsMessage(items.value_or(std::vector<API::ItemInfoDto>{})));
                return true;
            });
}

}  // namespace Ostrik::TrophiesRoad
