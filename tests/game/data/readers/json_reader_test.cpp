#include <gtest/gtest.h>

#include <sstream>

#include "game/data/readers/json_reader.h"

namespace Ostrik::Data
{
TEST(JsonReaderSmoke, Reads)
{
    auto text = std::make_shared<TextReader>(std::make_shared<std::istringstream>("{\"a\": 12}"));
    JsonReader reader(text);
    EXPECT_EQ(reader.Node().Token(), ReaderToken::BeginObject);
}
}  // namespace Ostrik::Data
