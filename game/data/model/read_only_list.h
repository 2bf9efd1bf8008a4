/*
 * Gives read access to a shared vector, with searches, copies and conversions, and throws from
 * every operation that would change it. Reads go through InnerList, which puts one static empty
 * list in place of a null pointer. The shorter search overloads fill in a range and pass it to the
 * fullest one, where CheckRange tests it before an element is touched. Elements are compared with
 * FieldEquals, and the free functions at the end extend that comparison and the hash to fields
 * that are lists themselves.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/exceptions.h"
#include "game/data/model/field_values.h"

namespace Ostrik::Data
{

// A read-only view over a list that documents and lookups hand out. Copies of a view share the
// wrapped list; the view never changes it and its creator must not change it afterwards.
template <class T>
class ReadOnlyList
{
public:
    using List = std::vector<T>;
    using const_iterator = typename List::const_iterator;

    // The empty view: no wrapped list.
    ReadOnlyList() = default;
    explicit ReadOnlyList(std::shared_ptr<const List> list) : _list(std::move(list)) {}

    static const ReadOnlyList& Empty()
    {
        static const ReadOnlyList empty;
        return empty;
    }
    // One object per element type; its fixed address lets IsSameList and Equals treat views
    // without a list as the same.
    static const List& EmptyList()
    {
        static const List empty;
        return empty;
    }
    // A null pointer gives a copy of the empty view, so the caller needn't check it.
    static ReadOnlyList Create(std::shared_ptr<const List> list)
    {
        return list ? ReadOnlyList(std::move(list)) : Empty();
    }
    // Moves the vector into shared storage of its own, so nobody outside can change it afterwards.
    static ReadOnlyList Create(List list) { return Create(std::make_shared<const List>(std::move(list))); }

    const T& operator[](std::size_t index) const
    {
        // The index is unsigned, so a negative int arrives as a huge number and fails this one
        // test too.
        if (index >= InnerList().size())
            throw Engine::ArgumentOutOfRangeException(
                "index",
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        return InnerList()[index];
    }
    int Count() const noexcept { return static_cast<int>(InnerList().size()); }
    bool IsReadOnly() const noexcept { return true; }
    const_iterator begin() const noexcept { return InnerList().begin(); }
    const_iterator end() const noexcept { return InnerList().end(); }

    // Starting exactly at Count() is allowed and searches nothing, giving -1; starting beyond it
    // makes the count negative and throws.
    int IndexOf(const T& item, int index = 0) const { return IndexOf(item, index, Count() - index); }
    int IndexOf(const T& item, int index, int count) const
    {
        CheckRange(index, count);
        for (int i = index; i < index + count; ++i)
            if (ElementEquals(InnerList()[i], item))
                return i;
        return -1;
    }
    int LastIndexOf(const T& item) const
    {
        // An empty list gives -1 right away, since it has no last index to start from.
        return Count() == 0 ? -1 : LastIndexOf(item, Count() - 1, Count());
    }
    // Searches from `index` down to 0, which is `index` + 1 elements.
    int LastIndexOf(const T& item, int index) const { return LastIndexOf(item, index, index + 1); }
    int LastIndexOf(const T& item, int index, int count) const
    {
        // `index` is the upper end of a backward range, while CheckRange wants the lower one. With
        // `index` 4 and `count` 3 the range is 4, 3, 2, so it checks start 2 and length 3, which
        // requires at least 5 elements.
        CheckRange(index - count + 1, count);
        for (int i = index; i > index - count; --i)
            if (ElementEquals(InnerList()[i], item))
                return i;
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    template <class Predicate>
    T Find(Predicate&& match) const
    {
        for (const T& item : InnerList())
            if (match(item))
                return item;
        // No match gives a default T, which looks the same as a matching element of that value;
        // FindIndex tells them apart by returning -1.
        return T{};
    }
    template <class Predicate>
    T FindLast(Predicate&& match) const
    {
        // Walks from the back, so the first match met is the last in list order.
        for (auto it = InnerList().rbegin(); it != InnerList().rend(); ++it)
            if (match(*it))
                return *it;
        return T{};
    }
    template <class Predicate>
    int FindIndex(Predicate&& match) const
    {
        // `match` is passed on as an lvalue, so the caller's own predicate object is used and any
        // state it gathers stays with it.
        return FindIndex(0, Count(), match);
    }
    template <class Predicate>
    int FindIndex(int startIndex, Predicate&& match) const
    {
        return FindIndex(startIndex, Count() - startIndex, match);
    }
    template <class Predicate>
    int FindIndex(int startIndex, int count, Predicate&& match) const
    {
        // Checked even when `count` is 0, so a start outside the list throws instead of giving -1.
        CheckRange(startIndex, count);
        for (int i = startIndex; i < startIndex + count; ++i)
            if (match(InnerList()[i]))
                return i;
        return -1;
    }
    template <class Predicate>
    int FindLastIndex(Predicate&& match) const
    {
        return Count() == 0 ? -1 : FindLastIndex(Count() - 1, Count(), match);
    }
    template <class Predicate>
    int FindLastIndex(int startIndex, Predicate&& match) const
    {
        // Covers `startIndex` down to 0.
        return FindLastIndex(startIndex, startIndex + 1, match);
    }
    template <class Predicate>
    int FindLastIndex(int startIndex, int count, Predicate&& match) const
    {
        // Turns the backward range into its lowest index and length, as LastIndexOf does: start 2
        // and count 2 check from 1 and visit 2, then 1.
        CheckRange(startIndex - count + 1, count);
        for (int i = startIndex; i > startIndex - count; --i)
            if (match(InnerList()[i]))
                return i;
        return -1;
    }
    template <class Predicate>
    bool Exists(Predicate&& match) const
    {
        return FindIndex(match) >= 0;
    }
    template <class Predicate>
    bool TrueForAll(Predicate&& match) const
    {
        // Stops at the first failure; an empty list gives true.
        for (const T& item : InnerList())
            if (!match(item))
                return false;
        return true;
    }
    template <class Action>
    void ForEach(Action&& action) const
    {
        for (const T& item : InnerList())
            action(item);
    }
    template <class Predicate>
    List FindAll(Predicate&& match) const
    {
        // Holds copies in list order, so changing the result leaves the view alone.
        List found;
        for (const T& item : InnerList())
            if (match(item))
                found.push_back(item);
        return found;
    }
    template <class Converter>
    auto ConvertAll(Converter&& converter) const
    {
        // The decay lets a converter return a reference: the result then stores values, as a
        // vector can't hold references.
        std::vector<std::decay_t<decltype(converter(std::declval<const T&>()))>> converted;
        converted.reserve(InnerList().size());
        for (const T& item : InnerList())
            converted.push_back(converter(item));
        return converted;
    }
    List GetRange(int index, int count) const
    {
        // Must come before the iterator arithmetic, which is undefined beyond the vector's end.
        CheckRange(index, count);
        return List(InnerList().begin() + index, InnerList().begin() + index + count);
    }
    // A full copy that belongs to the caller; ToArray gives the same.
    List ToList() const { return InnerList(); }
    List ToArray() const { return InnerList(); }
    void CopyTo(std::vector<T>& array, int arrayIndex) const
    {
        // Tested before copying, so a failed call writes nothing. Elements are assigned over
        // existing ones: 2 elements at `arrayIndex` 3 need an array of at least 5.
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + InnerList().size() > array.size())
            throw Engine::ArgumentException("Destination array was not long enough.", "arrayIndex");
        std::copy(InnerList().begin(), InnerList().end(), array.begin() + arrayIndex);
    }

    // The list interface's changing operations; a view refuses every one of them.
    [[noreturn]] void Set(int, const T&) const { Refuse(); }
    [[noreturn]] void Insert(int, const T&) const { Refuse(); }
    [[noreturn]] void RemoveAt(int) const { Refuse(); }
    [[noreturn]] void Add(const T&) const { Refuse(); }
    [[noreturn]] void Clear() const { Refuse(); }
    // No return statement is needed, because Refuse always throws.
    [[noreturn]] bool Remove(const T&) const { Refuse(); }

    // Element-wise equality; the views themselves are not hash keys, so the hash is the wrapped list's
    // identity.
    bool Equals(const ReadOnlyList& other) const
    {
        if (&InnerList() == &other.InnerList())
            return true;
        // Equal counts keep the index below within both lists.
        if (Count() != other.Count())
            return false;
        for (std::size_t i = 0; i < InnerList().size(); ++i)
            if (!ElementEquals(InnerList()[i], other.InnerList()[i]))
                return false;
        return true;
    }
    // Based on the address of the wrapped list, so copies of one view agree; FieldHash below reads
    // the elements instead when there are some.
    std::int32_t GetHashCode() const noexcept { return HashIdentity(&InnerList()); }
    std::string ToString() const { return std::to_string(Count()); }
    friend bool operator==(const ReadOnlyList& a, const ReadOnlyList& b) { return a.Equals(b); }

    // The same wrapped list (both empty views count as one).
    bool IsSameList(const ReadOnlyList& other) const noexcept { return &InnerList() == &other.InnerList(); }

private:
    // The one place that handles a null `_list`; new methods should read through it.
    const List& InnerList() const noexcept { return _list ? *_list : EmptyList(); }
    void CheckRange(int index, int count) const
    {
        // An empty range at the very end passes: with 3 elements, index 3 and count 0 are
        // accepted, while index 3 and count 1 throw.
        if (index < 0 || count < 0 || index + count > Count())
            throw Engine::ArgumentOutOfRangeException(
                "index",
                "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    static bool ElementEquals(const T& a, const T& b) { return FieldEquals(a, b); }
    [[noreturn]] static void Refuse() { throw Engine::NotSupportedException(""); }

    // Null in a default view. Otherwise it keeps the list, and references to its elements, alive
    // as long as any copy of the view.
    std::shared_ptr<const List> _list;
};

// List fields compare element-wise and hash as the sum of their elements; an empty list hashes as
// the shared empty list's identity.
template <class T>
bool FieldEquals(const ReadOnlyList<T>& a, const ReadOnlyList<T>& b)
{
    // For a list of lists, the element comparison inside Equals finds this overload again, so
    // nested lists are compared by content at every depth.
    return a.Equals(b);
}

template <class T>
std::int32_t FieldHash(const ReadOnlyList<T>& list)
{
    if (list.Count() == 0)
        return list.GetHashCode();
    std::int32_t sum = 0;
    // A sum ignores order: lists with the same elements in another order share a hash, and Equals
    // tells them apart. An element that is itself a list comes back to this function.
    for (const T& item : list)
        sum = WrappingAdd(sum, FieldHash(item));
    return sum;
}

}  // namespace Ostrik::Data
