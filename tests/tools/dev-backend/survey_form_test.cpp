#include "tools/dev-backend/survey_form.h"

#include "engine/io/http/http_client.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using Ostrik::DevBackend::FormFields;
using Ostrik::DevBackend::SurveyForm;
using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr const char* FormType = "application/x-www-form-urlencoded";

Fields Answers(std::string q1 = "3", std::string q4 = "The game has boring from the beginning")
{
    // The last value holds spaces, a comma, "&" and "%", so a round trip works only if the
    // separators inside values are escaped.
    return {{"entry.974041569", std::move(q1)},
            {"entry.1449452224", "4"},
            {"entry.379545020", "5"},
            {"entry.91417996", std::move(q4)},
            {"entry.466914613", "more maps & heroes, 100% fun"}};
}

TEST(StandInSurveyForm, ReadsBackWhatTheGameEncodes)
{
    const auto fields = FormFields(Engine::FormEncode(Answers()));
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(*fields, Answers());
    // "+" reads as a space, "%41" as "A" and "%2b", in lower-case hex, as a real plus. "c=" keeps
    // its field with an empty value.
    EXPECT_EQ(FormFields("a=1+2&b=%41%2b&c="), (Fields{{"a", "1 2"}, {"b", "A+"}, {"c", ""}}));
    // An escape cut short, an escape that is not hex, a pair without "=", an empty name, and a
    // good pair followed by a bad one: one bad pair spoils the whole body.
    for (const char* broken : {"a=%4", "a=%zz", "a", "=1", "a=1&b"})
        EXPECT_FALSE(FormFields(broken).has_value()) << broken;
}

TEST(StandInSurveyForm, TakesOnlyTheSurveysFiveFieldsInTheFormsOrder)
{
    Fields swapped = Answers();
    std::swap(swapped[0], swapped[1]);
    Fields short4 = Answers();
    short4.pop_back();
    Fields extra = Answers();
    extra.emplace_back("entry.1", "x");
    Fields noRemark = Answers();
    noRemark.back().second.clear();
    struct Case
    {
        const char* name;
        const char* contentType;
        std::string body;
        int status;
    };
    // The rows differ from the accepted first one in a single respect, so a failing row names the
    // rule that changed.
    const Case cases[] = {
        {"the game's form", FormType, Engine::FormEncode(Answers()), 200},
        {"with a charset", "application/x-www-form-urlencoded; charset=utf-8", Engine::FormEncode(Answers()),
         200},
        {"an empty free text", FormType, Engine::FormEncode(noRemark), 200},
        {"sent as JSON", "application/json", Engine::FormEncode(Answers()), 400},
        {"fields out of order", FormType, Engine::FormEncode(swapped), 400},
        {"a field missing", FormType, Engine::FormEncode(short4), 400},
        {"a field too many", FormType, Engine::FormEncode(extra), 400},
        {"no stars given", FormType, Engine::FormEncode(Answers("0")), 400},
        {"stars that are no number", FormType, Engine::FormEncode(Answers("3x")), 400},
        {"no answer chosen", FormType, Engine::FormEncode(Answers("3", "")), 400},
        {"a broken escape", FormType, Engine::FormEncode(Answers()) + "%", 400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SurveyForm(c.contentType, c.body).status, c.status) << c.name;
}

}  // namespace
