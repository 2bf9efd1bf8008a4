/*
 * Generates commented JSON of roughly a requested size from a seed, as input for the reader
 * benchmarks. Build appends whole blocks of 500 documents to one string until the target is
 * reached, and each document draws its member values from a shared random engine. Every draw
 * advances that engine, so adding, removing or reordering one changes all the text after it.
 * Commas and brackets are placed by hand, and the result is valid JSON apart from its comments.
 */
#include "synthetic_data_set.h"

#include <array>
#include <cstdio>
#include <random>
#include <string_view>

namespace Ostrik::Bench
{
namespace
{
constexpr std::array<std::string_view, 8> Schemas = {
    "Hero", "RangeWeapon", "MeleeWeapon", "Grenade", "HeroPassive", "LevelUpBonus", "ShopLot", "Portrait"};
constexpr std::array<std::string_view, 12> Members = {"Name",      "Speed",    "StartLevel", "HealthMod",
                                                      "DamageMod", "Portrait", "Passives",   "LockedText",
                                                      "Item",      "Count",    "Enabled",    "Description"};
constexpr std::array<std::string_view, 6> Words = {"Level Up Bonus", "Free coins",  "ROCKET LAUNCHER",
                                                   "Hero_Jack",      "grim_card_5", "AK47"};

class Writer
{
public:
    explicit Writer(std::uint64_t seed) : _random(seed) {}

    std::string Build(std::size_t targetBytes)
    {
        _out.reserve(targetBytes + 4096);
        _out += "// Synthetic game data\n{\n  \"ChangeNumber\": 1024,\n";
        std::size_t schema = 0;
        // The size is checked only between blocks, so the text overshoots by up to one block, and
        // a target of 0 yields just the opening and the End member.
        while (_out.size() < targetBytes)
        {
            _out += "  /* documents of one schema */\n  \"";
            _out += Schemas[schema % Schemas.size()];
            // Keeps the keys unique once the names repeat: the first eight blocks use plain names,
            // then schema 8 becomes "Hero8" and schema 9 "RangeWeapon9".
            _out += schema >= Schemas.size() ? std::to_string(schema) : "";
            _out += "\": [\n";
            for (int i = 0; i < 500; ++i)
            {
                _out += i == 0 ? "    " : ",\n    ";
                Document(2);
            }
            _out += "\n  ],\n";
            ++schema;
        }
        // Each block ends with a comma, so this last member is needed to close the object
        // correctly.
        _out += "  \"End\": true\n}\n";
        // Moves the text out, leaving the Writer without it; SyntheticDataSet uses a new Writer
        // for each call.
        return std::move(_out);
    }

private:
    // Returns 0 to bound - 1. The bound must be at least 1, since 0 would wrap to the largest
    // 64-bit value. The distribution's algorithm is left to the standard library, so one seed can
    // give different text on different ones.
    std::uint64_t Next(std::uint64_t bound)
    {
        return std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(_random);
    }

    void Id()
    {
        static constexpr char Hex[] = "0123456789abcdef";
        _out.push_back('"');
        for (int i = 0; i < 24; ++i)
            _out.push_back(Hex[Next(16)]);
        _out.push_back('"');
    }

    void Text()
    {
        _out.push_back('"');
        // Half of the texts are a single entry from Words; the other half join 3 to 14 entries
        // with escapes mixed in.
        const std::uint64_t kind = Next(6);
        if (kind < 3)
            _out += Words[Next(Words.size())];
        else
        {
            // Longer texts with escapes, as descriptions are written.
            for (std::uint64_t w = 0, n = 3 + Next(12); w < n; ++w)
            {
                _out += Words[Next(Words.size())];
                switch (Next(8))
                {
                    case 0:
                        _out += "\\n";
                        break;
                    // Escaped twice: C++ turns this into a backslash and a quote, which JSON reads
                    // as a quote inside the string.
                    case 1:
                        _out += " \\\"quoted\\\" ";
                        break;
                    case 2:
                        _out += " caf\\u00e9 ";
                        break;
                    default:
                        _out += ' ';
                        break;
                }
            }
        }
        _out.push_back('"');
    }

    void Number()
    {
        char buffer[32];
        int length = 0;
        // The four forms are a single digit, a signed value from -1000000 to 999999, a fraction
        // such as 99999 / 64 = "1562.484", and an integer of up to 40 bits, which can exceed
        // 32-bit range. All fit the buffer easily.
        switch (Next(4))
        {
            case 0:
                length = std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(Next(10)));
                break;
            case 1:
                length = std::snprintf(buffer, sizeof buffer, "%lld",
                                       static_cast<long long>(Next(2000000)) - 1000000);
                break;
            case 2:
                length =
                    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(Next(100000)) / 64.0);
                break;
            default:
                length = std::snprintf(buffer, sizeof buffer, "%llu",
                                       static_cast<unsigned long long>(Next(1ULL << 40)));
                break;
        }
        _out.append(buffer, static_cast<std::size_t>(length));
    }

    void Member(std::string_view name)
    {
        _out.push_back('"');
        _out += name;
        _out += "\": ";
    }

    void Document(int depth)
    {
        _out += "{ ";
        Member("Id");
        Id();
        for (const std::string_view name : Members)
        {
            _out += ", ";
            Member(name);
            // Out of ten: three texts, three numbers, one boolean, one null, one nested document
            // and one array. At depth 0 the nested case becomes an array too, which ends the
            // recursion; starting from 2, documents nest at most three deep.
            const std::uint64_t kind = Next(10);
            if (kind < 3)
                Text();
            else if (kind < 6)
                Number();
            else if (kind < 7)
                _out += Next(2) ? "true" : "false";
            else if (kind < 8)
                _out += "null";
            else if (kind < 9 && depth > 0)
                Document(depth - 1);
            else
            {
                _out += "[";
                // n is drawn once, before the first element, and is 1 to 4, so arrays are never
                // empty.
                for (std::uint64_t i = 0, n = 1 + Next(4); i < n; ++i)
                {
                    if (i)
                        _out += ", ";
                    if (Next(2))
                        Id();
                    else
                        Number();
                }
                _out += "]";
            }
        }
        _out += " }";
    }

    std::mt19937_64 _random;
    std::string _out;
};
}  // namespace

std::string SyntheticDataSet(std::uint64_t seed, std::size_t targetBytes)
{
    return Writer(seed).Build(targetBytes);
}

}  // namespace Ostrik::Bench
