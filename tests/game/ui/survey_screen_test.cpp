/*
 * Checks the survey screen from the player's taps to the form post that reaches a local HTTP
 * server. The fixture starts that server, puts its address and a short time limit into the UI
 * settings, and only then composes the menu and opens the survey. The server's handler records
 * each request on its own thread, so bodies and types are shared under form.mutex. Flags read
 * during setup or by the handler switch to the cases without an address and without an answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/http/http_client.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_driver.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/survey/survey_screen.h"
#include "tests/game/ui/interface_composition_fixture.h"
#include "tests/support/loopback_server.h"

namespace
{

using namespace Ostrik;
using UI::SurveyScreen;

// The first three arguments are sent as numbers, the fourth is an index sent as its answer's text,
// and the fifth is free text. Spaces become %20, and "&" and "=" in the free text become %26 and
// %3D, so they cannot start a new field.
TEST(SurveyForm, EachFieldIsFormEncodedInTheFormsOrder)
{
    EXPECT_EQ(
        Engine::FormEncode(SurveyScreen::Form(3, 5, 1, 2, "More maps & heroes = 100%!")),
        "entry.974041569=3&entry.1449452224=5&entry.379545020=1"
        "&entry.91417996=The%20game%20seemed%20boring%20at%20first%2C%20but%20it%27s%20become%20interesting"
        "&entry.466914613=More%20maps%20%26%20heroes%20%3D%20100%25%21");
    // An empty free text is sent as an empty field; a long one is cut.
    EXPECT_EQ(Engine::FormEncode(SurveyScreen::Form(1, 1, 1, 0, ""))
                  .substr(Engine::FormEncode(SurveyScreen::Form(1, 1, 1, 0, "")).rfind('&')),
              "&entry.466914613=");
    // 5000 characters exceed the limit, so the last field must come back with exactly
    // MaxFreeTextCharacters.
    const auto fields = SurveyScreen::Form(1, 1, 1, 3, std::string(5000, 'x'));
    EXPECT_EQ(fields.back().second.size(), SurveyScreen::MaxFreeTextCharacters);
    EXPECT_EQ(fields[3].second, "The game seemed interesting at first but it's become boring");
}

// The shipped survey screen in the composed menu, posting to a form service on 127.0.0.1.
class SurveyScreenTest : public OstrikTest::MenuPointersTest
{
protected:
    // The order matters: the handler is registered before the server starts, the address is asked
    // for once it runs, and the settings are filled in before the base SetUp composes the menu.
    void SetUp() override
    {
        form.server.Post("/form",
                         [this](const httplib::Request& request, httplib::Response& response)
                         {
                             {
                                 // The lock ends with this block, before a possible hold. Kept
                                 // during the hold, it would block Posts() in the test.
                                 std::lock_guard lock(form.mutex);
                                 bodies.push_back(request.body);
                                 types.push_back(request.get_header_value("Content-Type"));
                             }
                             // The request is already recorded here, so a held post still counts
                             // in Posts().
                             if (hold)
                                 form.HoldUntilShutdown();
                             response.set_content("<html>thanks</html>", "text/html");
                         });
        form.Start();
        uiSettings.surveyFormUrl = configured ? form.Url("/form") : std::string();
        uiSettings.surveyTimeLimit = 2.0;
        InterfaceCompositionTest::SetUp();
        ReachTheMenu();
        pointers.emplace(world, runner);
        // Displayed() and the screen change both need a current screen, so the home screen must be
        // up first.
        pointers->WaitUntil([&] { return screens().DisplayedScreen().Value() != nullptr; }, 5,
                            "the home screen");
        screens().ShowSurvey();
        pointers->RunFrames(2);
    }
    void TearDown() override
    {
        pointers.reset();
        InterfaceCompositionTest::TearDown();
    }

    UI::MainMenuScreensService& screens() { return menuScene()->Resolve<UI::MainMenuScreensService>(); }
    UIMenuScreen Displayed() { return screens().DisplayedScreen().Value()->Type(); }
    SurveyScreen& survey() { return pointers->Get<SurveyScreen>("SurveyScreen"); }
    Engine::Color TitleColor(int question)
    {
        return pointers->Get<Engine::Text>("Question" + std::to_string(question) + "Title").color();
    }
    // The comparison is exact, so this colour has to match the one the screen uses for a missing
    // answer.
    bool IsError(int question) { return TitleColor(question) == Engine::Color(0.95f, 0.25f, 0.2f, 1.0f); }
    std::size_t Posts()
    {
        std::lock_guard lock(form.mutex);
        return bodies.size();
    }
    // Matches SurveyScreen::Form(3, 5, 1, 2, ...): three, five and one stars, then the answer with
    // index 2.
    void AnswerAll()
    {
        pointers->Tap("Q1Star3");
        pointers->Tap("Q2Star5");
        pointers->Tap("Q3Star1");
        pointers->Tap("Answer2");
    }

    OstrikTest::LoopbackServer form;
    std::vector<std::string> bodies;
    std::vector<std::string> types;
    // Atomic because the test sets it while the server's thread reads it.
    std::atomic<bool> hold{false};
    bool configured = true;
};

TEST_F(SurveyScreenTest, StarsFillUpToTheOneTappedAndMissingAnswersTurnTheirTitlesRed)
{
    pointers->Tap("Q1Star3");
    EXPECT_EQ(pointers->Get<UI::SurveyStars>("Question1Stars").Value().Value(), 3);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(pointers->Get<Engine::Image>("Q1Star" + std::to_string(i)).sprite()->address ==
                      "Sprites/UI/Star_Filled",
                  i <= 3)
            << i;

    // Question 5, the free text, appears in no error list: it may stay empty, as the first row
    // shows, where only question 4 is missing.
    struct Row
    {
        std::vector<std::string> taps;
        std::vector<int> errors;
    };
    const Row rows[] = {
        {{"Q1Star1", "Q2Star1", "Q3Star1"}, {4}},
        {{"Q1Star1", "Q3Star1"}, {2, 4}},
        {{"Answer0"}, {1, 2, 3}},
    };
    for (const Row& row : rows)
    {
        // Left and opened again, which clears it.
        screens().ShowMainMenuScreen();
        pointers->Wait(0.5);
        screens().ShowSurvey();
        pointers->Wait(0.5);
        for (const auto& tap : row.taps)
            pointers->Tap(tap);
        pointers->Tap("SendButton");
        for (int q = 1; q <= 4; ++q)
            EXPECT_EQ(IsError(q), std::find(row.errors.begin(), row.errors.end(), q) != row.errors.end())
                << "question " << q << " after " << row.taps.size() << " taps";
    }
    EXPECT_EQ(Displayed(), UIMenuScreen::Survey);
    // An answer puts its title back.
    pointers->Tap("Q2Star2");
    EXPECT_FALSE(IsError(2));
    // Gives a post sent by mistake time to arrive before the count is taken.
    pointers->Wait(1.0);
    EXPECT_EQ(Posts(), 0u);
}

TEST_F(SurveyScreenTest, ACompleteSurveyIsPostedAsAFormAndTheHomeScreenFollows)
{
    AnswerAll();
    pointers->Type("Question5Input", "Hi & bye");
    pointers->Tap("SendButton");
    // Disabled right after the tap, while the post is under way, so a second tap cannot send the
    // survey again.
    EXPECT_TRUE(survey().SendButton()->Disabled());
    pointers->WaitUntil([&] { return Displayed() == UIMenuScreen::MainMenu; }, 10, "the home screen");
    ASSERT_EQ(Posts(), 1u);
    EXPECT_EQ(bodies[0], Engine::FormEncode(SurveyScreen::Form(3, 5, 1, 2, "Hi & bye")));
    EXPECT_EQ(types[0], "application/x-www-form-urlencoded");
    EXPECT_FALSE(survey().SendButton()->Disabled());

    // Coming back starts afresh.
    pointers->Wait(0.5);
    screens().ShowSurvey();
    pointers->Wait(0.5);
    EXPECT_EQ(pointers->Get<UI::SurveyStars>("Question1Stars").Value().Value(), 0);
    // No choice is -1, because 0 is already the index of the first answer; for the stars 0 itself
    // means none.
    EXPECT_EQ(pointers->Get<UI::SurveySelector>("Question4Answers").Value().Value(), -1);
    EXPECT_EQ(pointers->Get<Engine::InputField>("Question5Input").text(), "");
}

TEST_F(SurveyScreenTest, AFormServiceThatDoesNotAnswerKeepsThePlayerOnlyUntilTheTimeLimit)
{
    hold = true;
    AnswerAll();
    pointers->Tap("SendButton");
    const double waited =
        pointers->WaitUntil([&] { return Displayed() == UIMenuScreen::MainMenu; }, 10, "the home screen");
    // The range lies around the limit of 2.0 seconds set in SetUp: leaving earlier would mean not
    // waiting for the answer, later that the limit does not work.
    EXPECT_GE(waited, 1.9);
    EXPECT_LE(waited, 2.2);
    EXPECT_EQ(Posts(), 1u);
    // The unanswered request must be over as well, not left running behind the home screen.
    EXPECT_EQ(http.Pending(), 0u);
    EXPECT_FALSE(survey().SendButton()->Disabled());
}

class UnconfiguredSurveyTest : public SurveyScreenTest
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp, which reads it to choose between the server's address and an
        // empty string.
        configured = false;
        SurveyScreenTest::SetUp();
    }
};

TEST_F(UnconfiguredSurveyTest, WithoutAFormAddressNothingIsSentAndTheHomeScreenFollows)
{
    AnswerAll();
    pointers->Tap("SendButton");
    pointers->WaitUntil([&] { return Displayed() == UIMenuScreen::MainMenu; }, 5, "the home screen");
    // The home screen comes up in either case, so a late post gets half a second to appear.
    pointers->Wait(0.5);
    EXPECT_EQ(Posts(), 0u);
}

}  // namespace
