#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/review.h"
#include "engine/services/web_view.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_driver.h"
#include "game/core/api/config.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/settings_service.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/kit/switcher.h"
#include "game/ui/modals/menu_modals.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/modals/nickname_modal.h"
#include "game/ui/modals/settings_modal.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/web_view_controller.h"
#include "game/ui/ui_layout.h"
#include "tests/game/ui/interface_composition_fixture.h"

namespace
{

using namespace Ostrik;

TEST(NicknameFilter, KeepsTheLongestTypeableBeginningAndSubmitsThreeToTwelve)
{
    struct Row
    {
        std::string typed, kept;
        bool submittable;
    };
    // The text is cut at the first character that cannot be typed, not merely cleaned of it: "a!b"
    // keeps "a". Thirteen letters are cut to twelve and can still be submitted, while the two-byte
    // letter after "ab" ends the text there and leaves it too short.
    const Row rows[] = {
        {"", "", false},
        {"ab", "ab", false},
        {"abc", "abc", true},
        {"a!b", "a", false},
        {"Player 1#", "Player 1#", true},
        {"abcdefghijkl", "abcdefghijkl", true},
        {"abcdefghijklm", "abcdefghijkl", true},
        {"abc$defgh", "abc", true},
        {"ab\xc3\xa9z", "ab", false},
        {"abc\tdef", "abc", true},
        {"!abc", "", false},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(NicknameModal::Typeable(row.typed), row.kept) << row.typed;
        // Asked about the kept text, not the typed one, so "abc$defgh" can be submitted as "abc".
        EXPECT_EQ(NicknameModal::CanSubmit(row.kept), row.submittable) << row.kept;
    }
}

// Only the subject is encoded. The `&` and `=` inside the id become %26 and %3D, so they stay part
// of the subject and cannot start another field of the link.
TEST(ProfileMail, TheSubjectCarriesTheUserIdPercentEncoded)
{
    EXPECT_EQ(UI::ProfilePage::MailLink("support@example.com", "u 1&x=2"),
              "mailto:support@example.com?subject=Player%20ID%3A%20u%201%26x%3D2");
}

// The shipped menu with its settings and modals, played through the pointer driver against the stand-in.
class MenuPagesTest : public OstrikTest::MenuPointersTest
{
protected:
    UI::ModalsService& menuModals() { return menuScene()->Resolve<UI::ModalsService>(); }
    SettingsService& settings() { return project().Resolve<SettingsService>(); }

