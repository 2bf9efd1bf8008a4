#pragma once

#include <istream>
#include <streambuf>
#include <string>

namespace Bench
{

// Reads a string in place, so a benchmark measures the reader and not a copy into a stream.
class MemoryBuffer : public std::streambuf
{
public:
    explicit MemoryBuffer(const std::string& bytes)
    {
        char* begin = const_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }
};

struct MemoryStream : std::istream
{
    explicit MemoryStream(const std::string& bytes) : std::istream(nullptr), buffer(bytes) { rdbuf(&buffer); }
    MemoryBuffer buffer;
};

}  // namespace Bench
