/*
 * Checks whole-file writes that go through a temporary file and a rename, reads of the result, and
 * the clearing of temporaries left by writes that were cut off. Every test works in its own
 * temporary folder and judges by what is on disk afterwards. A write either replaces its target
 * completely or reports failure and leaves what was there.
 */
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
    // The folder "nested" does not exist yet, so the write has to create it.
    ASSERT_TRUE(Engine::Files::WriteAtomic(file, "old"));
    // The length is given because the text holds a zero byte: 3 + 1 + 5 = 9. Without it the string
    // would end after "new".
    ASSERT_TRUE(Engine::Files::WriteAtomic(file, std::string("new\0bytes", 9)));

    EXPECT_EQ(Engine::Files::ReadAll(file).value_or(""), std::string("new\0bytes", 9));
    int entries = 0;
    // The iterator also lists names with a leading dot, so a leftover temporary would make the
    // count 2.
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
    // A folder with something in it cannot be replaced by renaming a file onto it, so the write
    // gets as far as its last step and fails there.
    std::filesystem::create_directories(blocked / "inside");
    std::string error;
    EXPECT_FALSE(Engine::Files::WriteAtomic(blocked, "lost", &error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_EQ(Engine::Files::ReadAll(file).value_or(""), "kept");
}

// A write cut off before its rename leaves its temporary behind; the next start clears exactly those.
TEST(Files, StrayTemporariesOfCutOffWritesAreRemovedAndNothingElse)
{
    EngineTests::TempFolder folder;
    ASSERT_TRUE(Engine::Files::WriteAtomic(folder / "GameData.gdjs", "whole"));
    // A temporary is named with a dot, the target's name, another dot and six letters or digits.
    // The target ".hidden" therefore gives a name with two leading dots.
    const char* const stray[] = {".GameData.gdjs.a1B2c3", ".preferences.json.XyZ789", "..hidden.000000"};
    // Near misses of that pattern: endings of five or seven characters, a hyphen in the ending, no
    // leading dot, and an empty name between the dots.
    const char* const kept[] = {"GameData.gdjs",
                                ".GameData.gdjs",
                                ".GameData.gdjs.a1B2c",
                                ".GameData.gdjs.a1B2c3d",
                                ".GameData.gdjs.a1-2c3",
                                "GameData.gdjs.a1B2c3",
                                "..a1B2c3",
                                ".notes.txt"};
    for (const char* name : stray)
        std::ofstream(folder / name) << "cut off";
    // GameData.gdjs already holds "whole" and is not overwritten, because its content is checked
    // again at the end.
    for (const char* name : kept)
        if (!std::filesystem::exists(folder / name))
            std::ofstream(folder / name) << "someone's";
    // A folder and a link of the pattern are not files a write left.
    std::filesystem::create_directories(folder / ".saves.abcdef");
    // The link points at a regular file, so a check that followed links would take it for a stray
    // and remove it.
    std::filesystem::create_symlink(folder / "GameData.gdjs", folder / ".link.abcdef");
    std::filesystem::create_directories(folder / "nested");
    // This name fits the pattern but lies one level down, and the clearing does not enter
    // subfolders.
    std::ofstream(folder / "nested" / ".GameData.gdjs.a1B2c3") << "not ours to judge";

    EXPECT_EQ(Engine::Files::RemoveStrayTemporaries(folder.Path()), 3);
    for (const char* name : stray)
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    EXPECT_TRUE(std::filesystem::is_directory(folder / ".saves.abcdef"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / ".link.abcdef"));
    EXPECT_TRUE(std::filesystem::exists(folder / "nested" / ".GameData.gdjs.a1B2c3"));
    EXPECT_EQ(Engine::Files::ReadAll(folder / "GameData.gdjs").value_or(""), "whole");
    // A folder that does not exist counts as having nothing to remove.
    EXPECT_EQ(Engine::Files::RemoveStrayTemporaries(folder / "missing"), 0);
}

TEST(Files, ReadOfAMissingFileGivesNothing)
{
    EngineTests::TempFolder folder;
    EXPECT_FALSE(Engine::Files::ReadAll(folder / "none").has_value());
}

}  // namespace
