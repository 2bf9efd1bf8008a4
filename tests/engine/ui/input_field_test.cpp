#include "engine/ui/button.h"

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "ui_fixture.h"

namespace
{

class InputFieldTest : public UiTest::UiFixture
{
protected:
    InputFieldTest()
    {
        ui.AddCanvas("Canvas");
        field = ui.AddImage("Name", "Canvas", {300, 60}).gameObject().AddComponent<Engine::InputField>();
        field->SetTextComponent(&ui.AddText("NameText", "Name", ""));
        field->onValueChanged.Add([this](const std::string& t) { changes.push_back(t); });
    }

    Engine::InputField* field = nullptr;
    std::vector<std::string> changes;
};

TEST_F(InputFieldTest, ASetFromCodeRaisesTheChangeEventAndShowsTheText)
{
    field->SetText("Player");
    EXPECT_EQ(changes, (std::vector<std::string>{"Player"}));
    EXPECT_EQ(ui.TextOf("NameText"), "Player");
    field->SetText("Player");  // unchanged: no event
    field->SetTextWithoutNotify("Quiet");
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(field->text(), "Quiet");
}

TEST_F(InputFieldTest, TypingRaisesOneEventPerCharacterAndAFilterMayCutItBack)
{
    // A filter like the nickname one: drops the last character while the text breaks the rule.
    field->onValueChanged.Add(
        [this](const std::string& t)
        {
            if (!t.empty() && t.back() == '!')
                field->SetText(t.substr(0, t.size() - 1));
        });
    field->Type("ab!");
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "ab!", "ab"}));

    changes.clear();
    field->Paste("cd");
    EXPECT_EQ(changes, (std::vector<std::string>{"abcd"}));
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes)
{
    field->SetCharacterLimit(3);
    field->Type("\xD0\x91\xD0\xB0\xD0\xB9\xD0\xBA");  // four Cyrillic letters
    EXPECT_EQ(field->text(), "\xD0\x91\xD0\xB0\xD0\xB9");
    EXPECT_EQ(changes.size(), 3u);
}

// Malformed bytes count as the decoder counts them: each maximal ill-formed run is one character.
TEST_F(InputFieldTest, CharacterLimitCountsMalformedBytesAsTheDecoderDoes)
{
    struct Case
    {
        std::string typed;
        int limit;
        std::string kept;
    };
    const Case cases[] = {
        {"a\xE2\x82"
         "b",
         2, "a\xE2\x82"},                 // a cut-off three-byte start is one character
        {"\xFF\xFE", 1, "\xFF"},          // bytes that start nothing are one each
        {"\xC0\xAF", 1, "\xC0"},          // an overlong form is two
        {"\xED\xA0\x80", 2, "\xED\xA0"},  // a surrogate is a bad start, then a stray continuation
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        field->SetText("");
        field->SetCharacterLimit(c.limit);
        field->Type(c.typed);
        EXPECT_EQ(field->text(), c.kept);
    }
}

TEST_F(InputFieldTest, ANonInteractableFieldRefusesTyping)
{
    field->SetInteractable(false);
    field->Type("x");
    EXPECT_EQ(field->text(), "");
    field->SetText("code still sets it");
    EXPECT_EQ(field->text(), "code still sets it");
}

}  // namespace
