/*
 * Checks a text held in several languages, a map from language code to nullable text that starts
 * with two codes and can gain more. Codes are kept in order and compared without regard to case.
 * SetLanguage selects the code that Value reads, with a fallback when the selected text is null.
 * Copies are independent, and a read-only text refuses every change. Removing or clearing drops
 * texts, which is a different thing from dropping codes.
 */
#include "game/data/model/localized_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/exceptions.h"
#include "game/data/model/data_value.h"

namespace Ostrik::Data
{
namespace
{

TEST(LocalizedStringTest, StartsWithTheDefaultCodesAndNoText)
{
    LocalizedString text;
    ASSERT_EQ(text.Count(), 2);
    EXPECT_EQ(text.Keys(), (std::vector<std::string>{"en-US", "ru-RU"}));
    // Both codes exist from the start, but with null texts, so a count of 2 says nothing about how
    // many texts are set.
    EXPECT_FALSE(text.Get("en-US"));
    EXPECT_FALSE(text.Value());
}

struct LanguageCase
{
    const char* name;
    std::vector<std::pair<std::string, NullableString>> texts;
    std::string selected;  // empty: nothing selected
    NullableString value;
    // The number of codes, with or without a text.
    int count;
};

class LocalizedStringLanguageTest : public testing::TestWithParam<LanguageCase>
{
};

TEST_P(LocalizedStringLanguageTest, SelectsAndFallsBack)
{
    const LanguageCase& c = GetParam();
    LocalizedString text;
    for (const auto& [code, value] : c.texts)
        text.Set(code, value);
    // Without a selection, Value must still find a text, which the first row checks.
    if (!c.selected.empty())
    {
        text.SetLanguage(c.selected, c.selected);
        EXPECT_EQ(text.CurrentLanguageId(), c.selected);
    }
    EXPECT_EQ(text.Value(), c.value);
    EXPECT_EQ(text.Count(), c.count);
}

// Two rows look alike but differ: "EN-us" finds its code, whose text is null, so Value falls back
// to the Russian text. "de-DE" has no entry at all, so Value is an empty text, although an English
// one exists. When no code has a text, the result is null, not empty. Setting "EN-US" writes to
// the existing "en-US" entry, so the count stays 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizedStringLanguageTest,
    testing::Values(
        LanguageCase{"RussianBeforeSelection", {{"ru-RU", "Привет"}}, "", "Привет", 2},
        LanguageCase{"SelectedCode", {{"en-US", "Hello"}, {"ru-RU", "Привет"}}, "ru-RU", "Привет", 2},
        LanguageCase{
            "CaseInsensitiveCodeFallsBackWhenItsTextIsNull", {{"ru-RU", "Привет"}}, "EN-us", "Привет", 2},
        LanguageCase{"AbsentCodeGivesEmptyWithoutFallback", {{"en-US", "Hello"}}, "de-DE", "", 2},
        LanguageCase{"AddedCodeIsSelectable", {{"de-DE", "Hallo"}}, "de-de", "Hallo", 3},
        LanguageCase{"CapitalisedCodeOverwritesItsEntry", {{"EN-US", "Hello"}}, "en-US", "Hello", 2},
        LanguageCase{"NoTextAnywhere", {}, "en-US", std::nullopt, 2}),
    [](const testing::TestParamInfo<LanguageCase>& param) { return param.param.name; });

TEST(LocalizedStringTest, AddedCodeSortsAndLeavesOtherInstancesAlone)
{
    LocalizedString text;
    text.Set("de-DE", "Hallo");
    EXPECT_EQ(text.Keys(), (std::vector<std::string>{"de-DE", "en-US", "ru-RU"}));
    // A code added to one text must not reach the defaults that new texts start from.
    EXPECT_EQ(LocalizedString().Count(), 2);
    EXPECT_EQ(LocalizedString::DefaultLanguageIds().size(), 2u);
}

// The usual two texts sit in the text itself and any more in a list: added codes land in order
// whichever side they join, a selection survives the move, and copies keep their own texts.
TEST(LocalizedStringTest, AddedCodesKeepEveryTextInCodeOrderAndCopiesApart)
{
    LocalizedString text;
    text.Set("en-US", "Hello");
    text.Set("ru-RU", "Привет");
    text.SetLanguage("ru-RU", "ru-RU");
    // Copied while it holds only the first two texts, to show later that additions to the original
    // do not reach it.
    const LocalizedString beforeAdding = text;
    // The codes are chosen for where they land: after all others, before all others, between the
    // first two, and between "aa-AA" and "en-US".
    const std::vector<std::pair<std::string, std::string>> added{
        {"zz-ZZ", "last"}, {"aa-AA", "first"}, {"fr-FR", "Bonjour"}, {"de-DE", "Hallo"}};
    std::vector<std::pair<std::string, std::string>> expected{{"en-US", "Hello"}, {"ru-RU", "Привет"}};
    for (const auto& [code, value] : added)
    {
        text.Set(code, value);
        expected.emplace_back(code, value);
        std::sort(expected.begin(), expected.end());
        // The sizes are asserted, not just expected, because the loop below indexes into both
        // lists.
        ASSERT_EQ(text.Count(), static_cast<int>(expected.size())) << code;
        ASSERT_EQ(text.Values().size(), expected.size()) << code;
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_EQ(text.Keys()[i], expected[i].first) << code;
            EXPECT_EQ(text.Values()[i], NullableString(expected[i].second)) << code;
            EXPECT_EQ(text.Get(expected[i].first), NullableString(expected[i].second)) << code;
        }
        // The selection must follow its code, not its position: adding "aa-AA" moves "ru-RU" from
        // index 1 to 2, and a bare index would now read "Hello".
        EXPECT_EQ(text.Value(), NullableString("Привет")) << code;
    }
    const LocalizedString copy = text;
    // Changing and then clearing the original must leave both copies with the texts they had when
    // they were made.
    text.Set("fr-FR", "Salut");
    text.Clear();
    EXPECT_FALSE(text.Get("de-DE"));
    EXPECT_EQ(copy.Get("fr-FR"), NullableString("Bonjour"));
    EXPECT_EQ(copy.Get("aa-AA"), NullableString("first"));
    EXPECT_EQ(copy.Count(), 6);
    EXPECT_EQ(beforeAdding.Count(), 2);
    EXPECT_EQ(beforeAdding.Get("ru-RU"), NullableString("Привет"));
    EXPECT_EQ(beforeAdding.Value(), NullableString("Привет"));
    EXPECT_FALSE(beforeAdding.ContainsKey("de-DE"));
}

