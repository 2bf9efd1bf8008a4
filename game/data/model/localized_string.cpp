/*
 * Keeps the texts of a LocalizedString in two parallel sequences, the codes in `_keys` and the
 * texts in `_values`, both in the order of KeyComparer. Reads and writes by code go through
 * Search, whose negative result tells Set where a new code belongs. Codes start as one list shared
 * by the whole program, and adding a code gives the object a list of its own. Set and Clear first
 * freeze the selected text through KeepSelection, so Value goes on giving the text chosen by the
 * last SetLanguage until a language is selected again.
 */
#include "game/data/model/localized_string.h"

#include <algorithm>
#include <numeric>

#include "engine/core/exceptions.h"
#include "engine/core/fnv1a.h"
#include "engine/core/utf8.h"
#include "game/data/model/data_value.h"

namespace Ostrik::Data
{

namespace
{

// Search bisects this list, so its codes must stand in KeyComparer order. The static owner keeps
// the list alive, which lets the default constructor hold a bare pointer to it.
const std::shared_ptr<const std::vector<std::string>>& SharedDefaultKeys()
{
    static const auto keys =
        std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"en-US", "ru-RU"});
    return keys;
}

const NullableString& NullText()
{
    // Get and Value return references, so "no text" needs an object that outlives the call.
    static const NullableString none;
    return none;
}

