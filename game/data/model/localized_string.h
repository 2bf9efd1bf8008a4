#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/model/field_values.h"

namespace Ostrik::Data
{

class DataMap;

// A text per language code with one selected text. Codes match ignoring case and stay sorted.
class LocalizedString
{
public:
    using Pair = std::pair<std::string, NullableString>;

    static const std::vector<std::string>& DefaultLanguageIds();
    // Ordinal comparison ignoring case: negative, zero or positive.
    static int KeyComparer(std::string_view a, std::string_view b);

    // Starts with the default codes and no texts.
    LocalizedString();
    // The patch form: every entry but "notes", texts as given (null stays null).
    static std::shared_ptr<LocalizedString> Create(const DataMap* map);

    // Item get and set; an absent code reads as null.
    const NullableString& Get(std::string_view code) const;
    void Set(std::string_view code, NullableString text);

    void SetLanguage(std::string_view languageId, std::string_view fallbackLanguageId);
    // The selected text, else the first text present in code order.
    const NullableString& Value() const;
    const NullableString& CurrentLanguageId() const noexcept { return _currentLanguageId; }
    void SetReadOnly() noexcept { _isReadOnly = true; }

    const std::vector<std::string>& Keys() const noexcept { return *_keys; }
    std::span<const NullableString> Values() const noexcept { return _values.All(); }
    bool ContainsKey(std::string_view code) const;
    void Add(std::string_view code, NullableString text) { Set(code, std::move(text)); }
    void Add(const Pair& pair) { Set(pair.first, pair.second); }
    // Clears the code's text; the code itself stays.
    bool Remove(std::string_view code);
    bool Remove(const Pair& pair);
    bool TryGetValue(std::string_view code, NullableString& text) const;
    int Count() const noexcept { return static_cast<int>(_keys->size()); }
    bool IsReadOnly() const noexcept { return _isReadOnly; }
    void Clear();
    bool Contains(const Pair& pair) const;
    void CopyTo(std::vector<Pair>& array, int arrayIndex) const;
    std::vector<Pair> Pairs() const;

    bool Equals(const LocalizedString& other) const;
    std::int32_t GetHashCode() const;
    std::string ToString() const { return Value().value_or(std::string()); }
    friend bool operator==(const LocalizedString& a, const LocalizedString& b)
    {
        return &a == &b || a.Equals(b);
    }

private:
    // The texts in code order: as many as the default codes in place, so a text of the usual codes
    // costs no list of its own; more than that move to a list.
    class Texts
    {
    public:
        explicit Texts(std::size_t count);
        Texts(const Texts& other);
        Texts& operator=(const Texts& other);

        std::span<NullableString> All() noexcept { return {_data, _count}; }
        std::span<const NullableString> All() const noexcept { return {_data, _count}; }
        NullableString& operator[](std::size_t index) noexcept { return _data[index]; }
        const NullableString& operator[](std::size_t index) const noexcept { return _data[index]; }
        void Insert(std::size_t at, NullableString text);

    private:
        void Point() noexcept { _data = _more.empty() ? _inline.data() : _more.data(); }

        std::array<NullableString, 2> _inline;
        std::vector<NullableString> _more;  // every text, once there are more than fit in place
        NullableString* _data = _inline.data();
        std::size_t _count = 0;
    };

    // Index of the code, or the bitwise complement of its insertion point.
    std::ptrdiff_t Search(std::string_view code) const;
    void ThrowIfReadOnly() const;
    // A change of the texts leaves the selected text as it was when selected.
    void KeepSelection();

    // The shared default codes, or this text's own copy once a code was added.
    const std::vector<std::string>* _keys;
    std::shared_ptr<const std::vector<std::string>> _ownKeys;
    Texts _values;
    // The selected text is the one at `_selected`, or `_currentValue` when that is negative; selecting
    // copies no text.
    std::ptrdiff_t _selected = -1;
    NullableString _currentValue;
    NullableString _currentLanguageId;
    bool _isReadOnly = false;
};

}  // namespace Ostrik::Data