    // The type of the modal on top, "none" without one.
    std::string TopModal()
    {
        // Later siblings lie on top, so the children are walked from last to first. Modals that
        // are inactive or already being destroyed are passed over, and the name comes from the
        // object's actual type, not from BaseModal.
        const Engine::Transform* root = project().Resolve<GlobalUi>().ModalsRoot();
        const auto& modals = root->gameObject().children();
        for (auto it = modals.rbegin(); it != modals.rend(); ++it)
            if ((*it)->activeInHierarchy() && !(*it)->IsDestroying())
                if (const auto* modal = (*it)->GetComponent<BaseModal>())
                    return UI::LayoutTypes::NameOf(typeid(*modal));
        return "none";
    }
    // Until the modal is on top and has popped in, as a finger would wait before tapping it.
    void WaitModal(const std::string& type)
    {
        // Being on top is not enough for a tap, as the modal is still popping in, hence the
        // further half second.
        pointers->WaitUntil([&] { return TopModal() == type; }, 5, type + " on top");
        pointers->Wait(0.5);
    }
    // Expects the menu with no modal over it, and leaves the nickname modal on top of the
    // settings.
    void OpenNicknameFromSettings()
    {
        pointers->Tap("Frame/HomeButton");
        WaitModal("SettingsModal");
        pointers->Tap("ProfilePage/RenameButton");
        WaitModal("NicknameModal");
    }
    // Looks the field up at each call, so a test never keeps a reference to a modal that has since
    // closed.
    Engine::InputField& nicknameInput() { return pointers->Get<Engine::InputField>("NicknameInput"); }
    OstrikButton& okButton() { return pointers->Get<OstrikButton>("OkButton"); }
};

TEST_F(MenuPagesTest, ARenameByTypingDropsWhatCannotBeTypedAndRenamesAtTheStandIn)
{
    const std::string before = user().Name().Value();
    pointers->Tap("Frame/HomeButton");
    WaitModal("SettingsModal");
    EXPECT_EQ(pointers->Get<Engine::Text>("PlayerId").text(), "Player ID: " + user().Id());
    EXPECT_EQ(pointers->Get<Engine::Text>("ProfilePage/Nickname").text(), before);

    pointers->Tap("ProfilePage/RenameButton");
    WaitModal("NicknameModal");
    // Opened from the profile: closable, without Later, holding the current name.
    EXPECT_NE(pointers->Find("NicknameClose"), nullptr);
    EXPECT_EQ(pointers->Find("LaterButton"), nullptr);
    EXPECT_EQ(nicknameInput().text(), before);

    // Typing goes in character by character, so the "!" is dropped and "b" still follows, giving
    // "ab". A paste of the same text would be cut at the "!" and keep only "a".
    pointers->Type("NicknameInput", "a!b");
    EXPECT_EQ(nicknameInput().text(), before + "ab");
    EXPECT_FALSE(okButton().Disabled());
    pointers->Tap("OkButton");
    // Disabled from the tap until the answer, so a second tap cannot send the same rename again.
    EXPECT_TRUE(okButton().Disabled());
    WaitModal("SettingsModal");

    // Backend record, local user and the page underneath must agree, since each could be left with
    // the old name on its own.
    EXPECT_EQ(backend->User(user().Id())["name"], before + "ab");
    EXPECT_EQ(user().Name().Value(), before + "ab");
    EXPECT_EQ(pointers->Get<Engine::Text>("ProfilePage/Nickname").text(), before + "ab");
}

TEST_F(MenuPagesTest, ARefusedOrFailedRenameKeepsTheModalOpenTheButtonsEnabledAndTheOldName)
{
    const std::string before = user().Name().Value();
    // Two different ways to fail: an answer that arrives with status 200 but says false, and a
    // backend that cannot be reached.
    const std::vector<std::function<void()>> answers = {
        [&] { backend->SetReply("POST", "v1/users/name", 200, "false"); },
        [&] { backend->SetFailure("POST", "v1/users/name", DevBackend::Failure::Unavailable); },
    };
    OpenNicknameFromSettings();
    for (std::size_t i = 0; i < answers.size(); ++i)
    {
        answers[i]();
        const int sent = CallsTo("v1/users/name");
        // Adds one "x" per pass to what the field already holds. After both passes it reads the
        // old name plus "xx", which is what the final rename sends.
        pointers->Type("NicknameInput", "x");
        pointers->Tap("OkButton");
        // The count rises when the request goes out, while OK is enabled again only after the
        // answer, so both are needed to know that the attempt is over.
        pointers->WaitUntil([&] { return CallsTo("v1/users/name") == sent + 1 && !okButton().Disabled(); },
                            10, "the rename answered and OK enabled again");
        // Leaves time for a modal that would close late, which an immediate check would miss.
        pointers->Wait(1.0);
        EXPECT_EQ(TopModal(), "NicknameModal") << i;
        EXPECT_FALSE(okButton().Disabled()) << i;
        EXPECT_EQ(user().Name().Value(), before) << i;
        EXPECT_EQ(backend->User(user().Id())["name"], before) << i;
    }
    // It can be tried again once the backend takes it.
    backend->ClearScript();
    pointers->Tap("OkButton");
    WaitModal("SettingsModal");
    EXPECT_EQ(user().Name().Value(), before + "xx");
    EXPECT_EQ(backend->User(user().Id())["name"], before + "xx");
}

TEST_F(MenuPagesTest, APasteIsCutToItsLongestTypeableBeginningInOnePass)
{
    struct Row
    {
        std::string pasted, kept;
    };
    // Each paste lands after "Ace". Nine more characters fit the limit of twelve, so
    // "abcdefghijklmnop" is kept up to "i". In "ab$cdefgh" everything from "$" on is lost, and
    // "!x" adds nothing.
    const Row rows[] = {
        {"ab$cdefgh", "Aceab"}, {"abcdefghijklmnop", "Aceabcdefghi"}, {"!x", "Ace"}, {"b c#9", "Aceb c#9"}};
    OpenNicknameFromSettings();
    Engine::InputField& field = nicknameInput();
    int changes = 0;
    field.onValueChanged.Add([&](const std::string&) { ++changes; });
    for (const Row& row : rows)
    {
        field.SetText("Ace");
        // Reset after SetText, so that only the changes caused by the paste are counted.
        changes = 0;
        field.Paste(row.pasted);
        EXPECT_EQ(field.text(), row.kept) << row.pasted;
        // The paste itself, and one cut when it did not fit.
        EXPECT_EQ(changes, row.kept == "Ace" + row.pasted ? 1 : 2) << row.pasted;
        EXPECT_EQ(okButton().Disabled(), !NicknameModal::CanSubmit(row.kept)) << row.pasted;
    }
}

TEST_F(MenuPagesTest, TheNotClosableNicknameOffersLaterWhichAppliesItsDefaultLocally)
{
    // The first argument makes the modal not closable. It then has no close button and offers
    // Later, the reverse of the modal opened from the profile.
    menuModals().ShowNicknameInput(false, "Guest 7").Subscribe();
    WaitModal("NicknameModal");
    EXPECT_EQ(pointers->Find("NicknameClose"), nullptr);
    pointers->Tap("LaterButton");
    WaitModal("none");
    EXPECT_EQ(user().Name().Value(), "Guest 7");
    // Later sets the name on this side only and sends no rename.
    EXPECT_EQ(CallsTo("v1/users/name"), 0);
}

TEST_F(MenuPagesTest, GameplaySwitchesChangeAndStoreTheirSettingsAndFollowOutsideChanges)
{
    pointers->Tap("Frame/HomeButton");
    WaitModal("SettingsModal");
    EXPECT_EQ(pointers->Find("GameplayPage"), nullptr);
    pointers->Tap("GameplayTabBackground");
    ASSERT_NE(pointers->Find("GameplayPage"), nullptr);
    EXPECT_EQ(pointers->Find("ProfilePage"), nullptr);

    struct Row
    {
        const char* switcher;
        std::function<bool()> setting;
        std::string_view key;
    };
    // The settings are read through functions, so each row sees the current value before and after
    // its tap. For frame rate and graphics, "on" means High.
    const Row rows[] = {
        {"SoundSwitcher", [&] { return settings().SoundEnabled().Value(); }, Config::SETTING_SOUND},
        {"MusicSwitcher", [&] { return settings().MusicEnabled().Value(); }, Config::SETTING_MUSIC},
        {"VibrationSwitcher", [&] { return settings().VibrationEnabled().Value(); },
         Config::SETTING_VIBRATION},
        {"FrameRateSwitcher", [&] { return settings().FrameRateConfig().Value() == FrameRateType::High; },
         Config::SETTING_FRAME_RATE},
        {"GraphicsSwitcher", [&] { return settings().GraphicConfig().Value() == GraphicType::High; },
         Config::SETTING_GRAPHICS},
    };
    for (const Row& row : rows)
    {
        auto& switcher = pointers->Get<Switcher>(row.switcher);
        const bool before = row.setting();
        EXPECT_EQ(switcher.IsEnable(), before) << row.switcher;
        pointers->Tap(row.switcher);
        EXPECT_EQ(row.setting(), !before) << row.switcher;
        EXPECT_EQ(switcher.IsEnable(), !before) << row.switcher;
        // The default of -1 can be neither stored value, so a setting that was never written fails
        // the check.
        EXPECT_EQ(preferences->GetInt(row.key, -1), before ? 0 : 1) << row.switcher;
    }
    // The loop has flipped each switcher once, so the display must now show the low frame rate and
    // quality level 0, not just the stored settings.
    EXPECT_EQ(local.display.TargetFrameRate(), SettingsService::FRAME_RATE_LOW);
    EXPECT_EQ(local.display.QualityLevel(), 0);

    // A change made elsewhere moves the switcher without raising its event, even with the page hidden.
    auto& sound = pointers->Get<Switcher>("SoundSwitcher");
    int events = 0;
    // Counts the switcher's own event, which must stay silent for changes from outside; otherwise
    // each would be sent back to the settings.
    sound.OnValueChanged.Add([&](bool) { ++events; });
    settings().ChangeSoundEnable(true);
    EXPECT_TRUE(sound.IsEnable());
    pointers->Tap("ProfileTabBackground");
    settings().ChangeSoundEnable(false);
    EXPECT_FALSE(sound.IsEnable());
    EXPECT_EQ(events, 0);
    // Hidden, the page no longer drives the setting.
    sound.Switch();
    // The switcher was off, so Switch turned it on, yet the setting keeps the false it was given
    // above.
    EXPECT_FALSE(settings().SoundEnabled().Value());
}

TEST_F(MenuPagesTest, TheSurveyInvitationShowsTheSurveyAndLeavesNoModal)
{
    pointers->Tap("MainMenuScreen/SurveyButton");
    WaitModal("SurveyModal");
    pointers->Tap("SurveyGoButton");
    // Gives the closing modal and the screen change time to take effect before they are read.
    pointers->RunFrames(2);
    EXPECT_EQ(screens().DisplayedScreen().Value()->Type(), UIMenuScreen::Survey);
    EXPECT_EQ(TopModal(), "none");

    // The profile page opens the same invitation.
    screens().ShowMainMenuScreen();
    pointers->Tap("Frame/HomeButton");
    WaitModal("SettingsModal");
    pointers->Tap("ProfileSurveyButton");
    WaitModal("SurveyModal");
}

TEST_F(MenuPagesTest, RateMarksTheUserRatedOnlyAfterTheReviewFlowRan)
{
    // A cast to a reference, so a different review manager would throw here instead of leaving a
    // null pointer.
    auto& review = dynamic_cast<Engine::LocalReviewManager&>(project().Resolve<Engine::IReviewManager>());
    struct Row
    {
        Engine::ReviewErrorCode requestError, launchError;
        bool staysOpen, rated;
    };
    // A failed launch leaves the modal open, a failed request closes it, and neither marks the
    // user. The successful row has to come last, because the rated mark and the count of sent
    // ratings last beyond it.
    const Row rows[] = {
        {Engine::ReviewErrorCode::NoError, Engine::ReviewErrorCode::ErrorLaunchingFlow, true, false},
        {Engine::ReviewErrorCode::ErrorRequestingFlow, Engine::ReviewErrorCode::NoError, false, false},
        {Engine::ReviewErrorCode::NoError, Engine::ReviewErrorCode::NoError, false, true},
    };
    for (const Row& row : rows)
    {
        review.requestError = row.requestError;
        review.launchError = row.launchError;
        const std::size_t launches = review.Launches().size();
        project().Resolve<UI::ModalsService>().ShowRateModal().Subscribe();
        WaitModal("RateUsModal");
        pointers->Tap("RateButton");
        // For rows that must not be rated there is no mark to wait for, so the condition holds at
        // once and the two frames below give the modal time to react.
        pointers->WaitUntil([&] { return row.rated ? user().Rated().Value() : true; }, 10,
                            "the rate answered");
        pointers->RunFrames(2);
        EXPECT_EQ(TopModal() == "RateUsModal", row.staysOpen);
        EXPECT_EQ(user().Rated().Value(), row.rated);
        EXPECT_EQ(CallsTo("v1/users/send-rate"), row.rated ? 1 : 0);
        // A failed request launches nothing.
        EXPECT_EQ(review.Launches().size(),
                  launches + (row.requestError == Engine::ReviewErrorCode::NoError ? 1 : 0));
        if (row.staysOpen)
        {
            // The modal this row leaves open would otherwise still be there when the next row
            // shows its own.
            project().Resolve<UI::ModalsService>().DestroyAllModals();
            pointers->RunFrames(1);
        }
    }
}

}  // namespace

