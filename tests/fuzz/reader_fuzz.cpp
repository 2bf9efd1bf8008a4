// libFuzzer entry: arbitrary bytes through both token readers, every value converted every way.
// The first byte picks the reader and, for JSON, a small buffer size so refills happen everywhere;
// the same JSON is read again through a buffer that holds all of it (the block-at-a-time path) and
// both readings must tell the same story.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "game/data/readers/json_reader.h"
#include "game/data/readers/message_pack_reader.h"

namespace
{
using namespace Ostrik::Data;

// A conversion's answer or its error, written down so two readings can be compared.
template <class Convert>
void Try(std::string& trace, Convert convert)
{
    try
    {
        trace += convert();
    }
    catch (const Engine::Exception& error)
    {
        trace += error.what();
    }
    trace += '|';
}

std::string Drain(Reader& reader)
{
    std::string trace;
    try
    {
        while (reader.NextToken())
        {
            const ReaderNode node = reader.Node();
            trace += ReaderTokenName(node.Token());
            trace += ':';
            Try(trace, [&] { return node.AsString(); });
            Try(trace, [&] { return std::to_string(node.AsInt64()); });
            Try(trace, [&] { return std::to_string(node.AsUInt32()); });
            Try(trace, [&] { return std::to_string(node.AsByte()); });
            Try(trace, [&] { return std::to_string(node.AsDouble()); });
            Try(trace, [&] { return node.AsDecimal().ToString(); });
            Try(trace, [&] { return std::string(node.AsBoolean() ? "true" : "false"); });
            Try(trace, [&] { return node.AsTimeSpan().ToString(); });
            Try(trace, [&] { return node.AsDateTime().ToString(); });
            Try(trace, [&] { return (void)node.AsObject(), std::string(); });
            trace += std::to_string(reader.LineNumber()) + ':' + std::to_string(reader.ColumnNumber()) + '\n';
        }
    }
    catch (const Engine::Exception& error)
    {
        // Malformed input ends in a reader or value error; anything else is a finding.
        trace += error.what();
        trace += ' ' + std::to_string(reader.LineNumber()) + ':' + std::to_string(reader.ColumnNumber());
    }
    return trace;
}

std::string DrainJson(const std::string& bytes, TextEncoding encoding, int bufferSize)
{
    JsonReader reader(std::make_shared<TextReader>(std::make_shared<std::istringstream>(bytes), encoding),
                      false, bufferSize);
    return Drain(reader);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t selector = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((selector & 1) == 0)
    {
        const auto encoding = static_cast<TextEncoding>((selector >> 1) % 5);
        const std::string small = DrainJson(bytes, encoding, 1 + (selector >> 4));
        if (small != DrainJson(bytes, encoding, JsonReader::DEFAULT_BUFFER_SIZE))
            std::abort();
    }
    else
    {
        MessagePackReader reader(std::make_shared<std::istringstream>(bytes));
        (void)Drain(reader);
    }
    return 0;
}
