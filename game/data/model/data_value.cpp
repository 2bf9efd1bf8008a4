/*
 * Builds, reads, compares, hashes and prints a value whose kind is the index of the variant
 * alternative it holds, so Kind and the variant must list their cases in the same order. Lists and
 * maps sit behind shared pointers to const, so copying a value shares the container. DataMap keeps
 * its entries in a vector and searches it linearly.
 */
#include "game/data/model/data_value.h"

#include "engine/core/exceptions.h"
#include "game/data/model/field_values.h"

namespace Ostrik::Data
{

DataValue::DataValue(DataList list) : _value(std::make_shared<const DataList>(std::move(list))) {}

// Defined out of line because DataMap is still incomplete where DataValue is declared.
DataValue::DataValue(DataMap map) : _value(std::make_shared<const DataMap>(std::move(map))) {}

namespace
{
// Nothing is converted: AsReal on the integer 3 throws rather than giving 3.0.
template <class T>
const T& Get(const auto& value, const char* kind)
{
    if (const auto* held = std::get_if<T>(&value))
        return *held;
    throw Engine::InvalidCastException(std::string("The value is not of ") + kind + " kind.");
}
}  // namespace

const std::string& DataValue::AsText() const
{
    return Get<std::string>(_value, "text");
}

std::int64_t DataValue::AsInteger() const
{
    return Get<std::int64_t>(_value, "integer");
}

double DataValue::AsReal() const
{
    return Get<double>(_value, "real");
}

bool DataValue::AsBoolean() const
{
    return Get<bool>(_value, "boolean");
}

const DataList& DataValue::AsList() const
{
    return *Get<std::shared_ptr<const DataList>>(_value, "list");
}

const DataMap& DataValue::AsMap() const
{
    return *Get<std::shared_ptr<const DataMap>>(_value, "map");
}

bool operator==(const DataValue& a, const DataValue& b)
{
    // Integer 1 and real 1.0 differ here already. Past this point both sides share a kind, so the
    // accessors below cannot throw.
    if (a._value.index() != b._value.index())
        return false;
    switch (a.GetKind())
    {
        case DataValue::Kind::Null:
            return true;
        // The default branch would compare the shared pointers, not the contents.
        case DataValue::Kind::List:
            return a.AsList() == b.AsList();
        case DataValue::Kind::Map:
            return a.AsMap() == b.AsMap();
        default:
            return a._value == b._value;
    }
}

std::int32_t DataValue::GetHashCode() const
{
    switch (GetKind())
    {
        case Kind::Null:
            return 0;
        case Kind::Text:
            return HashText(AsText());
        case Kind::Integer:
        {
            const auto bits = static_cast<std::uint64_t>(AsInteger());
            // Folds the high half into the low one so both count: 4294967301 is 1 above and 5
            // below, giving 4.
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits ^ (bits >> 32)));
        }
        case Kind::Real:
        {
            const double number = AsReal();
            // 0.0 and -0.0 compare equal but differ in their sign bit, so both must hash to 0
            // before the bits are taken.
            if (number == 0.0)
                return 0;
            const auto bits = std::bit_cast<std::uint64_t>(number);
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits ^ (bits >> 32)));
        }
        case Kind::Boolean:
            return AsBoolean() ? 1 : 0;
        case Kind::List:
            return HashIdentity(&AsList());
        case Kind::Map:
            return HashIdentity(&AsMap());
    }
    return 0;
}

std::string DataValue::ToString() const
{
    switch (GetKind())
    {
        case Kind::Null:
            return {};
        case Kind::Text:
            return AsText();
        case Kind::Integer:
            return std::to_string(AsInteger());
        case Kind::Real:
            return FormatNumber(AsReal());
        case Kind::Boolean:
            return AsBoolean() ? "True" : "False";
        // Containers print only their size, so a list of three gives "3".
        case Kind::List:
            return std::to_string(AsList().size());
        case Kind::Map:
            return std::to_string(AsMap().Count());
    }
    return {};
}

DataMap::DataMap(std::initializer_list<Entry> entries)
{
    // Going through Set folds duplicate keys: a=1, b=2, a=3 becomes a=3, b=2.
    for (const auto& [key, value] : entries)
        Set(key, value);
}

void DataMap::Set(std::string key, DataValue value)
{
    for (auto& entry : _entries)
    {
        if (entry.first == key)
        {
            entry.second = std::move(value);
            return;
        }
    }
    _entries.emplace_back(std::move(key), std::move(value));
}

// The result points into the vector, so a later Set that adds a key may leave it dangling.
const DataValue* DataMap::Find(std::string_view key) const noexcept
{
    for (const auto& entry : _entries)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

}  // namespace Ostrik::Data