namespace
{

TEST_F(MenuPagesTest, TheMenusWebViewStaysHiddenUntilAPageIsShownAndClosesFromItsBar)
{
    auto& view = menuScene()->Resolve<Engine::LocalWebView>();
    auto& controller = menuScene()->Resolve<WebViewController>();
    EXPECT_TRUE(view.Initialized());
    EXPECT_FALSE(view.Options().transparent);
    EXPECT_TRUE(view.Options().zoom);
    EXPECT_EQ(view.TextZoom(), 100);
    EXPECT_FALSE(view.Visible());
    EXPECT_EQ(view.Margins().bottom, 120);
    EXPECT_EQ(pointers->Find("WebNavigation"), nullptr);

    // Only web pages load.
    controller.ShowPage("file:///etc/passwd");
    EXPECT_FALSE(view.Visible());
    controller.ShowPage("https://example.com/news");
    EXPECT_TRUE(view.Visible());
    EXPECT_EQ(view.Url(), "https://example.com/news");
    pointers->Tap("WebNavigation/WebReloadButton");
    // One load from ShowPage and one from the reload button.
    EXPECT_EQ(view.Loads(), 2);
    pointers->Tap("WebNavigation/WebCloseButton");
    EXPECT_FALSE(view.Visible());
    // Closing takes the navigation bar away together with the page.
    EXPECT_EQ(pointers->Find("WebNavigation"), nullptr);
}

}  // namespace
