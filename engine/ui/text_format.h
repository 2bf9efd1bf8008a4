#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Engine
{

// One argument of a composite format: an integer, a real (float and double kept apart, since
// each prints its own shortest form), a truth value or a text.
class FormatArg
{
public:
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>) FormatArg(T value)
        : _value(static_cast<std::int64_t>(value))  // NOLINT: arguments convert implicitly
    {
    }
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_unsigned_v<T>) FormatArg(T value)
        : _value(static_cast<std::uint64_t>(value))  // NOLINT
    {
    }
    FormatArg(bool value) : _value(value) {}                           // NOLINT
    FormatArg(float value) : _value(value) {}                          // NOLINT
    FormatArg(double value) : _value(value) {}                         // NOLINT
    FormatArg(const char* value) : _value(std::string(value)) {}       // NOLINT
    FormatArg(std::string value) : _value(std::move(value)) {}         // NOLINT
    FormatArg(std::string_view value) : _value(std::string(value)) {}  // NOLINT

    using Value = std::variant<std::int64_t, std::uint64_t, float, double, bool, std::string>;
    const Value& value() const { return _value; }

private:
    Value _value;
};

// Composite formatting as the interface's texts are written: "{0}/{1}", "+{0}", "{0,5}",
// "{0:0.0}", "{1:###.0 K}", with "{{" and "}}" for braces. Numbers print with '.' and ','
// whatever the machine's locale. Reals print in their shortest exact form by default and round
// halves to even on their decimal digits under a format ("{0:0.0}" of 0.25 is "0.2").
// Numeric formats: custom ("0", "#", ".", "," grouping and scaling, "%", quoted literals, "\"
// escapes, ";" sections) and the standard D, F, N and G with an optional precision.
// A malformed format or a missing argument raises FormatException.
struct TextFormat
{
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args)
    {
        return FormatList(format, {FormatArg(args)...});
    }
    static std::string FormatList(std::string_view format, std::initializer_list<FormatArg> args)
    {
        return FormatArgs(format, std::vector<FormatArg>(args));
    }
    static std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args);

    // One value under a numeric format ("" for the default form).
    static std::string ToString(const FormatArg& value, std::string_view numericFormat = {});
};

}  // namespace Engine
