/*
 * Creates a uniquely named folder and deletes it on destruction.
 */
#include "tests/engine/io/temp_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace EngineTests
{

TempFolder::TempFolder()
{
    // mkdtemp writes the unique name over the X's in this buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "ostrik-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
    {
        throw std::runtime_error("cannot create a temporary folder");
    }
    _path = pattern;
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace EngineTests
