/*
 * Checks a posted survey form and answers as the form service would. SurveyForm tests the content
 * type, has FormFields split and decode the body, then compares the fields by position with a
 * fixed list of names. The first mismatch ends the check with a 400 that says what was wrong;
 * nothing is stored.
 */
#include "tools/dev-backend/survey_form.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace Ostrik::DevBackend
{

namespace
{

// "+" is a space, "%XX" a byte; any other "%" breaks the encoding.
std::optional<std::string> Unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '+')
        {
            out.push_back(' ');
        }
        else if (text[i] != '%')
        {
            out.push_back(text[i]);
        }
        else
        {
            unsigned byte = 0;
            const char* digits = text.data() + i + 1;
            // Both digits must exist and be read as hex: "%4G" stops after one digit and "%4" at
            // the end has too few. "a%20b+c" becomes "a b c".
            const bool whole =
                i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2;
            if (!whole)
            {
                return std::nullopt;
            }
            out.push_back(static_cast<char>(byte));
            // Skips the two digits; the loop header steps over the "%".
            i += 2;
        }
    }
    return out;
}

bool Stars(const std::string& value)
{
    int stars = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), stars);
    // The whole text must be the number: "4" passes, while "0", "4x" and an empty value fail.
    // There is no upper limit.
    return error == std::errc() && end == value.data() + value.size() && stars >= 1;
}

}  // namespace

std::optional<std::vector<std::pair<std::string, std::string>>> FormFields(std::string_view body)
{
    std::vector<std::pair<std::string, std::string>> fields;
    while (!body.empty())
    {
        const std::string_view pair = body.substr(0, body.find('&'));
        // The extra 1 drops the "&"; the last pair has none, so min keeps the cut inside the body.
        // An empty body gives an empty list, not an error.
        body.remove_prefix(std::min(body.size(), pair.size() + 1));
        // Splits at the first "=" and before decoding, so "a=b=c" has the value "b=c" and an
        // escaped "&" or "=" stays part of the text.
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
        {
            return std::nullopt;
        }
        auto name = Unescape(pair.substr(0, equals));
        auto value = Unescape(pair.substr(equals + 1));
        if (!name || !value || name->empty())
        {
            return std::nullopt;
        }
        fields.emplace_back(std::move(*name), std::move(*value));
    }
    return fields;
}

Reply SurveyForm(std::string_view contentType, std::string_view body)
{
    // The survey form's own field names: three ratings, the chosen answer, the free text.
    static constexpr std::array<std::string_view, 5> Names = {
        "entry.974041569", "entry.1449452224", "entry.379545020", "entry.91417996", "entry.466914613"};
    // Parameters after a semicolon, such as a charset, are ignored.
    if (contentType.substr(0, contentType.find(';')) != "application/x-www-form-urlencoded")
    {
        return {400, "not a form"};
    }
    const auto fields = FormFields(body);
    if (!fields)
    {
        return {400, "the form's encoding is broken"};
    }
    // Makes the indexing below valid. Together with the comparison by position, it also rules out
    // repeated names.
    if (fields->size() != Names.size())
    {
        return {400, "the form has " + std::to_string(fields->size()) + " fields, not 5"};
    }
    for (std::size_t i = 0; i < Names.size(); ++i)
    {
        const auto& [name, value] = (*fields)[i];
        if (name != Names[i])
        {
            return {400, "field " + std::to_string(i + 1) + " is " + name + ", not " + std::string(Names[i])};
        }
        if (i < 3 && !Stars(value))
        {
            return {400, std::string(Names[i]) + " is no count of stars"};
        }
        // The fifth field has no test of its value, so the free text may be empty.
        if (i == 3 && value.empty())
        {
            return {400, std::string(Names[i]) + " has no answer"};
        }
    }
    return {200, "Your response has been recorded."};
}

}  // namespace Ostrik::DevBackend
