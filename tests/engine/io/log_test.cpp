/*
 * Checks where log records go: to nested captures, to a file, or nowhere when they are below the
 * minimum level. Each test logs through the static Log calls and reads the result from a
 * LogCapture or from the file, so the log's shared state must be as before once a capture ends.
 */
#include "engine/io/log.h"

#include "tests/engine/io/temp_folder.h"

#include "engine/io/files.h"

#include <gtest/gtest.h>

namespace
{

TEST(Log, CaptureSeesEachRecordAsOneLineWithItsLevel)
{
    Engine::LogCapture capture;
    Engine::Log::Warning("zone moved");
    Engine::Log::Error("two\nlines");
    Engine::Log::Exception("frame", std::runtime_error("boom"));

    ASSERT_EQ(capture->Records().size(), 3u);
    EXPECT_EQ(capture->Lines()[0], "[warning] zone moved");
    EXPECT_EQ(capture->Lines()[1], "[error] two\\nlines");
    // The record keeps the raw line break; only its line form is escaped.
    EXPECT_EQ(capture->Records()[1].message, "two\nlines");
    EXPECT_EQ(capture->Lines()[2], "[error] frame: boom");
    EXPECT_EQ(capture->Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(capture->Contains("boom"));
}

TEST(Log, RecordsBelowTheMinimumLevelReachNoSink)
{
    Engine::LogCapture capture;
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    Engine::Log::Info("quiet");
    Engine::Log::Debug("quieter");
    Engine::Log::Error("loud");
    EXPECT_EQ(capture->Records().size(), 1u);
    EXPECT_EQ(capture->Count("loud"), 1u);
}

TEST(Log, CaptureRestoresTheLogWhenItEnds)
{
    const auto levelBefore = Engine::Log::MinimumLevel();
    const bool stderrBefore = Engine::Log::StderrEnabled();
    // Held by pointer so that reset can end it inside the test, before the restored state is
    // compared.
    auto outer = std::make_unique<Engine::LogCapture>();
    {
        Engine::LogCapture inner;
        Engine::Log::Info("both");
    }
    Engine::Log::Info("outer only");
    // The inner capture did not shut out the outer one: both was logged while the two were alive.
    EXPECT_EQ((*outer)->Count("both"), 1u);
    EXPECT_EQ((*outer)->Count("outer only"), 1u);
    outer.reset();
    EXPECT_EQ(Engine::Log::MinimumLevel(), levelBefore);
    EXPECT_EQ(Engine::Log::StderrEnabled(), stderrBefore);
}

TEST(Log, FileGetsOneLinePerRecord)
{
    EngineTests::TempFolder folder;
    Engine::LogCapture capture;
    ASSERT_TRUE(Engine::Log::OpenFile(folder / "game.log"));
    Engine::Log::Info("first");
    Engine::Log::Error("second\r\nrecord");
    Engine::Log::CloseFile();
    Engine::Log::Info("after close");

    // CR and LF are written as visible escapes, so a record cannot spread over two lines.
    EXPECT_EQ(Engine::Files::ReadAll(folder / "game.log").value_or(""),
              "[info] first\n[error] second\\r\\nrecord\n");
    EXPECT_FALSE(Engine::Log::OpenFile(folder / "missing" / "game.log"));
}

}  // namespace
