#pragma once

#include "engine/core/exceptions.h"
#include "engine/io/json.h"
#include "engine/math/decimal.h"
#include "game/core/api/record_fields.h"
#include "game/data/model/enum_names.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Ostrik::API
{

// A reply body that is not JSON of the expected shape.
class RecordFormatException : public Engine::FormatException
{
public:
    using Engine::FormatException::FormatException;
};

// Reading rules shared by every backend record: a missing key keeps the field's default, a null
// string/list/class record stays absent, unknown keys are ignored, and a key matches its field
// exactly or, failing that, ignoring letter case; a key given twice counts as its last in the body.
namespace RecordReader
{

inline constexpr int MaxDepth = 64;

// The member for `key` in `object`, or null when there is none.
const Engine::Json* FindMember(const Engine::Json& object, std::string_view key);

[[noreturn]] void Fail(std::string_view key, std::string_view what);

void ReadValue(const Engine::Json& value, std::string_view key, int& out);
void ReadValue(const Engine::Json& value, std::string_view key, bool& out);
void ReadValue(const Engine::Json& value, std::string_view key, double& out);
// Exactly the digits sent, never through a double.
void ReadValue(const Engine::Json& value, std::string_view key, Engine::Decimal& out);
void ReadValue(const Engine::Json& value, std::string_view key, std::optional<std::string>& out);

template <typename T>
void ReadValue(const Engine::Json& value, std::string_view key, std::optional<std::vector<T>>& out);
template <typename T>
void ReadValue(const Engine::Json& value, std::string_view key, std::shared_ptr<const T>& out);

template <DescribedRecord T>
void ReadFields(const Engine::Json& object, T& record);

// Value records: an object, never null.
template <DescribedRecord T>
void ReadValue(const Engine::Json& value, std::string_view key, T& out)
{
    if (!value.IsObject())
    {
        Fail(key, "an object");
    }
    ReadFields(value, out);
}

// Enumerations: their number, or their member name through the enum's own name table.
template <Data::NamedEnum E>
void ReadValue(const Engine::Json& value, std::string_view key, E& out)
{
    if (value.IsString())
    {
        auto parsed = Data::ParseEnum<E>(value.Text());
        if (!parsed)
        {
            Fail(key, "a member name");
        }
        out = *parsed;
        return;
    }
    int number = 0;
    ReadValue(value, key, number);
    out = static_cast<E>(number);
}

template <typename T>
void ReadValue(const Engine::Json& value, std::string_view key, std::optional<std::vector<T>>& out)
{
    if (value.IsNull())
    {
        out.reset();
        return;
    }
    if (!value.IsArray())
    {
        Fail(key, "an array");
    }
    std::vector<T> items;
    items.reserve(value.Items().size());
    for (const auto& element : value.Items())
    {
        T item{};
        ReadValue(element, key, item);
        items.push_back(std::move(item));
    }
    out = std::move(items);
}

template <typename T>
void ReadValue(const Engine::Json& value, std::string_view key, std::shared_ptr<const T>& out)
{
    if (value.IsNull())
    {
        out.reset();
        return;
    }
    if (!value.IsObject())
    {
        Fail(key, "an object");
    }
    auto record = std::make_shared<T>();
    ReadFields(value, *record);
    out = std::move(record);
}

// Sets `field` from the member `key` of `object` when it is there.
template <typename T>
void Read(const Engine::Json& object, std::string_view key, T& field)
{
    if (const Engine::Json* member = FindMember(object, key))
    {
        ReadValue(*member, key, field);
    }
}

// Sets each listed field of `record` from `object`.
template <DescribedRecord T>
void ReadFields(const Engine::Json& object, T& record)
{
    ForEachField(record, [&](const char* key, auto& field) { Read(object, key, field); });
}

// Parses a whole reply body, bounding the nesting depth.
Engine::Json ParseBody(std::string_view body);

}  // namespace RecordReader

// A reply body as T: bool, int, a value record, or a class record (std::shared_ptr<const R>,
// absent for a JSON null). Throws RecordFormatException.
template <typename T>
T ParseReply(std::string_view body)
{
    const Engine::Json document = RecordReader::ParseBody(body);
    T value{};
    RecordReader::ReadValue(document, "$", value);
    return value;
}

}  // namespace Ostrik::API
