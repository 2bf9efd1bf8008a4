#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace EngineTest
{

// A world on a virtual clock with one empty scene, stepped at 1/4 s frames unless a test says
// otherwise (exact in binary, so time sums stay exact).
class WorldFixture : public ::testing::Test
{
protected:
    std::vector<std::string> log;  // declared first: outlives the world, whose teardown still calls OnDisable
    Engine::World world;
    Engine::HeadlessRunner runner{world, 0.25};
    Engine::Scene& scene = world.sceneManager().CreateScene("Test");
};

// Records each callback as "name:Event" into a shared log.
class Recorder : public Engine::Component
{
public:
    explicit Recorder(std::vector<std::string>& log, std::string label = "R")
        : _log(log), _label(std::move(label))
    {
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

protected:
    void Note(const char* event) { _log.push_back(_label + ":" + event); }

private:
    std::vector<std::string>& _log;
    std::string _label;
};

}  // namespace EngineTest
