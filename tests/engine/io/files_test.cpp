#include "engine/io/files.h"

#include "tests/engine/io/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

TEST(Files, AtomicWriteReplacesTheFileAndLeavesNoTemporaryBehind)
{
    EngineTests::TempFolder folder;
    const auto file = folder / "nested" / "GameData.gdjs";
    ASSERT_TRUE(Engine::Files::WriteAtomic(file, "old"));
    ASSERT_TRUE(Engine::Files::WriteAtomic(file, std::string("new\0bytes", 9)));

    EXPECT_EQ(Engine::Files::ReadAll(file).value_or(""), std::string("new\0bytes", 9));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(Files, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    EngineTests::TempFolder folder;
    const auto file = folder / "prefs";
    ASSERT_TRUE(Engine::Files::WriteAtomic(file, "kept"));
    // A folder in the way of the rename.
    const auto blocked = folder / "blocked";
    std::filesystem::create_directories(blocked / "inside");
    std::string error;
    EXPECT_FALSE(Engine::Files::WriteAtomic(blocked, "lost", &error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_EQ(Engine::Files::ReadAll(file).value_or(""), "kept");
}

TEST(Files, ReadOfAMissingFileGivesNothing)
{
    EngineTests::TempFolder folder;
    EXPECT_FALSE(Engine::Files::ReadAll(folder / "none").has_value());
}

}  // namespace
