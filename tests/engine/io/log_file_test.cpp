/*
 * Checks that an open log file receives each record as one line, without taking records away from
 * a capture that was there first.
 */
#include "engine/io/log_file.h"

#include "tests/engine/io/temp_folder.h"

#include "engine/io/files.h"

#include <gtest/gtest.h>

namespace
{

TEST(LogFile, CopiesEachRecordAsOneLineAndKeepsTheEarlierReceiver)
{
    EngineTests::TempFolder folder;
    // The capture starts before the file opens, so its three entries, against two lines in the
    // file, show that opening and closing leave it in place.
    Engine::ScopedLogCapture capture;
    ASSERT_TRUE(Engine::LogFile::Open(folder / "game.log"));
    Engine::Debug::Log("first");
    Engine::Debug::LogError("second\r\nrecord");
    Engine::LogFile::Close();
    Engine::Debug::LogWarning("after close");

    EXPECT_EQ(Engine::Files::ReadAll(folder / "game.log").value_or(""),
              "[info] first\n[error] second\\r\\nrecord\n");
    ASSERT_EQ(capture.entries().size(), 3u);
    EXPECT_EQ(capture.entries()[1].message, "second\r\nrecord");
    EXPECT_FALSE(Engine::LogFile::IsOpen());
}

TEST(LogFile, UnopenableFileIsRefused)
{
    EngineTests::TempFolder folder;
    EXPECT_FALSE(Engine::LogFile::Open(folder / "missing" / "game.log"));
    EXPECT_FALSE(Engine::LogFile::IsOpen());
}

}  // namespace
