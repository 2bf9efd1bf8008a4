#pragma once

#include "engine/services/analytics_sink.h"
#include "engine/services/application.h"
#include "engine/services/store.h"
#include "engine/services/vibration.h"
#include "game/core/composition.h"
#include "tests/game/core/stand_in_fixture.h"

namespace OstrikTest
{

// The whole project composed against the real stand-in, with the headless device services the
// executable runs with.
class CompositionFixture : public StandInTest
{
protected:
    // The devices as the executable hands them to the project's installer.
    Ostrik::Devices DevicesFor(Engine::World& world, Engine::IAdsMediation& ads)
    {
        Ostrik::Devices devices;
        devices.world = &world;
        devices.broker = &broker;
        devices.preferences = &*preferences;
        devices.http = &http;
        devices.display = &display;
        devices.vibration = &vibration;
        devices.games = &games;
        devices.analytics = &analytics;
        devices.application = &application;
        devices.store = &store;
        devices.ads = &ads;
        devices.api = environment;
        return devices;
    }

    Engine::DisplaySettings display;
    Engine::LocalVibration vibration;
    Engine::RecordingAnalyticsSink analytics;
    Engine::ApplicationInfo application = Engine::ApplicationInfo::FromBuild();
    Engine::LocalStore store;
};

}  // namespace OstrikTest
