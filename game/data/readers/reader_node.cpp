/*
 * Converts the value a node refers to into the type the caller asks for. The kind packed in the
 * node picks the path: a box converts itself, a text is parsed or copied, bytes are copied,
 * rendered as text or refused for a number, and a missing value gives an empty result. Dates and
 * time spans have no path of their own but parse what AsString returns. Texts and bytes come back
 * as copies, so those results outlive the reader's next token.
 */
#include "game/data/readers/reader_node.h"

#include "engine/core/exceptions.h"
#include "game/data/readers/invariant_convert.h"
#include "game/data/readers/strong_box.h"

namespace Ostrik::Data
{

void ReaderNode::ThrowMissingValue()
{
    throw Engine::ArgumentNullException("value");
}

// Boxes do not get this far, since the conversions generated below hand them to the box itself
// first. A node without a value gives 0 or false, not an error.
template <class Target>
Target ReaderNode::ConvertTo() const
{
    switch (Kind())
    {
        case ValueKind::Text:
            return Invariant::Convert<Target>(std::string_view(_text, Size()));
        case ValueKind::Bytes:
            Invariant::ThrowInvalidCast(TypeCode::ByteArray, TypeCodeOf<Target>());
        case ValueKind::Box:
        case ValueKind::None:
            break;
    }
    return Target{};
}

#define OSTRIK_NODE_CONVERSION(Type, Name) \
    Type ReaderNode::Name() const          \
    {                                      \
        if (Kind() == ValueKind::Box)      \
            return _box->Name();           \
        return ConvertTo<Type>();          \
    }

OSTRIK_NODE_CONVERSION(bool, AsBoolean)
OSTRIK_NODE_CONVERSION(std::uint8_t, AsByte)
OSTRIK_NODE_CONVERSION(std::int16_t, AsInt16)
OSTRIK_NODE_CONVERSION(std::int32_t, AsInt32)
OSTRIK_NODE_CONVERSION(std::int64_t, AsInt64)
OSTRIK_NODE_CONVERSION(std::int8_t, AsSByte)
OSTRIK_NODE_CONVERSION(std::uint16_t, AsUInt16)
OSTRIK_NODE_CONVERSION(std::uint32_t, AsUInt32)
OSTRIK_NODE_CONVERSION(std::uint64_t, AsUInt64)
OSTRIK_NODE_CONVERSION(float, AsSingle)
OSTRIK_NODE_CONVERSION(double, AsDouble)
OSTRIK_NODE_CONVERSION(Decimal, AsDecimal)

#undef OSTRIK_NODE_CONVERSION

std::string ReaderNode::AsString() const
{
    switch (Kind())
    {
        case ValueKind::Box:
            return _box->ToString();
        case ValueKind::Text:
            return std::string(_text, Size());
        case ValueKind::Bytes:
            return InvariantText::BytesToText(Bytes());
        case ValueKind::None:
            break;
    }
    return std::string();
}

DateTime ReaderNode::AsDateTime() const
{
    // Without a value the parser is handed an empty text.
    return DateTime::ParseExact(AsString());
}

TimeSpan ReaderNode::AsTimeSpan() const
{
    return TimeSpan::Parse(AsString());
}

PlainValue ReaderNode::AsObject() const
{
    switch (Kind())
    {
        case ValueKind::Box:
            return _box->AsObject();
        case ValueKind::Text:
            return PlainValue(std::string(_text, Size()));
        case ValueKind::Bytes:
            return PlainValue(ByteArray(_bytes, _bytes + Size()));
        case ValueKind::None:
            break;
    }
    return PlainValue();
}

std::string ReaderNode::ToString() const
{
    // A Value token on the text 12 gives "Value:12"; a Null token without a value gives "Null:".
    std::string text(ReaderTokenName(Token()));
    text.push_back(':');
    text += AsString();
    return text;
}

}  // namespace Ostrik::Data
