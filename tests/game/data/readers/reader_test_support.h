#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <istream>
#include <memory>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "game/data/readers/json_reader.h"
#include "game/data/readers/reader.h"
#include "game/data/readers/string_lookup_table.h"

namespace Ostrik::Data::Testing
{

inline std::shared_ptr<TextReader> TextOf(std::string bytes, TextEncoding encoding = TextEncoding::Utf8)
{
    return std::make_shared<TextReader>(std::make_shared<std::istringstream>(std::move(bytes)), encoding);
}

inline std::unique_ptr<JsonReader> Json(std::string text, int bufferSize = JsonReader::DEFAULT_BUFFER_SIZE)
{
    return std::make_unique<JsonReader>(TextOf(std::move(text)), false, bufferSize);
}

// One token as a test compares it: kind, declared type and text of the value.
struct Token
{
    ReaderToken token;
    TypeCode type;
    std::string text;

    friend bool operator==(const Token&, const Token&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Token& token)
{
    return out << ReaderTokenName(token.token) << "(" << TypeName(token.type) << "):" << token.text;
}

// Every token up to and including EndOfStream.
inline std::vector<Token> Tokens(Reader& reader)
{
    std::vector<Token> tokens;
    for (;;)
    {
        const bool more = reader.NextToken();
        const ReaderNode node = reader.Node();
        tokens.push_back({node.Token(), node.ValueType(), node.AsString()});
        if (!more)
            return tokens;
    }
}

// Every known text of up to 20 bytes and its near misses (first or last character changed, one more,
// one fewer), then a few texts outside ASCII, one of them not UTF-8.
inline std::vector<std::string> NamesAndNearMisses()
{
    const StringLookupTable& table = Reader::SharedStringsLookupTable();
    std::vector<std::string> names;
    std::set<std::size_t> lengths;
    for (const std::string_view known : SharedStrings())
    {
        if (known.size() > 20 || table.KnownText(known).data() == nullptr)
            continue;
        lengths.insert(known.size());
        const std::string name(known);
        names.push_back(name);
        std::string first = name, last = name;
        first.front() = first.front() == '~' ? '!' : '~';
        last.back() = last.back() == '~' ? '!' : '~';
        names.insert(names.end(), {first, last, name + "x"});
        if (name.size() > 1)
            names.push_back(name.substr(0, name.size() - 1));
    }
    EXPECT_EQ(lengths.size(), 20u);
    EXPECT_GT(names.size(), 1000u);
    names.insert(names.end(),
                 {"caf\xC3\xA9", "\xD0\x98\xD0\xBC\xD1\x8F", "bad\xFF", "\xC3", "\xE2\x82\xACuro12345678"});
    return names;
}

// Memory that ends right before a page that cannot be read: a read past the input's last byte
// faults instead of going unnoticed.
class GuardedBuffer : public std::streambuf
{
public:
    template <class Bytes>
    explicit GuardedBuffer(const Bytes& bytes)
    {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        _size = (bytes.size() + page - 1) / page * page + page;
        void* memory = mmap(nullptr, _size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        EXPECT_NE(memory, MAP_FAILED);
        _memory = static_cast<char*>(memory);
        EXPECT_EQ(mprotect(_memory + _size - page, page, PROT_NONE), 0);
        char* begin = _memory + _size - page - bytes.size();
        std::memcpy(begin, bytes.data(), bytes.size());
        setg(begin, begin, begin + bytes.size());
    }
    ~GuardedBuffer() override { munmap(_memory, _size); }

private:
    char* _memory = nullptr;
    std::size_t _size = 0;
};

struct GuardedStream : std::istream
{
    template <class Bytes>
    explicit GuardedStream(const Bytes& bytes) : std::istream(nullptr), buffer(bytes)
    {
        rdbuf(&buffer);
    }
    GuardedBuffer buffer;
};

// A reader that stands still at a given token and position.
class FakeReader final : public Reader
{
public:
    FakeReader(ReaderNode node, std::int64_t line, std::int64_t column)
        : Reader(nullptr), _node(node), _line(line), _column(column)
    {
    }

    ReaderNode Node() override { return _node; }
    std::int64_t LineNumber() const override { return _line; }
    std::int64_t ColumnNumber() const override { return _column; }
    bool NextToken() override { return false; }
    void Dispose() override {}

private:
    ReaderNode _node;
    std::int64_t _line;
    std::int64_t _column;
};

}  // namespace Ostrik::Data::Testing
