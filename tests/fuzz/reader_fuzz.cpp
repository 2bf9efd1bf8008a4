// libFuzzer entry: arbitrary bytes through both token readers, every value converted every way.
// The first byte picks the reader and, for JSON, a small buffer size so refills happen everywhere.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "game/data/readers/json_reader.h"
#include "game/data/readers/message_pack_reader.h"

namespace
{
using namespace Ostrik::Data;

template <class Convert>
void Try(Convert convert)
{
    try
    {
        convert();
    }
    catch (const Engine::Exception&)
    {
    }
}

void Drain(Reader& reader)
{
    try
    {
        while (reader.NextToken())
        {
            const ReaderNode node = reader.Node();
            Try([&] { (void)node.AsString(); });
            Try([&] { (void)node.AsInt64(); });
            Try([&] { (void)node.AsUInt32(); });
            Try([&] { (void)node.AsByte(); });
            Try([&] { (void)node.AsDouble(); });
            Try([&] { (void)node.AsDecimal(); });
            Try([&] { (void)node.AsBoolean(); });
            Try([&] { (void)node.AsTimeSpan(); });
            Try([&] { (void)node.AsDateTime(); });
            Try([&] { (void)node.AsObject(); });
            (void)reader.ColumnNumber();
        }
    }
    catch (const Engine::Exception&)
    {
        // Malformed input ends in a reader or value error; anything else is a finding.
    }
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
        JsonReader reader(std::make_shared<TextReader>(std::make_shared<std::istringstream>(bytes), encoding),
                          false, 1 + (selector >> 4));
        Drain(reader);
    }
    else
    {
        MessagePackReader reader(std::make_shared<std::istringstream>(bytes));
        Drain(reader);
    }
    return 0;
}