TEST(LocalizedStringTest, RemoveClearsTheTextButKeepsTheCode)
{
    LocalizedString text;
    text.Set("en-US", "Hello");
    EXPECT_TRUE(text.Remove("en-US"));
    // False means that the code was not there to remove.
    EXPECT_FALSE(text.Remove("de-DE"));
    EXPECT_EQ(text.Count(), 2);
    NullableString found = "stale";
    // A code with a null text counts as not found, and the output is overwritten with null, so the
    // stale value does not survive.
    EXPECT_FALSE(text.TryGetValue("en-US", found));
    EXPECT_FALSE(found);
}

TEST(LocalizedStringTest, CreateSkipsExactlyNotes)
{
    // Only "notes" in exactly this case is skipped. "Notes" becomes a code of its own and sorts
    // between "en-US" and "ru-RU", because the order ignores case; by character code it would come
    // first.
    const DataMap map{{"notes", "ignored"}, {"en-US", "Hello"}, {"ru-RU", nullptr}, {"Notes", "kept"}};
    const auto text = LocalizedString::Create(&map);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Keys(), (std::vector<std::string>{"en-US", "Notes", "ru-RU"}));
    EXPECT_EQ(text->Get("en-US"), "Hello");
    EXPECT_FALSE(text->Get("ru-RU"));
    // The result can still be changed; SetReadOnly is a separate step.
    EXPECT_FALSE(text->IsReadOnly());
    EXPECT_EQ(LocalizedString::Create(nullptr), nullptr);
}

