#pragma once

#include <filesystem>
#include <memory>

#include "engine/io/preferences.h"
#include "engine/services/ads.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/application.h"
#include "engine/services/games_service.h"
#include "engine/services/store.h"
#include "engine/services/vibration.h"
#include "game/core/loop/composition.h"
#include "game/core/platform/store_catalog.h"
#include "game/core/shared/content_file.h"

namespace Ostrik
{

// The local device services a run without a platform hands the project, kept beside the devices
// that point at them.
struct HeadlessDevices
{
    Engine::DisplaySettings display;
    Engine::LocalVibration vibration;
    Engine::LocalGamesService games;
    Engine::RecordingAnalyticsSink analytics;
    Engine::LocalStore store;
    Engine::LocalAdsMediation ads;
    const Engine::ApplicationInfo application = Engine::ApplicationInfo::FromBuild();

    // The local store sells what the content's catalog lists, as a platform's store sells what its
    // console lists.
    void StockStore(const std::filesystem::path& content)
    {
        StoreCatalog::Stock(store, ContentReader::Open(content / "platform" / "LocalStore.json"));
    }

    Devices Bind(Engine::World& world, Engine::MessageBroker& broker, Engine::Preferences& preferences,
                 Engine::HttpClient& http, std::shared_ptr<const API::ApiEnvironment> api)
    {
        // Settings and counters change many at a time: one durable write a frame at most.
        preferences.SaveEachFrame(world);
        Devices devices;
        devices.world = &world;
        devices.broker = &broker;
        devices.preferences = &preferences;
        devices.http = &http;
        devices.display = &display;
        devices.vibration = &vibration;
        devices.games = &games;
        devices.analytics = &analytics;
        devices.application = &application;
        devices.store = &store;
        devices.ads = &ads;
        devices.api = std::move(api);
        return devices;
    }
};

}  // namespace Ostrik
