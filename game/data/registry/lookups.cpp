#include "game/data/registry/lookups.h"

#include <cmath>
#include <limits>

#include "engine/core/debug.h"
#include "game/data/values/invariant_text.h"

namespace Ostrik::Data::Lookups
{
namespace
{
[[noreturn]] void ThrowInvalidCast(const DataValue& id, const char* target)
{
    const char* kind = id.GetKind() == DataValue::Kind::List ? "List" : "Map";
    throw Engine::InvalidCastException(std::string("Invalid cast from '") + kind + "' to '" + target + "'.");
}
}  // namespace

void WarnDuplicateId(std::string_view schemaName, const std::string& id, int count)
{
    Engine::Debug::LogWarning("GameData: " + std::to_string(count) + " " + std::string(schemaName) +
                              " documents share the id '" + id + "'; the last of them is indexed.");
}

void WarnDuplicateKey(std::string_view schemaName, std::string_view keyName, const std::string& key,
                      int count)
{
    Engine::Debug::LogWarning("GameData: " + std::to_string(count) + " " + std::string(schemaName) +
                              " documents share the " + std::string(keyName) + " '" + key +
                              "'; the last of them is indexed.");
}

NullableString ToTextId(const DataValue& id)
{
    switch (id.GetKind())
    {
        case DataValue::Kind::Null:
            return std::nullopt;
        case DataValue::Kind::Text:
            return id.AsText();
        case DataValue::Kind::Integer:
        case DataValue::Kind::Real:
        case DataValue::Kind::Boolean:
            return id.ToString();
        default:
            ThrowInvalidCast(id, "String");
    }
}

std::int64_t ToInt64Id(const DataValue& id)
{
    switch (id.GetKind())
    {
        case DataValue::Kind::Null:
            return 0;
        case DataValue::Kind::Text:
            return InvariantText::ParseInteger<std::int64_t>(id.AsText());
        case DataValue::Kind::Integer:
            return id.AsInteger();
        case DataValue::Kind::Real:
        {
            const double rounded = std::nearbyint(id.AsReal());
            if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
                InvariantText::ThrowOverflow("Int64");
            return static_cast<std::int64_t>(rounded);
        }
        case DataValue::Kind::Boolean:
            return id.AsBoolean() ? 1 : 0;
        default:
            ThrowInvalidCast(id, "Int64");
    }
}

}  // namespace Ostrik::Data::Lookups
