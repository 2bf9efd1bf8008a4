#pragma once

#include "game/core/loop/headless_devices.h"
#include "tests/game/core/stand_in_fixture.h"

namespace OstrikTest
{

// The whole project composed against the real stand-in, with the headless device services the
// executable runs with.
class CompositionFixture : public StandInTest
{
protected:
    // The devices as the executable hands them to the project's installer, with the stand-in's games
    // service and the test's ads.
    Ostrik::Devices DevicesFor(Engine::World& world, Engine::IAdsMediation& ads)
    {
        Ostrik::Devices devices = local.Bind(world, broker, *preferences, http, environment);
        devices.games = &games;
        devices.ads = &ads;
        return devices;
    }

    Ostrik::HeadlessDevices local;
    Engine::LocalStore& store = local.store;
};

}  // namespace OstrikTest
