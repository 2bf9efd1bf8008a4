/*
 * Follows a document reference from bare id to document. Reading it before Resolve throws; Resolve
 * only binds a finder, and the lookup waits for the first Value call. A found document is then
 * kept until the next Resolve, while a null or a document of the wrong type is not kept and is
 * asked for again. Equality, hashing, printing and creation from a map work on the id and the
 * target type, with no finder bound.
 */
#include <gtest/gtest.h>

#include "document_fixtures.h"
#include "engine/core/exceptions.h"

namespace Ostrik::Data
{
namespace
{

using Testing::FakeRegistry;

TEST(DocumentReferenceTest, ValueBeforeResolveNamesTypeAndId)
{
    DocumentReference<Hero> reference(DataValue("hero_1"));
    try
    {
        // The cast discards the result on purpose; only the exception matters here.
        static_cast<void>(reference.Value());
        FAIL() << "no error";
    }
    catch (const Engine::InvalidOperationException& error)
    {
        EXPECT_EQ(error.Message(),
                  "Broken Hero reference with id hero_1. Consider calling Resolve() before using Value.");
    }
}

TEST(DocumentReferenceTest, ResolvesOnceThenKeepsTheDocumentUntilResolvedAgain)
{
    FakeRegistry first, second;
    first.Add("Icon", "icon", std::make_shared<Icon>("icon", "a", std::nullopt));
    // Both registries know the same id but hold different addresses, so the address read back
    // tells which registry answered.
    second.Add("Icon", "icon", std::make_shared<Icon>("icon", "b", std::nullopt));
    DocumentReference<Icon> reference(DataValue("icon"));
    reference.Resolve(first.FindDocument);
    const Icon* icon = reference.Value();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(reference.Value(), icon);
    // Two reads cost one lookup, so the second came from the reference itself.
    EXPECT_EQ(first.lookups, 1);
    reference.Resolve(second.FindDocument);
    EXPECT_EQ(reference.Value()->address, "b");
}

TEST(DocumentReferenceTest, NullResultIsAskedForAgain)
{
    FakeRegistry registry;
    DocumentReference<Icon> reference(DataValue("missing"));
    reference.Resolve(registry.FindDocument);
    EXPECT_EQ(reference.Value(), nullptr);
    EXPECT_EQ(reference.Value(), nullptr);
    EXPECT_EQ(registry.lookups, 2);
}

TEST(DocumentReferenceTest, DocumentOfAnotherTypeIsAnInvalidCastAndNotCached)
{
    FakeRegistry registry;
    // A Portrait filed under the Icon schema: the lookup succeeds and the type check is what
    // fails.
    registry.Add("Icon", "x", std::make_shared<Portrait>("x", "a", std::nullopt));
    DocumentReference<Icon> reference(DataValue("x"));
    reference.Resolve(registry.FindDocument);
    EXPECT_THROW(static_cast<void>(reference.Value()), Engine::InvalidCastException);
    EXPECT_THROW(static_cast<void>(reference.Value()), Engine::InvalidCastException);
    EXPECT_EQ(registry.lookups, 2);
}

TEST(DocumentReferenceTest, ResolveWithoutResolverIsRefused)
{
    DocumentReference<Icon> reference;
    // The null finder is refused at Resolve, not at a later read.
    EXPECT_THROW(reference.Resolve(nullptr), Engine::ArgumentNullException);
}

TEST(DocumentReferenceTest, EqualityIsByTargetTypeAndId)
{
    const DocumentReference<Icon> a(DataValue("x")), b(DataValue("x")), c(DataValue("y"));
    const DocumentReference<Portrait> other(DataValue("x"));
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a.Equals(c));
    EXPECT_FALSE(a.Equals(other));
    EXPECT_FALSE(a.Equals(DocumentReference<Icon>(DataValue(1))));
    // A default reference has a null id, and that hashes to 0.
    EXPECT_EQ(DocumentReference<Icon>().GetHashCode(), 0);
    EXPECT_EQ(a.ToString(), "id: x, schema: Icon");
}

TEST(DocumentReferenceTest, CreateNeedsANonNullId)
{
    // Three ways to have no id: a null entry, no entry, and further down no map at all. Each gives
    // a null reference instead of an exception.
    const DataMap withId{{"Id", "x"}}, nullId{{"Id", nullptr}}, noId{{"Name", "x"}};
    ASSERT_TRUE(DocumentReference<Icon>::Create(&withId));
    EXPECT_EQ(DocumentReference<Icon>::Create(&withId)->Id(), DataValue("x"));
    EXPECT_EQ(DocumentReference<Icon>::Create(&nullId), nullptr);
    EXPECT_EQ(DocumentReference<Icon>::Create(&noId), nullptr);
    EXPECT_EQ(DocumentReference<Icon>::Create(nullptr), nullptr);
}

}  // namespace
}  // namespace Ostrik::Data
