#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/readers/json_reader.h"
#include "game/data/readers/reader.h"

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
