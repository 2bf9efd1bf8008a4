#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Ostrik::Data
{

class DataValue;
using DataList = std::vector<DataValue>;
class DataMap;

// An untyped value as read from data: a reference's id and the values of a patch map.
class DataValue
{
public:
    enum class Kind
    {
        Null,
        Text,
        Integer,
        Real,
        Boolean,
        List,
        Map
    };

    DataValue() = default;
    DataValue(std::nullptr_t) {}
    DataValue(std::string text) : _value(std::move(text)) {}
    DataValue(const char* text) : _value(std::string(text)) {}
    DataValue(std::int64_t number) : _value(number) {}
    DataValue(int number) : _value(static_cast<std::int64_t>(number)) {}
    DataValue(double number) : _value(number) {}
    DataValue(bool flag) : _value(flag) {}
    DataValue(DataList list);
    DataValue(DataMap map);

    Kind GetKind() const noexcept { return static_cast<Kind>(_value.index()); }
    bool IsNull() const noexcept { return GetKind() == Kind::Null; }

    // Each throws an invalid-cast error for a value of another kind.
    const std::string& AsText() const;
    std::int64_t AsInteger() const;
    double AsReal() const;
    bool AsBoolean() const;
    const DataList& AsList() const;
    const DataMap& AsMap() const;

    // Texts compare ordinally with case; numbers compare by kind and value.
    friend bool operator==(const DataValue& a, const DataValue& b);
    std::int32_t GetHashCode() const;
    // The invariant form: "" for null, "True"/"False", '.' as decimal point.
    std::string ToString() const;

private:
    std::variant<std::monostate, std::string, std::int64_t, double, bool, std::shared_ptr<const DataList>,
                 std::shared_ptr<const DataMap>>
        _value;
};

// Members in insertion order; setting a present key keeps its position and takes the new value.
class DataMap
{
public:
    using Entry = std::pair<std::string, DataValue>;
    using const_iterator = std::vector<Entry>::const_iterator;

    DataMap() = default;
    DataMap(std::initializer_list<Entry> entries);

    void Set(std::string key, DataValue value);
    const DataValue* Find(std::string_view key) const noexcept;
    bool Contains(std::string_view key) const noexcept { return Find(key) != nullptr; }
    int Count() const noexcept { return static_cast<int>(_entries.size()); }
    const_iterator begin() const noexcept { return _entries.begin(); }
    const_iterator end() const noexcept { return _entries.end(); }

    friend bool operator==(const DataMap& a, const DataMap& b) { return a._entries == b._entries; }

private:
    std::vector<Entry> _entries;
};

}  // namespace Ostrik::Data
