#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/readers/json_masks.h"
#include "game/data/readers/raw_buffer.h"
#include "game/data/readers/reader.h"
#include "game/data/readers/recent_texts.h"
#include "game/data/readers/strong_box.h"
#include "game/data/readers/text_reader.h"

namespace Ostrik::Data
{

// Token reader of the game-data JSON dialect: comments between tokens, ',' and ':' skipped like
// white space, member names as Value tokens, unquoted words kept as numbers and parsed only when a
// value is converted. Reads through a fixed buffer; only a lexeme longer than the buffer is copied,
// and no lexeme may exceed MaxLexemeSize bytes.
class JsonReader final : public Reader
{
public:
    static constexpr int DEFAULT_BUFFER_SIZE = 32767;
    static constexpr std::int64_t MaxLexemeSize = 16 * 1024 * 1024;

    // Points at the characters of the current quoted text or number, quotes included, and decodes
    // them only when a conversion asks. Valid until the reader's next token.
    class JsonValueBox final : public IStrongBox
    {
    public:
        // `escaped` false promises the range holds no backslash, so decoding is a plain copy.
        void Store(std::string_view range, TypeCode valueType, bool escaped = true) noexcept
        {
            _data = range.data();
            _size = range.size();
            _type = valueType;
            _escaped = escaped;
        }
        // Only a character range can be stored, so a plain value is an invalid-cast error.
        void Store(const PlainValue& value) override;

        // The range less one enclosing pair of double quotes; escapes not decoded.
        std::string_view Raw() const noexcept;
        // The raw characters with their escapes decoded.
        std::string Text() const;

        bool AsBoolean() const override;
        std::uint8_t AsByte() const override;
        std::int16_t AsInt16() const override;
        std::int32_t AsInt32() const override;
        std::int64_t AsInt64() const override;
        std::int8_t AsSByte() const override;
        std::uint16_t AsUInt16() const override;
        std::uint32_t AsUInt32() const override;
        std::uint64_t AsUInt64() const override;
        float AsSingle() const override;
        double AsDouble() const override;
        Decimal AsDecimal() const override;
        TypeCode ValueType() const override { return _type; }
        PlainValue AsObject() const override { return PlainValue(Text()); }
        std::string ToString() const override { return Text(); }

    private:
        const char* _data = nullptr;
        std::size_t _size = 0;
        TypeCode _type = TypeCode::String;
        bool _escaped = true;
    };

    // Escape decoding and integer parsing over raw characters.
    struct JsonUtils
    {
        // Argument errors: a missing array ("charsToUnEscape"), a negative count ("count"), a negative
        // offset or a range past the array ("offset"). Bad escape digits are a format error.
        static std::string UnEscapeBuffer(const char* charsToUnEscape, std::size_t length,
                                          std::int64_t offset, std::int64_t count);
        static std::int64_t GetUnEscapedCount(const char* charsToUnEscape, std::size_t length,
                                              std::int64_t offset, std::int64_t count);
        static std::string UnEscape(std::string_view raw);
        // Hexadecimal digits only; anything else is a format error.
        static std::uint32_t HexStringToUInt32(std::string_view digits);
        // An optional leading '-' (signed forms only), then decimal digits; empty gives 0.
        static std::int32_t StringToInt32(std::string_view digits);
        static std::int64_t StringToInt64(std::string_view digits);
        static std::uint32_t StringToUInt32(std::string_view digits);
        static std::uint64_t StringToUInt64(std::string_view digits);
    };

    // An argument-null error ("textReader") without a text reader, argument-out-of-range
    // ("bufferSize") for a size of 0 or less.
    JsonReader(std::shared_ptr<TextReader> textReader, bool leaveOpen = false,
               int bufferSize = DEFAULT_BUFFER_SIZE);
    // With a table of known strings of the caller's choice; null shares nothing.
    JsonReader(std::shared_ptr<TextReader> textReader, bool leaveOpen, int bufferSize,
               const StringLookupTable* table);
    ~JsonReader() override;

    // Inline: the document readers call it through this final type on every check.
    ReaderNode Node() override
    {
        if (_node.Token() == ReaderToken::None) [[unlikely]]
            NextToken();
        return _node;
    }
    std::int64_t LineNumber() const override;
    std::int64_t ColumnNumber() const override;
    bool NextToken() override;
    void Dispose() override;

private:
    enum class LexemeKind
    {
        None,
        Bracket,
        Quoted,
        Unquoted,
    };

    struct Lexeme
    {
        LexemeKind kind = LexemeKind::None;
        const char* data = nullptr;
        std::size_t size = 0;
    };

    using Masks = JsonMasks::Block;

    bool Fill();
    // Masks of every whole 64-character block read.
    void Index();
    void Spill(std::size_t from);
    Lexeme Complete(LexemeKind kind, std::size_t start);
    // A lexeme that outgrew the buffer, or too long for any.
    Lexeme CompleteLong(LexemeKind kind, std::size_t start);
    Lexeme ReadLexeme();
    Lexeme ReadQuoted();
    Lexeme ReadUnquoted();
    // At a '/': false when the input ends before the comment does.
    bool SkipComment();
    void Classify(const Lexeme& lexeme);
    void ClassifyQuoted(std::string_view text);
    // A quoted text (quotes included) as the table's shared copy when it has one, else from the box.
    void StoreQuoted(std::string_view text, std::string_view shared);
    void ClassifyWord(std::string_view text);
    // An unquoted word other than the literals, declared by its number kind and length.
    void StoreNumber(std::string_view word);
    // The same for a word of at most 16 characters followed by 16 readable bytes, when it is a plain
    // integer or fraction; false leaves it to the general path.
    bool StorePlainNumber(const char* word, std::size_t size);
    void Open();
    // Brings the line and column up to `target`, a buffer index.
    void CountTo(std::size_t target) const noexcept;
    [[noreturn]] void ThrowUnterminatedAt(std::size_t index);

    std::shared_ptr<TextReader> _textReader;
    bool _leaveOpen;
    RawBuffer<char> _buffer;
    // The characters being read: the text reader's own bytes when they needed no decoding, else _buffer.
    const char* _data = nullptr;
    std::size_t _pos = 0;
    std::size_t _end = 0;
    // Characters below this index have their masks; tokens there are found from the masks, the rest,
    // comments and tokens across buffer fills by the character loops.
    std::size_t _masked = 0;
    std::vector<Masks> _masks;
    bool _exhausted = false;
    std::string _spill;
    bool _spilled = false;
    // Bytes of the delimiter after a word: read, so counted, but left for the next lexeme.
    std::size_t _peek = 0;
    // Whether the last quoted text had a backslash in it.
    bool _escaped = false;
    mutable std::size_t _mark = 0;
    mutable std::int64_t _lineNum = 1;
    mutable std::int64_t _colNum = 1;
    std::int64_t _depth = 0;

    ReaderNode _node;
    StrongBox<bool> _trueBox{true};
    StrongBox<bool> _falseBox{false};
    StrongBox<std::int32_t> _intBox;
    JsonValueBox _jsonValueBox;
    RecentTexts _recentTexts;
};

}  // namespace Ostrik::Data
