#include <gtest/gtest.h>

#include "game/data/documents.h"
#include "game/data/schema.h"

TEST(SchemaTest, Placeholder)
{
    EXPECT_EQ(Ostrik::Data::DocumentSchemas().size(), 74u);
}
