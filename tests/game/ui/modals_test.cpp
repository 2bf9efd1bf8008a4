/*
 * Builds modals, the error banner and the loading screen from JSON layouts and drives them with
 * broker messages, taps and simulated time. An error travels from the world's message broker to
 * the one service that routes errors, which asks the test factory for a modal built under
 * ModalsRoot; the tests then read back what is open there. Fakes record what leaves the UI, such
 * as links opened, loop entries and clipboard text. Services and screens must have Construct
 * called before a test uses them. Many checks run without a frame in between, so they also pin
 * down what has to happen at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/io/preferences.h"
#include "engine/rx/message_broker.h"
#include "engine/services/clipboard.h"
#include "engine/services/links.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "game/core/shared/broker_messages.h"
#include "game/data/registry/game_data.h"
#include "game/ui/kit/progress_bar.h"
#include "game/ui/modals/error_modals.h"
#include "game/ui/modals/loading_screen.h"
#include "game/ui/modals/modal_factory.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/screens/ui_screen.h"
#include "tests/game/ui/ui_test_support.h"

namespace UiTesting
{
namespace
{

// Preferences in a file of their own, gone with the test.
struct TempPreferences
{
    // The object's own address goes into the file name, so two instances alive at the same time
    // never share a file.
    TempPreferences()
        : file(std::filesystem::temp_directory_path() /
               ("ostrik_ui_prefs_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".json")),
          preferences(file)
    {
    }
    ~TempPreferences()
    {
        // Saving comes before the removal, because a write after it would leave the file behind in
        // the temp directory.
        preferences.Save();
        std::filesystem::remove(file);
    }
    // Must stay declared above preferences, which is initialised from it; members are initialised
    // in declaration order.
    std::filesystem::path file;
    Engine::Preferences preferences;
};

// Builds each modal and hands it the test's services, as the container would.
class TestModalFactory final : public IModalFactory
{
public:
    TestModalFactory(FakeGameLoop& loop, UiSettings& settings, Engine::Preferences& preferences,
                     Engine::LinkOpener& links, FakeGameData& gameData)
        : _loop(loop), _settings(settings), _preferences(preferences), _links(links), _gameData(gameData)
    {
    }
    using IModalFactory::Create;
    // Builds the template under the parent, then picks the Construct call by the component found
    // on the root. A plain BaseModal matches none of the branches and is returned as built.
    BaseModal* Create(const Engine::Template& objectTemplate, Engine::Transform& parent) override
    {
        Engine::GameObject* root = objectTemplate.Build(parent.scene(), &parent);
        // The launch modal is looked for first and the else skips the RetryModal branch, so a
        // launch modal is constructed once, with the settings and preferences its text needs.
        if (auto* launch = root->GetComponent<LaunchErrorModal>())
            launch->Construct(_loop, _settings, _preferences);
        else if (auto* retry = root->GetComponent<RetryModal>())
            retry->Construct(_loop);
        if (auto* update = root->GetComponent<UpdateVersionModal>())
            update->Construct(_links, _settings);
        if (auto* terms = root->GetComponent<TermsModal>())
            terms->Construct(_gameData, _links);
        ++made;
        // The lookup is by base type, so the same line serves each modal class in the templates.
        return root->GetComponent<BaseModal>();
    }
    // Counts the modals built through this factory. Both services share it, so a test can reset it
    // and see whether one message made more than one modal.
    int made = 0;

private:
    FakeGameLoop& _loop;
    UiSettings& _settings;
    Engine::Preferences& _preferences;
    Engine::LinkOpener& _links;
    FakeGameData& _gameData;
};

// Returns one template as JSON, registered under the address and with object names derived from
// the type. "BaseModal", for example, gives BaseModalWindow, BaseModalClose and BaseModalText, the
// names the tests tap and read. The extra text is spliced in after the last property of the modal
// component, so it must be empty or begin with a comma.
std::string ModalTemplate(const std::string& address, const std::string& type, const std::string& extra = "")
{
    return R"({"name": ")" + address + R"(", "root": {"name": ")" + type + R"(", "components": [{"type": ")" +
           type + R"(", "_canvasGroup": "#)" + type + R"(Window", "_closeButton": "#)" + type + R"(Close")" +
           extra + R"(}],
        "children": [{"name": ")" +
           type + R"(Window", "components": [{"type": "CanvasGroup"}], "children": [
                        {"name": ")" +
           type +
           R"(Close", "rect": {"size": [80, 80]}, "components": [{"type": "Image"}, {"type": "Button"}]},
                        {"name": ")" +
           type + R"(Text", "components": [{"type": "Text", "raycastTarget": false}]}]}]}})";
}

// Fixture with two modal services that share one factory and one ModalsRoot. Only the one on
// Global routes errors; the one on Menu has the same modal list but must stay silent, which lets
// the tests notice an error handled twice.
class ModalsTest : public UiTest
{
protected:
    ModalsTest()
    {
        // The templates are registered before the layout is built, because the services' lists
        // refer to them by address with a leading @.
        Register(
            R"({"templates": [)" +
            ModalTemplate("T/Launch", "LaunchErrorModal", R"(, "_description": "#LaunchErrorModalText")") +
            "," + ModalTemplate("T/NoConnection", "NoConnectionModal") + "," +
            ModalTemplate("T/Maintenance", "ServerMaintenanceModal") + "," +
            ModalTemplate("T/Update", "UpdateVersionModal") + "," + ModalTemplate("T/Terms", "TermsModal") +
            "," + ModalTemplate("T/Plain", "BaseModal") + "]}");
        const std::string list =
            R"(["@T/Launch", "@T/NoConnection", "@T/Maintenance", "@T/Update", "@T/Terms", "@T/Plain"])";
        Build(R"({"name": "Global", "components": [{"type": "GlobalUi", "ModalsRoot": "#ModalsRoot"},
                   {"type": "ModalsService", "_routeErrors": true, "_modals": )" +
              list + R"(}],
                 "children": [{"name": "ModalsRoot", "components": [{"type": "ModalsRoot"}]},
                              {"name": "Menu", "components": [{"type": "ModalsService", "_routeErrors": false, "_modals": )" +
              list + R"(}]}]})");
        service = &Get<ModalsService>("Global");
        // Both services get the GlobalUi of the Global object, so whatever either opens lands
        // under the same root.
        service->Construct(factory, Get<GlobalUi>("Global"));
        Get<ModalsService>("Menu").Construct(factory, Get<GlobalUi>("Global"));
    }

    // The modals under the root that are not on their way out, in drawing order.
    std::vector<std::string> Open()
    {
        // A closed modal can still be among the children until a frame has run. Skipping those
        // being destroyed lets a test see the close straight away.
        std::vector<std::string> names;
        for (Engine::GameObject* child : ui.Get("ModalsRoot").children())
            if (!child->IsDestroying())
                names.push_back(child->name());
        return names;
    }
    // Publishes on the world's broker. The tests read Open() right after this call, so they rely
    // on the message being handled before Publish returns.
    void Error(ErrorMessageType type)
    {
        Engine::MessageBroker::Of(world).Publish(ErrorMessage("body", type));
    }

    // The order of these members matters: the factory keeps references to the loop, settings,
    // preferences, links and game data, and links is built from launcher, so each is declared
    // before its user.
    FakeGameLoop loop;
    UiSettings settings;
    TempPreferences prefs;
    std::shared_ptr<Engine::RecordingProcessLauncher> launcher =
        std::make_shared<Engine::RecordingProcessLauncher>();
    Engine::LinkOpener links{launcher};
    FakeGameData gameData;
    TestModalFactory factory{loop, settings, prefs.preferences, links, gameData};
    ModalsService* service = nullptr;
};

// Whichever of Close and Cancel comes first decides the result, and later calls on the same modal
// are ignored. The close button counts as a cancel.
TEST_F(ModalsTest, CloseYieldsTrueAndCancelFalseEachOnce)
{
    enum class End
    {
        CloseTwiceThenCancel,
        CancelThenClose,
        CloseButton,
    };
    struct Case
    {
        End end;
        bool yielded;
        int closes, cancels;
    };
    for (const Case c : {Case{End::CloseTwiceThenCancel, true, 1, 0}, Case{End::CancelThenClose, false, 0, 1},
                         Case{End::CloseButton, false, 0, 1}})
    {
        // Each case gets a new modal, since a modal that has ended cannot yield again.
        BaseModal* modal = service->GetModal<BaseModal>();
        ASSERT_NE(modal, nullptr);
        int closes = 0, cancels = 0;
        // Collects every value, so comparing it with a one-element vector checks both the result
        // and that it came just once.
        std::vector<bool> yielded;
        auto sub = modal->Show([&] { ++closes; }, [&] { ++cancels; })
                       .Subscribe([&](bool v) { yielded.push_back(v); });
        switch (c.end)
        {
            case End::CloseTwiceThenCancel:
                modal->Close();
                modal->Close();
                modal->Cancel();
                break;
            case End::CancelThenClose:
                modal->Cancel();
                modal->Close();
                break;
            case End::CloseButton:
                ui.Tap("BaseModalClose");
                break;
        }
        EXPECT_EQ(yielded, std::vector<bool>{c.yielded});
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(cancels, c.cancels);
        // One frame lets the ended modal go, so the next case starts with an empty root.
        ui.RunFrames(1);
        EXPECT_TRUE(Open().empty());
    }
}

TEST_F(ModalsTest, ModalsPopInOverTheEarlierOnes)
{
    // Opened first, so it stays first among the children and is drawn beneath the second modal.
    auto first = service->ShowTermsModal();
    BaseModal* second = service->GetModal<BaseModal>();
    second->Show();
    EXPECT_EQ(Open(), (std::vector<std::string>{"TermsModal", "BaseModal"}));
    auto& window = Get<Engine::CanvasGroup>("BaseModalWindow");
    // No frame has run since Show, so Show itself must put the window at the small, faint start of
    // the pop; otherwise it would flash at full size first.
    EXPECT_FLOAT_EQ(window.alpha(), 0.2f);
    EXPECT_FLOAT_EQ(ui.Get("BaseModalWindow").transform().localScale().x, 0.2f);
    ui.RunFor(0.2);
    EXPECT_GT(ui.Get("BaseModalWindow").transform().localScale().x, 0.9f);  // out-back overshoots early
    // 0.45 s have now passed in all, enough for scale and alpha to settle at exactly 1 after the
    // overshoot.
    ui.RunFor(0.25);
    EXPECT_FLOAT_EQ(window.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(ui.Get("BaseModalWindow").transform().localScale().x, 1.0f);
}

// Each case starts with the terms modal open, which shows how an error treats earlier modals.
// Default and Ads open nothing and leave it alone, a launch error opens on top of it, and the
// other three replace it.
TEST_F(ModalsTest, ErrorsOpenTheirModal)
{
    struct Case
    {
        ErrorMessageType type;
        std::vector<std::string> open;
    };
    const Case cases[] = {
        {ErrorMessageType::Default, {"TermsModal"}},
        {ErrorMessageType::Ads, {"TermsModal"}},
        {ErrorMessageType::NoConnection, {"NoConnectionModal"}},
        {ErrorMessageType::GameDataError, {"UpdateVersionModal"}},
        {ErrorMessageType::ServerDown, {"ServerMaintenanceModal"}},
        {ErrorMessageType::LaunchError, {"TermsModal", "LaunchErrorModal"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        service->DestroyAllModals();
        ui.RunFrames(1);
        service->ShowTermsModal();
        // Reset after the terms modal was made, so only modals built for the error are counted.
        factory.made = 0;
        Error(c.type);
        EXPECT_EQ(Open(), c.open);
        // One service routes: one error makes at most one modal.
        EXPECT_LE(factory.made, 1);
        // The list is compared again a frame later, to catch a modal that opens or disappears
        // late.
        ui.RunFrames(1);
        EXPECT_EQ(Open(), c.open);
    }
}

// A launch error is dropped while the no-connection modal is open, but it does not hold back
// another launch error: two in a row leave two modals.
TEST_F(ModalsTest, LaunchErrorsGiveWayToTheOtherErrorModals)
{
    Error(ErrorMessageType::NoConnection);
    Error(ErrorMessageType::LaunchError);
    EXPECT_EQ(Open(), std::vector<std::string>{"NoConnectionModal"});

    service->DestroyAllModals();
    ui.RunFrames(1);
    Error(ErrorMessageType::LaunchError);
    Error(ErrorMessageType::LaunchError);
    EXPECT_EQ(Open(), (std::vector<std::string>{"LaunchErrorModal", "LaunchErrorModal"}));
}

TEST_F(ModalsTest, RetryStartsAgainAndCloses)
{
    // Stored before the error is published, because the text is checked right after the modal
    // opens and must already hold the id.
    prefs.preferences.SetString("userid", "u-42");
    Error(ErrorMessageType::LaunchError);
    EXPECT_EQ(ui.TextOf("LaunchErrorModalText"),
              "Try to restart the game, if this does not help, write us an email to technical support\r\n" +
                  settings.supportMail + "\r\nor write on discord.\r\nYour id - u-42");
    bool closed = false;
    auto* modal = ui.Get("LaunchErrorModal").GetComponent<LaunchErrorModal>();
    // Show is called here to attach a close callback, so the test can tell that Retry ends the
    // modal through its normal close.
    modal->Show([&] { closed = true; });
    modal->Retry();
    // Retry enters the loop's init state exactly once.
    EXPECT_EQ(loop.initEntries, 1);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Open().empty());
}

// The launcher records launches, so a link shows up as the last argument of the recorded command.
// The list is never cleared: index 0 is the store link, 1 the terms and 2 the privacy policy.
TEST_F(ModalsTest, StoreAndTermsLinks)
{
    Error(ErrorMessageType::GameDataError);
    ui.Get("UpdateVersionModal").GetComponent<UpdateVersionModal>()->GoToStore();
    ASSERT_EQ(launcher->launches.size(), 1u);
    EXPECT_EQ(launcher->launches[0].back(),
              "https://play.google.com/store/apps/details?id=" + settings.applicationId);

    auto stream = std::make_shared<std::istringstream>(
        R"({"Collections": {"ProjectData": [{"Id": "project", "TermsOfUseLink": "https://example.com/terms", "PrivacyPolicyLink": "https://example.com/privacy"}]}})");
    // The game data is set before the modal is shown, as both links come from its ProjectData
    // entry.
    gameData.gd.SetValue(std::make_shared<Data::GameData>(stream, Data::GameData::Format::Json));
    service->ShowTermsModal();
    auto* terms = ui.Get("TermsModal").GetComponent<TermsModal>();
    terms->OpenTerms();
    terms->OpenPrivacy();
    ASSERT_EQ(launcher->launches.size(), 3u);
    EXPECT_EQ(launcher->launches[1].back(), "https://example.com/terms");
    EXPECT_EQ(launcher->launches[2].back(), "https://example.com/privacy");
}

// --- Error banner ---

TEST_F(UiTest, ErrorBannerSlidesInForLightErrorsOnly)
{
    // The resting place is y = 100 from the top anchor; a negative y means the banner has slid
    // down into view.
    Build(
        R"({"name": "Banner", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "size": [900, 110], "position": [0, 100]},
              "components": [{"type": "ErrorNotification"}]})");
    auto& broker = Engine::MessageBroker::Of(world);
    // This error type has a modal of its own, so the banner must not move: it is still at 100
    // after 0.3 s.
    broker.Publish(ErrorMessage("x", ErrorMessageType::NoConnection));
    ui.RunFor(0.3);
    EXPECT_FLOAT_EQ(ui.AnchoredPosition("Banner").y, 100.0f);

    broker.Publish(ErrorMessage("x", ErrorMessageType::Default));
    ui.RunFor(0.55);
    EXPECT_FLOAT_EQ(ui.AnchoredPosition("Banner").y, -107.0f);
    // Now 1.55 s into the first showing, short of the 2.9 s that the full run below takes, so the
    // next message interrupts it.
    ui.RunFor(1.0);
    broker.Publish(ErrorMessage("x", ErrorMessageType::Ads));  // restarts from the top
    EXPECT_FLOAT_EQ(ui.AnchoredPosition("Banner").y, 100.0f);
    // 2.9 s after the restart the banner is back at its resting place.
    ui.RunFor(0.55 + 2.0 + 0.35);
    EXPECT_FLOAT_EQ(ui.AnchoredPosition("Banner").y, 100.0f);
}

// --- Loading screen ---

class LoadingScreenTest : public UiTest
{
protected:
    // The screen is built inactive and switched on only after Construct, so it has its user,
    // preferences, settings and clipboard by the time it starts and its clock begins at zero.
    LoadingScreenTest()
    {
        Build(R"({"name": "Loading", "active": false,
                  "components": [{"type": "LoadingScreen", "_textField": "#Step", "_progressBar": "#Bar", "_percentsText": "#Percents",
                                  "_gameInfoText": "#Info", "_copyIdArea": "#Info"}],
                  "children": [{"name": "Step", "components": [{"type": "Text"}]},
                               {"name": "Bar", "components": [{"type": "ProgressBar", "DefaultFormat": "{0}"}]},
                               {"name": "Percents", "components": [{"type": "Text"}]},
                               {"name": "Info", "rect": {"size": [800, 40]}, "components": [{"type": "Text"}, {"type": "Button"}]}]})");
        Get<LoadingScreen>("Loading").Construct(user, prefs.preferences, settings, clipboard);
        ui.Get("Loading").SetActive(true);
        // Small frames let the percentage test hit its times: 1.995 s is 399 frames of 0.005 s.
        ui.SetFrameTime(0.005);
    }
    void Step(const char* text) { Engine::MessageBroker::Of(world).Publish(LoadingStepMessage(text)); }

    FakeUser user;
    TempPreferences prefs;
    UiSettings settings;
    Engine::LocalClipboard clipboard;
};

TEST_F(LoadingScreenTest, PercentageRisesTo99AndStops)
{
    struct Case
    {
        double until;
        const char* percents;
    };
    // Scaled time since the screen started: 1 s is 50 %, 1.995 s rounds to 100 and stays at 99.
    const Case cases[] = {{1.0, "50%"}, {1.995, "99%"}, {5.0, "99%"}};
    double at = 0.0;
    for (const Case& c : cases)
    {
        // The case times count from the start of the screen, so only the difference is run: 1.0,
        // then 0.995, then 3.005 s.
        ui.RunFor(c.until - at);
        at = c.until;
        EXPECT_EQ(ui.TextOf("Percents"), c.percents);
    }
    EXPECT_EQ(Get<ProgressBar>("Bar").Value(), 99);
}

TEST_F(LoadingScreenTest, AnErrorFreezesTheScreenOnItsLastStep)
{
    Step("Auth");
    ui.RunFor(0.5);
    Engine::MessageBroker::Of(world).Publish(ErrorMessage("Launch error", ErrorMessageType::LaunchError));
    // Read right after the error, about 0.5 s in. At 50 % a second another second would add 50
    // points, so a screen still running could not pass the comparison below.
    const std::string frozen = ui.TextOf("Percents");
    ui.RunFor(1.0);
    EXPECT_EQ(ui.TextOf("Percents"), frozen);
    EXPECT_EQ(ui.TextOf("Step"), "Auth");
    EXPECT_TRUE(Get<LoadingScreen>("Loading").Stopped());
}

TEST_F(LoadingScreenTest, InfoLineNamesVersionServerAndUser)
{
    // With no server type stored and no user set, the line falls back to Production and leaves the
    // user empty.
    EXPECT_EQ(ui.TextOf("Info"), "Version: " + settings.version + " | Server: Production | User: ");
    struct Case
    {
        int stored;
        const char* server;
    };
    // Known server numbers become names, while an unknown one such as 7 is printed as the number
    // itself.
    for (const Case c : {Case{2, "Development"}, Case{3, "Local"}, Case{7, "7"}})
        EXPECT_EQ(LoadingScreen::GameInfo("1.2", c.stored, "u"),
                  std::string("Version: 1.2 | Server: ") + c.server + " | User: u");
    // The preference is stored first, because the user signal on the next line is what makes the
    // line show both new values.
    prefs.preferences.SetInt("server_type", 2);
    user.userSet.SetValue(true);
    EXPECT_EQ(ui.TextOf("Info"), "Version: " + settings.version + " | Server: Development | User: user-1");
    // Info is both the text and the copy area, so a tap on it puts the line in the clipboard
    // exactly as shown.
    ui.Tap("Info");
    EXPECT_EQ(clipboard.Text(), ui.TextOf("Info"));
}

}  // namespace
}  // namespace UiTesting