TEST(LocalizedStringTest, ReadOnlyRefusesEveryChange)
{
    LocalizedString text;
    text.Set("en-US", "Hello");
    text.SetReadOnly();
    const std::string message = "This LocalizedString is read-only and can't be changed.";
    // Covers both forms of Remove, by code and by pair. Each change must throw the same message.
    for (const auto& change :
         std::vector<std::function<void()>>{[&] { text.Set("en-US", "x"); }, [&] { text.Remove("en-US"); },
                                            [&] { text.Clear(); },
                                            [&] {
                                                text.Remove(LocalizedString::Pair{"en-US", "Hello"});
                                            }})
    {
        try
        {
            change();
            ADD_FAILURE() << "change accepted";
        }
        catch (const Engine::InvalidOperationException& error)
        {
            EXPECT_EQ(error.Message(), message);
        }
    }
    EXPECT_EQ(text.Get("en-US"), "Hello");
}

TEST(LocalizedStringTest, EqualityIgnoresCaseAndEqualTextsHashAlike)
{
    LocalizedString a, b, c;
    a.Set("en-US", "Hello");
    a.Set("ru-RU", "Привет");
    // The Russian text differs in case as well, so folding has to reach beyond ASCII, and the hash
    // has to fold in the same way.
    b.Set("EN-US", "HELLO");
    b.Set("ru-RU", "ПРИВЕТ");
    c.Set("en-US", "Hello");
    c.Set("ru-RU", "Привет");
    c.Set("de-DE", "Hallo");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // An extra code with a text makes the two unequal, even though the shared texts match.
    EXPECT_FALSE(a == c);
    LocalizedString nullText;
    nullText.Set("en-US", "Hello");
    EXPECT_FALSE(a == nullText);  // a null text equals only a null text
}

// Codes are compared by character as the one UTF-8 decoder reads them: a malformed byte is U+FFFD,
// and an overlong form is no disguise for the letter it spells.
TEST(LocalizedStringTest, CodesCompareMalformedBytesAsTheDecoderReadsThem)
{
    struct Case
    {
        std::string_view a;
        std::string_view b;
        bool equal;
    };
    const Case cases[] = {
        {"x\xC3", "x\xEF\xBF\xBD", true},    // a cut-off character is the replacement character
        {"\xFF-y", "\xEF\xBF\xBD-Y", true},  // so is a byte that starts nothing, case folded after it
        {"\xC1\x81", "a", false},            // an overlong 'A' is two bad bytes, not a letter
        {"\xC3\xA9", "\xC3\x89", true},      // a real two-byte letter still folds
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
        // The comparison is three-way, and zero means the same code. The sign for unequal codes is
        // not checked here.
        EXPECT_EQ(LocalizedString::KeyComparer(c.a, c.b) == 0, c.equal);
    }
}

TEST(LocalizedStringTest, MapInterfaceReadsInCodeOrder)
{
    LocalizedString text;
    text.Set("ru-RU", "Привет");
    EXPECT_TRUE(text.Contains({"ru-RU", "Привет"}));
    // A pair is matched by its exact text, unlike the equality of whole texts, which ignores case.
    EXPECT_FALSE(text.Contains({"ru-RU", "привет"}));
    // A code that is not there counts as having a null text, so this pair is found.
    EXPECT_TRUE(text.Contains({"de-DE", std::nullopt}));
    std::vector<LocalizedString::Pair> copy(3);
    // Copying starts at index 1, so the two entries fill slots 1 and 2 of the three. "en-US" is
    // copied too, although its text is null.
    text.CopyTo(copy, 1);
    EXPECT_EQ(copy[1].first, "en-US");
    EXPECT_EQ(copy[2], (LocalizedString::Pair{"ru-RU", "Привет"}));
}

}  // namespace
}  // namespace Ostrik::Data
