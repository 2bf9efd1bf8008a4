#pragma once

#include <cstdint>
#include <string>

#include "game/data/readers/reader_node.h"

namespace Ostrik::Data
{

class StringLookupTable;

// The token interface shared by the JSON and MessagePack readers; document readers rely on it alone.
class Reader
{
public:
    // Containers open at once beyond this depth are an error: outside data must not exhaust the stack
    // of whoever walks the tokens.
    static constexpr std::int64_t MaxNestingDepth = 256;

    virtual ~Reader() = default;
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The one table of known strings, built on first use and only read afterwards.
    static const StringLookupTable& SharedStringsLookupTable();

    // The text form of the current node.
    std::string ToString() { return Node().ToString(); }

    // The current token; reads the first one when none has been read yet.
    virtual ReaderNode Node() = 0;
    // JSON: 1-based line and column (in UTF-16 code units) of the next character.
    // MessagePack: line 0 and the number of bytes consumed.
    virtual std::int64_t LineNumber() const = 0;
    virtual std::int64_t ColumnNumber() const = 0;
    // False only when the node becomes EndOfStream, which it then stays.
    virtual bool NextToken() = 0;
    // Releases the underlying stream unless the reader was made to leave it open.
    virtual void Dispose() = 0;

protected:
    Reader();
    // A reader without a table (null) makes every text its own value.
    explicit Reader(const StringLookupTable* table) : _stringLookupTable(table) {}

    const StringLookupTable* _stringLookupTable;
};

}  // namespace Ostrik::Data
