/*
 * Checks which links may leave the application and in what form they reach the program that opens
 * them. LinkOpener decides on the text of the link and then passes an argument vector to a process
 * launcher; most tests give it a recording launcher, so nothing is started and the vectors can be
 * compared. One test starts real processes through SpawnProcessLauncher, and another covers the
 * web view, which accepts a narrower set of links.
 */
#include "engine/services/links.h"
#include "engine/services/web_view.h"

#include <gtest/gtest.h>

#include <memory>

namespace Engine
{
namespace
{

// One link and whether OpenURL should accept it.
struct LinkCase
{
    const char* url;
    bool opens;
};

class LinkOpenerTest : public ::testing::TestWithParam<LinkCase>
{
};

TEST_P(LinkOpenerTest, OpensOnlyWebMailAndStoreLinks)
{
    auto launcher = std::make_shared<RecordingProcessLauncher>();
    LinkOpener opener(launcher);

    EXPECT_EQ(opener.OpenURL(GetParam().url), GetParam().opens);
    // The launch count matters as much as the answer: a refused link must not reach the launcher
    // at all.
    EXPECT_EQ(launcher->launches.size(), GetParam().opens ? 1u : 0u);
}

// The accepted rows show that the scheme is matched without regard to case and that a space in a
// mail subject is allowed. The refused rows cover other schemes, web links without a host, a mail
// link without an address, store links that are not a plain details id, an embedded line break,
// and text such as "--help", which has no scheme and could be read as an option by the program
// started.
INSTANTIATE_TEST_SUITE_P(Schemes, LinkOpenerTest,
                         ::testing::Values(LinkCase{"https://example.com/terms", true},
                                           LinkCase{"HTTP://example.com", true},
                                           LinkCase{"mailto:support@example.com?subject=Player ID: 42", true},
                                           LinkCase{"market://details?id=com.ostrik.battleroyale", true},
                                           LinkCase{"file:///etc/passwd", false},
                                           LinkCase{"javascript:alert(1)", false},
                                           LinkCase{"ftp://example.com", false}, LinkCase{"https://", false},
                                           LinkCase{"https:///path", false}, LinkCase{"mailto:", false},
                                           LinkCase{"market://details?id=x;rm -rf", false},
                                           LinkCase{"market://search?q=game", false},
                                           LinkCase{"https://example.com/\nX-Injected: 1", false},
                                           LinkCase{"--help", false}, LinkCase{"", false}));

TEST(LinkOpener, HandsTheLinkAsOneArgumentNeverThroughAShell)
{
    auto launcher = std::make_shared<RecordingProcessLauncher>();
    LinkOpener opener(launcher, "xdg-open");

    // A shell would expand $(reboot) and split at the ampersand; as a single vector element the
    // text stays as it is.
    ASSERT_TRUE(opener.OpenURL("https://example.com/a?b=1&c=$(reboot)"));
    ASSERT_TRUE(opener.OpenURL("mailto:help@example.com?subject=Player ID: 7"));
    ASSERT_TRUE(opener.OpenURL(LinkOpener::StorePageLink("com.ostrik.battleroyale")));

    ASSERT_EQ(launcher->launches.size(), 3u);
    EXPECT_EQ(launcher->launches[0],
              (std::vector<std::string>{"xdg-open", "https://example.com/a?b=1&c=$(reboot)"}));
    // Spaces become %20 while the colon and the query characters stay, so "Player ID: 7" turns
    // into "Player%20ID:%207".
    EXPECT_EQ(launcher->launches[1][1], "mailto:help@example.com?subject=Player%20ID:%207");
    // The store page helper yields a web address, not a market link, so a browser can open it.
    EXPECT_EQ(launcher->launches[2][1],
              "https://play.google.com/store/apps/details?id=com.ostrik.battleroyale");
}

TEST(LinkOpener, ReportsALaunchThatFailed)
{
    auto launcher = std::make_shared<RecordingProcessLauncher>();
    launcher->succeed = false;
    LinkOpener opener(launcher);
    EXPECT_FALSE(opener.OpenURL("https://example.com"));
}

TEST(SpawnProcessLauncher, StartsAProgramFromItsArgumentVector)
{
    SpawnProcessLauncher launcher;
    // The program "true" ignores its arguments and exits with success, so the odd argument only
    // has to arrive without being interpreted.
    EXPECT_TRUE(launcher.Launch({"true", "$(false)"}));
    EXPECT_FALSE(launcher.Launch({"ostrik-no-such-program"}));
    // An empty vector names no program, and that is reported as a failure.
    EXPECT_FALSE(launcher.Launch({}));
}

TEST(LocalWebView, LoadsOnlyWebPages)
{
    LocalWebView view;
    // LinkOpener accepts mail links, but the web view refuses them because they are not pages.
    EXPECT_FALSE(view.Load("mailto:a@b.c"));
    EXPECT_FALSE(view.Load("file:///etc/passwd"));
    EXPECT_EQ(view.Loads(), 0);

    EXPECT_TRUE(view.Load("https://example.com/page"));
    view.Reload();
    EXPECT_EQ(view.Url(), "https://example.com/page");
    // One load plus one reload gives 2; the refused links above added nothing.
    EXPECT_EQ(view.Loads(), 2);
}

}  // namespace
}  // namespace Engine
