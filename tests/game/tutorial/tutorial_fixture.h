#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "game/core/api/config.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/tutorial/tutorial_installer.h"
#include "game/tutorial/tutorial_service.h"
#include "game/ui/screens/ui_screen.h"
#include "tests/game/ui/interface_composition_fixture.h"

namespace OstrikTest
{

// The game composed with its tutorial, from start-up against the stand-in; a test chooses the user
// it starts with.
class TutorialTest : public InterfaceCompositionTest
{
protected:
    InterfaceBindings ProjectBindings() override
    {
        return Ostrik::Tutorial::WithTutorial(UI::ProjectInterface(references));
    }
    void BeforeStart() override
    {
        // One broker, as in the game: the modals hear what the services publish.
        Engine::MessageBroker& shared = Engine::MessageBroker::Of(world);
        devices.broker = &shared;
        environment->broker = &shared;
        shared.Receive<Ostrik::ErrorMessage>().Subscribe([this](const Ostrik::ErrorMessage& m)
                                                         { errors.push_back(m.Message()); });
        if (skipTutorial)
            preferences->SetInt(Config::SKIP_TUTORIAL, 1);
        if (lastStepLeft)
            SeedUser(*lastStepLeft);
    }

    // A user of the stand-in whose last step left is `step`, signed in on this device.
    void SeedUser(const std::string& step)
    {
        const auto account = backend->Serve("POST", "v1/users/my", "", "{}");
        ASSERT_EQ(account.status, 200) << account.body;
        seededUser = nlohmann::json::parse(account.body).at("id").get<std::string>();
        const auto left = backend->Serve("POST", "v1/tutorial/end-tutorial-step", seededUser,
                                         nlohmann::json{{"step", step}}.dump());
        ASSERT_EQ(left.status, 200) << left.body;
        preferences->SetString(Config::USER_ID_KEY, seededUser);
    }

    Tutorial::TutorialService& tutorial() { return project().Resolve<Tutorial::TutorialService>(); }
    Tutorial::TutorialStateMachine& machine()
    {
        auto* m = tutorial().StateMachine();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    Tutorial::TutorialStep step() { return machine().CurrentState(); }

    // Until the step is current, a frame at a time.
    void RunUntilStep(Tutorial::TutorialStep wanted)
    {
        RunUntil([&] { return tutorial().StateMachine() != nullptr && step() == wanted; });
    }
    bool MenuLoaded()
    {
        auto* current = project().Resolve<IGameLoop>().CurrentState().Value();
        return current != nullptr && typeid(*current) == typeid(MainMenuState) && menuScene() != nullptr;
    }

    // The stand-in's record of the user the game signed in.
    nlohmann::ordered_json StandInRecord()
    {
        return backend->User(project().Resolve<UserService>().User()->Id());
    }

    int Requested(const std::string& path)
    {
        int count = 0;
        for (const auto& request : backend->Requests())
            count += request.path == path ? 1 : 0;
        return count;
    }
    // The analytics events "tutorial", as (step_name, time).
    std::vector<std::pair<std::string, std::int64_t>> StepEvents()
    {
        std::vector<std::pair<std::string, std::int64_t>> events;
        for (const auto& event : local.analytics.Events())
        {
            if (event.name != "tutorial")
                continue;
            std::pair<std::string, std::int64_t> row;
            for (const auto& p : event.parameters)
            {
                if (p.name == "step_name")
                    row.first = std::get<std::string>(p.value);
                if (p.name == "time")
                    row.second = std::get<std::int64_t>(p.value);
            }
            events.push_back(row);
        }
        return events;
    }
    // The modal of that type on top of the project's modals root, or null.
    template <class T>
    T* OpenModal()
    {
        auto* root = project().Resolve<GlobalUi>().ModalsRoot();
        if (root == nullptr)
            return nullptr;
        for (Engine::GameObject* child : root->gameObject().children())
            if (!child->IsDestroying())
                if (auto* modal = child->GetComponent<T>())
                    return modal;
        return nullptr;
    }

    bool skipTutorial = false;
    std::optional<std::string> lastStepLeft;
    std::string seededUser;
};

}  // namespace OstrikTest
