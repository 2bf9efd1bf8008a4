#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string_view>
#include <vector>

#include "game/data/readers/raw_buffer.h"

namespace Ostrik::Data
{

enum class TextEncoding : int
{
    Utf8,
    Utf16LittleEndian,
    Utf16BigEndian,
    Utf32LittleEndian,
    Utf32BigEndian,
};

// Closes a file stream and lets go of the stream.
void CloseStream(std::shared_ptr<std::istream>& stream);

// The character source of the JSON reader: decodes a byte stream into well-formed UTF-8.
// A byte-order mark at the start of the stream decides the encoding over the one given and is
// not part of the text. Malformed input becomes U+FFFD, one per maximal ill-formed sequence.
class TextReader
{
public:
    // The least room a read needs, so that one whole character always fits.
    static constexpr std::size_t MinimumRead = 4;

    // An argument-null error ("stream") for a missing stream.
    explicit TextReader(std::shared_ptr<std::istream> stream, TextEncoding encoding = TextEncoding::Utf8);

    // Writes up to `capacity` (at least MinimumRead) bytes of UTF-8, whole characters only;
    // 0 only when the input is exhausted.
    std::size_t Read(char* destination, std::size_t capacity);

    // What Read would write, when it is UTF-8 that stands as it is in the reader's own bytes or in
    // the stream's buffer: a view of it, valid until the next read. A null view when Read has to
    // decode (then call Read).
    std::string_view ReadInPlace(std::size_t capacity);

    // The encoding in use: the given one until the first read, then the byte-order mark's if any.
    TextEncoding CurrentEncoding() const noexcept { return _encoding; }

    // Closes and releases the stream; later reads give 0. May be called more than once.
    void Dispose();
    bool IsDisposed() const noexcept { return _stream == nullptr; }

private:
    // Keeps unread bytes, appends what the stream gives; false when it gave nothing.
    bool FillRaw();
    // ReadInPlace once the arguments are known to be good.
    std::string_view InPlace(std::size_t capacity);
    void DetectByteOrderMark();
    // One character from raw bytes: bytes consumed (0: more input needed) and its code point.
    std::size_t DecodeOne(const std::uint8_t* at, const std::uint8_t* end,
                          char32_t& codePoint) const noexcept;

    std::shared_ptr<std::istream> _stream;
    TextEncoding _encoding;
    bool _started = false;
    bool _exhausted = false;
    RawBuffer<std::uint8_t> _raw;
    std::size_t _rawBegin = 0;
    std::size_t _rawEnd = 0;
};

}  // namespace Ostrik::Data
