/*
 * Checks the read-only list and dictionary views: reads go through to the wrapped container, while
 * calls that would change it throw NotSupportedException. Views are built with Create or around a
 * shared pointer, and null input must end up as the empty view. Since Empty() hands out one shared
 * list, refusing changes there matters as much as on a filled view.
 */
#include <gtest/gtest.h>

#include "engine/core/exceptions.h"
#include "game/data/model/read_only_dictionary.h"
#include "game/data/model/read_only_list.h"

namespace Ostrik::Data
{
namespace
{

TEST(ReadOnlyListTest, EveryChangeIsRefusedIncludingOnEmpty)
{
    const auto list = ReadOnlyList<int>::Create(std::vector<int>{1, 2});
    // On the empty list Set(0) and RemoveAt(0) are out of range as well, yet NotSupportedException
    // must still be the error, so the refusal comes before any range check.
    for (const ReadOnlyList<int>* view : {&list, &ReadOnlyList<int>::Empty()})
    {
        EXPECT_THROW(view->Add(3), Engine::NotSupportedException);
        EXPECT_THROW(view->Insert(0, 3), Engine::NotSupportedException);
        EXPECT_THROW(view->Set(0, 3), Engine::NotSupportedException);
        EXPECT_THROW(view->RemoveAt(0), Engine::NotSupportedException);
        EXPECT_THROW(view->Remove(1), Engine::NotSupportedException);
        EXPECT_THROW(view->Clear(), Engine::NotSupportedException);
    }
    EXPECT_EQ(list.Count(), 2);
    // With two elements, index 2 is the first one past the end; reads do check the range.
    EXPECT_THROW(static_cast<void>(list[2]), Engine::ArgumentOutOfRangeException);
}

TEST(ReadOnlyListTest, CreateOfNullIsTheSharedEmpty)
{
    const auto empty = ReadOnlyList<int>::Create(std::shared_ptr<const std::vector<int>>());
    EXPECT_TRUE(empty.IsSameList(ReadOnlyList<int>::Empty()));
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.GetHashCode(), ReadOnlyList<int>::Empty().GetHashCode());
}

TEST(ReadOnlyListTest, EqualityIsElementWiseInOrder)
{
    const auto a = ReadOnlyList<int>::Create(std::vector<int>{1, 2});
    const auto b = ReadOnlyList<int>::Create(std::vector<int>{1, 2});
    const auto c = ReadOnlyList<int>::Create(std::vector<int>{2, 1});
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);
    EXPECT_EQ(a.ToString(), "2");
}

TEST(ReadOnlyListTest, QueriesReadTheWrappedList)
{
    const auto list = ReadOnlyList<int>::Create(std::vector<int>{5, 6, 5});
    // The search starts at index 1, so it passes over the 5 at index 0 and finds the one at 2.
    EXPECT_EQ(list.IndexOf(5, 1), 2);
    EXPECT_EQ(list.LastIndexOf(5), 2);
    EXPECT_EQ(list.FindIndex([](int v) { return v > 5; }), 1);
    // No element exceeds 9, so Find gives the int default 0, which a caller can't tell from a
    // found 0.
    EXPECT_EQ(list.Find([](int v) { return v > 9; }), 0);
    EXPECT_EQ(list.GetRange(1, 2), (std::vector<int>{6, 5}));
    // The arguments are start and count: two elements from index 2 would need index 3 of a list of
    // three.
    EXPECT_THROW(list.GetRange(2, 2), Engine::ArgumentOutOfRangeException);
}

TEST(ReadOnlyDictionaryTest, RefusesChangesAndMissingKeys)
{
    using View = ReadOnlyDictionary<std::string, int>;
    const View view(std::make_shared<const View::Map>(View::Map{{"a", 1}}));
    EXPECT_THROW(view.Add("b", 2), Engine::NotSupportedException);
    EXPECT_THROW(view.Remove("a"), Engine::NotSupportedException);
    EXPECT_THROW(view.Clear(), Engine::NotSupportedException);
    EXPECT_THROW(static_cast<void>(view["b"]), Engine::KeyNotFoundException);
    EXPECT_THROW(static_cast<void>(View::Empty()["a"]), Engine::KeyNotFoundException);
    // Starts at 7 so that the 0 below proves that a failed lookup overwrites the output.
    int value = 7;
    EXPECT_FALSE(view.TryGetValue("b", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(view.TryGetValue("a", value));
    EXPECT_EQ(value, 1);
}

TEST(ReadOnlyDictionaryTest, EqualsAPlainMapWithTheSamePairs)
{
    using View = ReadOnlyDictionary<int, int>;
    const View::Map map{{1, 10}, {2, 20}};
    const View view(std::make_shared<const View::Map>(map));
    EXPECT_TRUE(view == map);
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_FALSE((view == View::Map{{1, 10}}));
    EXPECT_TRUE(View::Empty() == View::Create(nullptr));
}

}  // namespace
}  // namespace Ostrik::Data
