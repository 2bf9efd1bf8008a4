/*
 * Holds JSON as a tree whose numbers stay text and whose object members stay in order. Parse feeds
 * nlohmann's event parser into JsonBuilder, which assembles the tree from the outside in; Dump
 * walks it back to text through Write and WriteList, which recurse into each other. Numbers become
 * machine values only when an accessor such as AsInt64 or AsDouble asks, so a number too big for
 * 64 bits can still pass through unchanged. Faulty input to Parse and NumberText throws
 * JsonException, while the accessors signal a mismatch in their return value.
 */
#include "engine/io/json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <system_error>

namespace Engine
{

namespace
{

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsNumberText(std::string_view text)
{
    std::size_t i = 0;
    // Moves past a run of digits and is false when there was none, which is how "1.", "-" and "1e"
    // are refused.
    const auto digits = [&]
    {
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        return i > start;
    };
    if (i < text.size() && text[i] == '-')
        ++i;
    // After a leading zero no further digit is taken, so "012" stops at index 1 and fails the end
    // check, while "-0.5e+3" runs through to the end.
    if (i < text.size() && text[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < text.size() && text[i] == '.')
    {
        ++i;
        if (!digits())
            return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    return i == text.size();
}

// Shortest digits that read back as the same value; a whole number keeps a ".0" so it reads back
// as a fraction, as it went in.
template <typename T>
std::string FloatText(T value)
{
    // Ample for the shortest form, so the result's error code is not looked at. 2.0 comes out as
    // "2" and gets its ".0"; 1e22 comes out as "1e+22" and stays as it is.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    std::string out(text, result.ptr);
    if (out.find_first_of(".eE") == std::string::npos)
    {
        out += ".0";
    }
    return out;
}

// Quoting and escaping are left to nlohmann. The replace handler puts U+FFFD where the bytes are
// not valid UTF-8; the default handler would throw in the middle of a dump.
void WriteString(std::string& out, const std::string& text)
{
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Write(std::string& out, const Json& value, int indent, char indentChar, int depth);

// An array's items or an object's members between their brackets, one a line when indented.
template <typename Entries, typename WriteEntry>
void WriteList(std::string& out, const Entries& entries, const char* brackets, int indent, char indentChar,
               int depth, WriteEntry writeEntry)
{
    // A negative indent keeps everything on one line, and 0 breaks lines without padding. Indent 2
    // at level 3 pads with 6 characters.
    const auto newline = [&](int level)
    {
        if (indent >= 0)
        {
            out += '\n';
            out.append(static_cast<std::size_t>(indent * level), indentChar);
        }
    };
    out += brackets[0];
    // An empty list stays "[]" or "{}" even when indented.
    if (entries.empty())
    {
        out += brackets[1];
        return;
    }
    bool first = true;
    for (const auto& entry : entries)
    {
        out += first ? "" : ",";
        first = false;
        newline(depth + 1);
        writeEntry(entry);
    }
    // Back at the container's own level, so the closing bracket lines up with the line that opened
    // it.
    newline(depth);
    out += brackets[1];
}

void Write(std::string& out, const Json& value, int indent, char indentChar, int depth)
{
    switch (value.kind())
    {
        case Json::Kind::Null:
            out += "null";
            return;
        case Json::Kind::Bool:
            out += value.AsBool() ? "true" : "false";
            return;
        case Json::Kind::Number:
            // Written as stored; the constructors, the parser and NumberText see to it that the
            // text is a valid number.
            out += value.Text();
            return;
        case Json::Kind::String:
            WriteString(out, value.Text());
            return;
        case Json::Kind::Array:
            WriteList(out, value.Items(), "[]", indent, indentChar, depth,
                      [&](const Json& item) { Write(out, item, indent, indentChar, depth + 1); });
            return;
        case Json::Kind::Object:
            WriteList(out, value.Members(), "{}", indent, indentChar, depth,
                      [&](const Json::Member& member)
                      {
                          WriteString(out, member.first);
                          out += indent >= 0 ? ": " : ":";
                          Write(out, member.second, indent, indentChar, depth + 1);
                      });
            return;
    }
}

// Folds ASCII letters only; all other bytes, UTF-8 sequences included, must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const auto lower = [](char c)
        { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
        {
            return false;
        }
    }
    return true;
}

}  // namespace

// Builds the tree from the parser's events, so numbers keep their text and members their order.
class JsonBuilder final : public nlohmann::json_sax<nlohmann::json>
{
public:
    explicit JsonBuilder(int maxDepth) : _maxDepth(maxDepth) {}

    Json root;
    std::string error;

    bool null() override { return Add(Json()); }
    bool boolean(bool value) override { return Add(Json(value)); }
    // The parser reports negative whole numbers here and the others through number_unsigned. A
    // whole number beyond 64 bits arrives at number_float instead.
    bool number_integer(number_integer_t value) override
    {
        return Add(Json(static_cast<std::int64_t>(value)));
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        return Add(Json(static_cast<std::uint64_t>(value)));
    }
    bool number_float(number_float_t, const string_t& text) override
    {
        // Filled in by hand to keep the source text: "1.50" stays "1.50", where Json(double) would
        // make it "1.5".
        Json number;
        number._kind = Json::Kind::Number;
        number._text = text;
        return Add(std::move(number));
    }
    bool string(string_t& value) override { return Add(Json(std::move(value))); }
    bool binary(binary_t&) override { return Fail("binary values are not JSON"); }
    bool start_object(std::size_t) override { return Open(Json::Object()); }
    bool key(string_t& key) override
    {
        // Held until the next value arrives. A nested container uses it up when it is opened, so
        // the keys inside may overwrite it.
        _key = std::move(key);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::Array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& fault) override
    {
        return Fail(fault.what());
    }

private:
    // Where the next value goes: the open container, or the root.
    Json* Place(Json value)
    {
        if (_open.empty())
        {
            root = std::move(value);
            return &root;
        }
        // Only the innermost open container grows. Its parents cannot gain an entry until it
        // closes, so the pointers to them in _open are not invalidated by a reallocation.
        Json& container = *_open.back();
        if (container.IsArray())
        {
            container._items.push_back(std::move(value));
            return &container._items.back();
        }
        // Repeated names are all kept, in order; Find picks the last.
        container._members.emplace_back(std::move(_key), std::move(value));
        return &container._members.back().second;
    }
    bool Add(Json value)
    {
        Place(std::move(value));
        return true;
    }
    bool Open(Json container)
    {
        // Counts open containers only: with a limit of 2, "[[1]]" passes and the third bracket of
        // "[[[1]]]" fails. The limit also bounds the recursion when the parsed tree is dumped.
        if (static_cast<int>(_open.size()) >= _maxDepth)
        {
            return Fail("nested deeper than " + std::to_string(_maxDepth));
        }
        _open.push_back(Place(std::move(container)));
        return true;
    }
    bool Close()
    {
        _open.pop_back();
        return true;
    }
    bool Fail(std::string what)
    {
        // Returning false makes the parser stop; Parse then throws with this text.
        error = std::move(what);
        return false;
    }

    int _maxDepth;
    std::vector<Json*> _open;
    std::string _key;
};

Json::Json(bool value) : _kind(Kind::Bool), _bool(value) {}
Json::Json(int value) : Json(static_cast<std::int64_t>(value)) {}
Json::Json(std::int64_t value) : _kind(Kind::Number), _text(std::to_string(value)) {}
Json::Json(std::uint64_t value) : _kind(Kind::Number), _text(std::to_string(value)) {}

// JSON has no spelling for NaN or the infinities, so these stay a default value, which is null.
// Separate from the double constructor because 0.1f gives "0.1" here, while widened to double it
// would give "0.10000000149011612".
Json::Json(float value)
{
    if (std::isfinite(value))
    {
        _kind = Kind::Number;
        _text = FloatText(value);
    }
}

Json::Json(double value)
{
    if (std::isfinite(value))
    {
        _kind = Kind::Number;
        _text = FloatText(value);
    }
}

Json::Json(std::string value) : _kind(Kind::String), _text(std::move(value)) {}
Json::Json(std::string_view value) : Json(std::string(value)) {}
Json::Json(const char* value) : Json(std::string(value)) {}

Json Json::Array()
{
    Json value;
    value._kind = Kind::Array;
    return value;
}

Json Json::Object()
{
    Json value;
    value._kind = Kind::Object;
    return value;
}

Json Json::NumberText(std::string_view text)
{
    if (!IsNumberText(text))
    {
        // Quotes at most 64 characters, so a huge input does not end up in the message.
        throw JsonException("not a JSON number: " + std::string(text.substr(0, 64)));
    }
    Json value;
    value._kind = Kind::Number;
    value._text = std::string(text);
    return value;
}

Json Json::Parse(std::string_view text, int maxDepth)
{
    JsonBuilder builder(maxDepth);
    // The whole text must be one JSON value; anything but whitespace after it is an error. No
    // partly built tree gets out, since a failure throws.
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder) || !builder.error.empty())
    {
        throw JsonException(builder.error.empty() ? "JSON text does not parse" : builder.error);
    }
    // The explicit move is needed: a member of a local is not moved by itself on return, and the
    // tree would be copied.
    return std::move(builder.root);
}

std::string Json::Dump(int indent, char indentChar) const
{
    std::string out;
    Write(out, *this, indent, indentChar, 0);
    return out;
}

bool Json::IsInteger() const
{
    // Goes by spelling, not by value: "1.0" and "1e3" are not integers.
    return _kind == Kind::Number && _text.find_first_of(".eE") == std::string::npos;
}

std::optional<std::int64_t> Json::AsInt64() const
{
    std::int64_t value = 0;
    if (!IsInteger())
    {
        return std::nullopt;
    }
    // Out of range gives nothing rather than a clipped value: "9223372036854775808" is empty here
    // but fits AsUInt64.
    const auto [end, fault] = std::from_chars(_text.data(), _text.data() + _text.size(), value);
    if (fault != std::errc() || end != _text.data() + _text.size())
    {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint64_t> Json::AsUInt64() const
{
    std::uint64_t value = 0;
    // Any minus sign is refused, "-0" too. IsInteger comes first, so front() is asked only of a
    // number's text, which is not empty.
    if (!IsInteger() || _text.front() == '-')
    {
        return std::nullopt;
    }
    const auto [end, fault] = std::from_chars(_text.data(), _text.data() + _text.size(), value);
    if (fault != std::errc() || end != _text.data() + _text.size())
    {
        return std::nullopt;
    }
    return value;
}

double Json::AsDouble() const
{
    double value = 0.0;
    if (_kind != Kind::Number)
    {
        return value;
    }
    // from_chars ignores the locale, so the decimal point is always ".". When the value is out of
    // range it leaves `value` untouched, which is why the result is chosen below.
    const auto [end, fault] = std::from_chars(_text.data(), _text.data() + _text.size(), value);
    if (fault == std::errc::result_out_of_range)
    {
        // Past the range of a double: its infinity of the sign, or zero for a tiny magnitude.
        const bool negative = _text.front() == '-';
        const bool tiny = _text.find("e-") != std::string::npos || _text.find("E-") != std::string::npos;
        return tiny ? (negative ? -0.0 : 0.0) : (negative ? -HUGE_VAL : HUGE_VAL);
    }
    return value;
}

std::size_t Json::Size() const
{
    // Strings and other plain values have size 0; a string's length is not counted.
    return _kind == Kind::Array ? _items.size() : _kind == Kind::Object ? _members.size() : 0;
}

const Json* Json::Find(std::string_view key) const
{
    // Searched from the back, so of repeated names the last one wins. The pointer holds only until
    // the members change; a value without members gives null.
    for (auto it = _members.rbegin(); it != _members.rend(); ++it)
    {
        if (it->first == key)
        {
            return &it->second;
        }
    }
    return nullptr;
}

const Json* Json::FindIgnoringCase(std::string_view key) const
{
    // The last match in order wins, even when an earlier member has exactly the asked spelling.
    for (auto it = _members.rbegin(); it != _members.rend(); ++it)
    {
        if (EqualsIgnoringCase(it->first, key))
        {
            return &it->second;
        }
    }
    return nullptr;
}

Json& Json::Set(std::string key, Json value)
{
    // A null value turns into an object on its first Set, so trees can be built from a default
    // Json.
    if (_kind == Kind::Null)
    {
        _kind = Kind::Object;
    }
    for (auto& [name, member] : _members)
    {
        if (name == key)
        {
            // Replaced where it stands, so the member keeps its place in the dump.
            member = std::move(value);
            return member;
        }
    }
    _members.emplace_back(std::move(key), std::move(value));
    // This reference holds only until another member is added, which may move them all.
    return _members.back().second;
}

Json& Json::Push(Json value)
{
    // Null turns into an array here, as it turns into an object in Set. The returned reference
    // lasts until the next Push.
    if (_kind == Kind::Null)
    {
        _kind = Kind::Array;
    }
    _items.push_back(std::move(value));
    return _items.back();
}

bool operator==(const Json& a, const Json& b)
{
    if (a._kind != b._kind)
    {
        return false;
    }
    switch (a._kind)
    {
        case Json::Kind::Null:
            return true;
        case Json::Kind::Bool:
            return a._bool == b._bool;
        case Json::Kind::Number:
        case Json::Kind::String:
            // Numbers compare by their text, so 1 and 1.0 differ, and so do "1.5" and "1.50".
            return a._text == b._text;
        case Json::Kind::Array:
            return a._items == b._items;
        case Json::Kind::Object:
            // Order counts: objects with the same members in a different order are not equal.
            return a._members == b._members;
    }
    return false;
}

}  // namespace Engine