// Upper-cases the letters that have a simple one-to-one case pair: ASCII, Latin-1, Greek and Cyrillic.
char32_t FoldLetter(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    // 0xF7 is the division sign and 0x3C2 the final sigma; neither has its capital 0x20 below.
    // 0xFF is left out too, since its capital lies outside Latin-1.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
        return c - 0x20;
    // This row of Cyrillic sits 0x50 above its capitals: 0x451 becomes 0x401.
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

// One folded code point; ASCII, the bulk of codes and texts, skips the decoder.
char32_t NextFolded(std::string_view text, std::size_t& i)
{
    // `i` must be below the text's size; it is moved past the bytes read. The cast matters because
    // a signed char would make bytes from 0x80 up negative and pass them off as ASCII.
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
    {
        ++i;
        return lead >= 'a' && lead <= 'z' ? lead - 0x20 : lead;
    }
    // Two-byte sequences (Latin-1, Greek, Cyrillic) decoded in place, as the decoder would.
    if (lead >= 0xC2 && lead <= 0xDF && i + 1 < text.size())
    {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        // Without a valid continuation byte `i` stays where it is, and the general decoder below
        // deals with the sequence.
        if ((next & 0xC0) == 0x80)
        {
            i += 2;
            // Bytes D1 91 give (0x11 << 6) | 0x11 = 0x451, which folds to 0x401.
            return FoldLetter(static_cast<char32_t>(((lead & 0x1F) << 6) | (next & 0x3F)));
        }
    }
    return FoldLetter(Engine::Utf8::Next(text, i));
}

// Exact equality. Codes are a few bytes, quicker compared in place than through a library call.
bool SameCode(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Compares folded code points, not bytes. When one text is the start of the other, the shorter
// comes first: "en" sorts before "EN-us".
int CompareIgnoringCase(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
    {
        const char32_t x = NextFolded(a, i);
        const char32_t y = NextFolded(b, j);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

// Mixes the same folded code points that CompareIgnoringCase compares, so texts equal there hash
// alike here. A change to the folding must reach both.
std::int32_t HashIgnoringCase(std::string_view text)
{
    Engine::Fnv1a32 hash;
    for (std::size_t i = 0; i < text.size();)
        hash.Mix(static_cast<std::uint32_t>(NextFolded(text, i)));
    return static_cast<std::int32_t>(hash.Value());
}

}  // namespace

const std::vector<std::string>& LocalizedString::DefaultLanguageIds()
{
    return *SharedDefaultKeys();
}

int LocalizedString::KeyComparer(std::string_view a, std::string_view b)
{
    return CompareIgnoringCase(a, b);
}

LocalizedString::Texts::Texts(std::size_t count) : _count(count)
{
    // Up to two texts use the in-place slots, which start out null; a larger count puts every text
    // in `_more`.
    if (count > _inline.size())
        _more.resize(count);
    Point();
}

// `_data` can't be copied along, as it would point into the other object's slots; Point aims it at
// this object's own storage. Declaring the copy operations also suppresses the implicit moves, so
// moving a Texts copies it and ends in Point as well.
LocalizedString::Texts::Texts(const Texts& other)
    : _inline(other._inline), _more(other._more), _count(other._count)
{
    Point();
}

LocalizedString::Texts& LocalizedString::Texts::operator=(const Texts& other)
{
    _inline = other._inline;
    _more = other._more;
    _count = other._count;
    Point();
    return *this;
}

// `at` runs from 0 to the current count, where the count itself means appending.
void LocalizedString::Texts::Insert(std::size_t at, NullableString text)
{
    if (_more.empty() && _count < _inline.size())
    {
        // Works from the back because the ranges overlap: with one text and `at` 0, slot 0 moves
        // to slot 1 before the new text takes slot 0.
        std::move_backward(_inline.begin() + static_cast<std::ptrdiff_t>(at),
                           _inline.begin() + static_cast<std::ptrdiff_t>(_count),
                           _inline.begin() + static_cast<std::ptrdiff_t>(_count + 1));
        _inline[at] = std::move(text);
        ++_count;
        return;
    }
    // The in-place slots are full, so all texts move to the list together; Point picks one storage
    // for every text, never a mix.
    if (_more.empty())
    {
        _more.reserve(_count + 1);
        for (std::size_t i = 0; i < _count; ++i)
            _more.push_back(std::move(_inline[i]));
        _inline.fill(NullableString());
    }
    _more.insert(_more.begin() + static_cast<std::ptrdiff_t>(at), std::move(text));
    ++_count;
    // The texts may have just left the slots, or the list may have reallocated; either way `_data`
    // is stale until this call.
    Point();
}

// `_keys` is declared before `_values`, so it is already set when its size is read here.
LocalizedString::LocalizedString() : _keys(SharedDefaultKeys().get()), _values(_keys->size()) {}

std::shared_ptr<LocalizedString> LocalizedString::Create(const DataMap* map)
{
    if (map == nullptr)
        return nullptr;
    // The default codes are there from the start, so one that the map lacks stays with a null
    // text.
    auto text = std::make_shared<LocalizedString>();
    for (const auto& [key, value] : *map)
    {
        if (key == "notes")
            continue;
        // Keys that differ only in case land on the same code, and the later one in map order
        // wins.
        text->Set(key, value.IsNull() ? NullableString() : NullableString(value.ToString()));
    }
    return text;
}

std::ptrdiff_t LocalizedString::Search(std::string_view code) const
{
    // Codes are unique ignoring case, so a code spelt exactly as stored is that one; data almost
    // always spells them so.
    for (std::size_t i = 0; i < _keys->size(); ++i)
        if (SameCode((*_keys)[i], code))
            return static_cast<std::ptrdiff_t>(i);
    // For "fr-FR" among "en-US" and "ru-RU", `low` ends at 1 and the result is ~1 = -2; Set turns
    // it back into position 1 with another complement.
    std::ptrdiff_t low = 0, high = static_cast<std::ptrdiff_t>(_keys->size()) - 1;
    while (low <= high)
    {
        const std::ptrdiff_t middle = low + (high - low) / 2;
        const int order = KeyComparer((*_keys)[static_cast<std::size_t>(middle)], code);
        if (order == 0)
            return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    // A complement, not a minus sign, keeps position 0 distinct from a hit: ~0 is -1.
    return ~low;
}

void LocalizedString::ThrowIfReadOnly() const
{
    if (_isReadOnly)
        throw Engine::InvalidOperationException("This LocalizedString is read-only and can't be changed.");
}

const NullableString& LocalizedString::Get(std::string_view code) const
{
    const std::ptrdiff_t index = Search(code);
    return index >= 0 ? _values[static_cast<std::size_t>(index)] : NullText();
}

// Copies the selected text out before a write can change or shift it. Afterwards `_selected` is
// negative, so further writes return at once. If the kept text is null, Value still falls back to
// the first text present, which may be one set later.
void LocalizedString::KeepSelection()
{
    if (_selected < 0)
        return;
    _currentValue = _values[static_cast<std::size_t>(_selected)];
    _selected = -1;
}

void LocalizedString::Set(std::string_view code, NullableString text)
{
    ThrowIfReadOnly();
    // Must come before any change: overwriting would replace the selected text, and inserting
    // would leave `_selected` on a neighbour.
    KeepSelection();
    const std::ptrdiff_t index = Search(code);
    if (index >= 0)
    {
        // The code keeps its stored spelling, even if the caller's differs in case.
        _values[static_cast<std::size_t>(index)] = std::move(text);
        return;
    }
    // A new list of codes on every addition: code lists are shared, by copies of this text too, and
    // never change.
    auto keys = std::make_shared<std::vector<std::string>>(*_keys);
    const auto at = static_cast<std::size_t>(~index);
    keys->insert(keys->begin() + static_cast<std::ptrdiff_t>(at), std::string(code));
    _values.Insert(at, std::move(text));
    // Taken before the move below, which leaves `keys` null. `_keys` and `_ownKeys` must name the
    // same list from here on.
    _keys = keys.get();
    _ownKeys = std::move(keys);
}

// Changes only the selection, so it works on a read-only text too.
void LocalizedString::SetLanguage(std::string_view languageId, std::string_view fallbackLanguageId)
{
    // Every caller passes one code twice; a different fallback is selected after the first code and wins.
    for (const std::string_view code : {languageId, fallbackLanguageId})
    {
        const std::ptrdiff_t index = Search(code);
        _selected = index;
        // A known code is read through its index. An unknown one gets an empty but present text,
        // so Value returns that and doesn't fall back to another language.
        if (index >= 0)
            _currentValue.reset();
        else
            _currentValue.emplace();
        _currentLanguageId = std::string(code);
        if (languageId == fallbackLanguageId)
            break;
    }
}

const NullableString& LocalizedString::Value() const
{
    // Both branches are const lvalues of one type, so the reference binds without copying a text.
    const NullableString& current =
        _selected >= 0 ? _values[static_cast<std::size_t>(_selected)] : _currentValue;
    // Tests presence, not length: an empty text counts as selected.
    if (current)
        return current;
    for (const NullableString& text : _values.All())
        if (text)
            return text;
    return NullText();
}

bool LocalizedString::ContainsKey(std::string_view code) const
{
    return Search(code) >= 0;
}

bool LocalizedString::Remove(std::string_view code)
{
    // True means that the code is known, even if its text was already null. On a read-only text an
    // unknown code gives false, while a known one makes Set throw.
    if (!ContainsKey(code))
        return false;
    Set(code, NullableString());
    return true;
}

bool LocalizedString::Remove(const Pair& pair)
{
    // Checked first, so a read-only text throws here whether or not the pair matches.
    ThrowIfReadOnly();
    return Contains(pair) && Remove(pair.first);
}

bool LocalizedString::TryGetValue(std::string_view code, NullableString& text) const
{
    text = Get(code);
    // False for a known code with a null text as well; ContainsKey tells the two cases apart.
    return text.has_value();
}

void LocalizedString::Clear()
{
    ThrowIfReadOnly();
    KeepSelection();
    for (NullableString& text : _values.All())
        text.reset();
}

bool LocalizedString::Contains(const Pair& pair) const
{
    // The code matches ignoring case but the text must match exactly. An absent code reads as
    // null, so it matches a pair whose text is null.
    return Get(pair.first) == pair.second;
}

void LocalizedString::CopyTo(std::vector<Pair>& array, int arrayIndex) const
{
    if (arrayIndex < 0)
        throw Engine::ArgumentOutOfRangeException("arrayIndex");
    // Stops at the end of the array without an error: an array of 3 with `arrayIndex` 2 receives
    // one pair.
    for (std::size_t i = 0; i < _keys->size() && static_cast<std::size_t>(arrayIndex) + i < array.size(); ++i)
        array[static_cast<std::size_t>(arrayIndex) + i] = Pair((*_keys)[i], _values[i]);
}

std::vector<LocalizedString::Pair> LocalizedString::Pairs() const
{
    std::vector<Pair> pairs;
    pairs.reserve(_keys->size());
    for (std::size_t i = 0; i < _keys->size(); ++i)
        pairs.emplace_back((*_keys)[i], _values[i]);
    return pairs;
}

bool LocalizedString::Equals(const LocalizedString& other) const
{
    if (this == &other)
        return true;
    if (_keys->size() != other._keys->size())
        return false;
    // Both code lists are sorted the same way, so equal sets of codes line up by position. The
    // selection, the current language and the read-only flag play no part.
    for (std::size_t i = 0; i < _keys->size(); ++i)
    {
        if (KeyComparer((*_keys)[i], (*other._keys)[i]) != 0)
            return false;
        const NullableString& mine = _values[i];
        const NullableString& theirs = other._values[i];
        // Presence is compared first, so `*theirs` is read only when both texts exist; null and an
        // empty text differ.
        if (mine.has_value() != theirs.has_value() || (mine && CompareIgnoringCase(*mine, *theirs) != 0))
            return false;
    }
    return true;
}

std::int32_t LocalizedString::GetHashCode() const
{
    // Folded like the equality, so texts that differ only in case hash alike.
    std::int32_t sum = 0;
    // Null hashes like an empty text, and codes are left out. Equals still separates such texts;
    // they merely share a hash.
    for (const NullableString& text : _values.All())
        sum = WrappingAdd(sum, HashIgnoringCase(text ? std::string_view(*text) : std::string_view()));
    return sum;
}

}  // namespace Ostrik::Data
