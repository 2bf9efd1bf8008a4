/*
 * Checks where the engine keeps its data and finds its content. The data folder comes from the
 * command line if given there, else from XDG_DATA_HOME, else from HOME; the content folder is the
 * one set, else the source tree. These choices are static state, so the fixture resets them around
 * each test, and changes to the environment are undone at the end of their scope.
 */
#include "engine/io/folders.h"

#include "tests/engine/io/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{

// Sets a variable, or removes it when value is null, and restores the earlier state on
// destruction. Two objects for the same name must be nested, so that the outer one restores last.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : _name(name)
    {
        if (const char* old = std::getenv(name))
        {
            // Copied, because the pointer from getenv may no longer be valid after setenv or
            // unsetenv.
            _old = old;
        }
        if (value)
        {
            ::setenv(name, value, 1);
        }
        else
        {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        if (_old)
        {
            ::setenv(_name, _old->c_str(), 1);
        }
        else
        {
            ::unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* _name;
    // Empty means the variable was not set at all, and the destructor then removes it instead of
    // setting it to an empty text.
    std::optional<std::string> _old;
};

class FoldersTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::Folders::Reset(); }
    void TearDown() override { Engine::Folders::Reset(); }
    EngineTests::TempFolder _temp;
};

TEST_F(FoldersTest, DataFolderFollowsXdgThenHomeAndIsCreated)
{
    {
        ScopedEnv xdg("XDG_DATA_HOME", (_temp / "xdg").c_str());
        EXPECT_EQ(Engine::Folders::Data(), _temp / "xdg" / "ostrik");
        EXPECT_TRUE(std::filesystem::is_directory(_temp / "xdg" / "ostrik"));
    }
    Engine::Folders::Reset();
    // The XDG rules accept absolute paths only, so this value is passed over and HOME decides.
    ScopedEnv relative("XDG_DATA_HOME", "relative/ignored");
    ScopedEnv home("HOME", _temp.Path().c_str());
    EXPECT_EQ(Engine::Folders::Data(), _temp / ".local" / "share" / "ostrik");
}

TEST_F(FoldersTest, DataDirArgumentWinsInBothSpellings)
{
    ScopedEnv xdg("XDG_DATA_HOME", (_temp / "xdg").c_str());
    const std::string spaced = (_temp / "a").string();
    const char* args[] = {"ostrik", "--frames", "10", "--data-dir", spaced.c_str()};
    Engine::Folders::ParseArguments(5, args);
    EXPECT_EQ(Engine::Folders::Data(), _temp / "a");

    const std::string joined = "--data-dir=" + (_temp / "b").string();
    // The last argument has no value after it. It must neither be read past the end nor undo the
    // joined spelling before it.
    const char* args2[] = {"ostrik", joined.c_str(), "--data-dir"};
    Engine::Folders::ParseArguments(3, args2);
    EXPECT_EQ(Engine::Folders::Data(), _temp / "b");
}

TEST_F(FoldersTest, ContentFallsBackToTheSourceTree)
{
    // With nothing set, the build file at its root identifies the source tree.
    EXPECT_TRUE(std::filesystem::exists(Engine::Folders::Content() / "CMakeLists.txt"));
    Engine::Folders::SetContent(_temp.Path());
    EXPECT_EQ(Engine::Folders::Content(), _temp.Path());
}

}  // namespace
