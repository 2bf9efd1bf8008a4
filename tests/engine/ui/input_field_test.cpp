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

TEST_F(InputFieldTest, ANonInteractableFieldRefusesTyping)
{
    field->SetInteractable(false);
    field->Type("x");
    EXPECT_EQ(field->text(), "");
    field->SetText("code still sets it");
    EXPECT_EQ(field->text(), "code still sets it");
}

}  // namespace
