#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{

// An exact decimal number as stores report prices: units ÷ 10^scale. The scale is kept, so a
// price of "1.50" prints as 1.50; equality compares values.
class Decimal
{
public:
    static constexpr int MaxScale = 18;

    Decimal() = default;
    Decimal(std::int64_t units, int scale);

    // Digits with an optional sign and one '.'; FormatException for anything else,
    // OverflowException past 18 digits.
    static Decimal Parse(std::string_view text);

    std::int64_t Units() const noexcept { return _units; }
    int Scale() const noexcept { return _scale; }
    std::string ToString() const;
    double ToDouble() const noexcept;

    bool operator==(const Decimal& other) const noexcept;

private:
    std::int64_t _units = 0;
    int _scale = 0;
};

}  // namespace Engine
