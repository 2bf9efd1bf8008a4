/*
 * Checks composite formatting against a table of format, arguments and expected text, then single
 * values, refused formats and the stripping of rich text tags. The table goes through `FormatArgs`
 * with a ready list, the other tests through `Format` and `ToString` with plain values. Malformed
 * input must end in a `FormatException` and never in partial text.
 */
#include "engine/ui/text_format.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/exceptions.h"
#include "engine/ui/graphic.h"

namespace
{

using Engine::FormatArg;
using Engine::TextFormat;

// Arguments keep their own type, and it matters: the float 1.0e7f prints as 1E+07, the double
// 123456789.0 prints all its digits.
struct Case
{
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

TEST(TextFormatTest, FormatsTheInterfacesTexts)
{
    // Ties go to the even digit: 2.5 gives 2, 3.5 gives 4, and 0.125 as a percentage is 12.5, so
    // 12%. Rounding follows the decimal digits and not the binary value: 0.35 is stored slightly
    // below 0.35 yet gives 0.4. A comma after the last digit place divides by 1000, so 25000 gives
    // 25, and -0.04 rounded to zero loses its sign.
    const std::vector<Case> cases = {
        {"{0}/{1}", {30, 60}, "30/60"},
        {"+{0}", {5}, "+5"},
        {"+{0} {1}", {1, "grenade"}, "+1 grenade"},
        {"{0}%", {99}, "99%"},
        {"Hero unlocked <color=yellow> {0}/{1}", {3, 12}, "Hero unlocked <color=yellow> 3/12"},
        {"{0}d {1}h", {1, "01"}, "1d 01h"},
        {"{{{0}}}", {7}, "{7}"},
        {"{1}{0}", {"a", "b"}, "ba"},
        {"[{0,4}|{0,-4}]", {12}, "[  12|12  ]"},
        {" {0}", {2.5f}, " 2.5"},
        {" {0}", {100.0f}, " 100"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {-3}, "-3"},
        {"{0}", {true}, "True"},
        {"{0:0.0}", {1.25f}, "1.2"},
        {"{0:0.0}", {1.35f}, "1.4"},
        {"{0:0.0}", {0.25}, "0.2"},
        {"{0:0.0}", {0.35}, "0.4"},
        {"{0:0}", {2.5}, "2"},
        {"{0:0}", {3.5}, "4"},
        {"{0:0.00}", {3}, "3.00"},
        {"{0:00}", {7}, "07"},
        {"{0:0.##}", {1.5f}, "1.5"},
        {"{0:0.##}", {2.0f}, "2"},
        {"{0:###.0 M}", {1.0f}, "1.0 M"},
        {"{0:###.0 K}", {100.0f}, "100.0 K"},
        {"{0:###.0 K}", {123.45f}, "123.4 K"},
        {"{0:###.0}", {0.5f}, ".5"},
        {"{0:#,0}", {1234567}, "1,234,567"},
        {"{0:0,}", {25000}, "25"},
        {"{0:0%}", {0.125}, "12%"},
        {"{0:0.0;(0.0)}", {-2.5f}, "(2.5)"},
        {"{0:0.0}", {-0.04f}, "0.0"},
        {"{0:'#'0}", {5}, "#5"},
        {"{0:F1}", {2.25}, "2.2"},
        {"{0:F}", {2}, "2.00"},
        {"{0:N0}", {1234567.5}, "1,234,568"},
        {"{0:D3}", {7}, "007"},
        {"{0}", {1.0e7f}, "1E+07"},
        {"{0}", {123456789.0}, "123456789"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFormat::FormatArgs(c.format, c.args), c.expected) << c.format;
}

TEST(TextFormatTest, ValuesFormatOnTheirOwn)
{
    EXPECT_EQ(TextFormat::ToString(1.0f, "###.0 M"), "1.0 M");
    EXPECT_EQ(TextFormat::ToString(999999), "999999");
    EXPECT_EQ(TextFormat::Format("{0} heroes left!", 5), "5 heroes left!");
}

TEST(TextFormatTest, MalformedFormatsAndMissingArgumentsAreRefused)
{
    // The last entry is well formed but asks for argument 1 when only argument 0 is passed.
    for (const char* bad : {"{", "}", "{0", "{a}", "{0,x}", "{1}"})
        EXPECT_THROW(TextFormat::Format(bad, 1), Engine::FormatException) << bad;
    // `D` takes whole numbers only, so it is the type of 1.5 that is refused here; the next line
    // refuses an unknown specifier.
    EXPECT_THROW(TextFormat::Format("{0:D2}", 1.5), Engine::FormatException);
    EXPECT_THROW(TextFormat::Format("{0:Q}", 1), Engine::FormatException);
}

TEST(TextFormatTest, RichTextTagsPassThroughAndCanBeStrippedForReading)
{
    EXPECT_EQ(Engine::Text::StripRichText("Hero unlocked <color=yellow> 3/12</color>"),
              "Hero unlocked  3/12");
    // A lone `<` that opens no tag is ordinary text and must survive.
    EXPECT_EQ(Engine::Text::StripRichText("<b>a</b> < b <size=30>c</size>"), "a < b c");
}

}  // namespace
