#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/exceptions.h"
#include "game/data/readers/invariant_convert.h"
#include "game/data/readers/plain_value.h"

namespace Ostrik::Data
{

// A reusable holder of one token value that converts it on demand. A reader keeps one box per value
// type and stores each new value into it, so a box's value is valid only until the reader's next token.
class IStrongBox
{
public:
    virtual ~IStrongBox() = default;

    virtual bool AsBoolean() const = 0;
    virtual std::uint8_t AsByte() const = 0;
    virtual std::int16_t AsInt16() const = 0;
    virtual std::int32_t AsInt32() const = 0;
    virtual std::int64_t AsInt64() const = 0;
    virtual std::int8_t AsSByte() const = 0;
    virtual std::uint16_t AsUInt16() const = 0;
    virtual std::uint32_t AsUInt32() const = 0;
    virtual std::uint64_t AsUInt64() const = 0;
    virtual float AsSingle() const = 0;
    virtual double AsDouble() const = 0;
    virtual Decimal AsDecimal() const = 0;
    // The type the box declares for its value.
    virtual TypeCode ValueType() const = 0;
    virtual PlainValue AsObject() const = 0;
    // Replaces the value; a value of another type is an argument error and leaves the box unchanged.
    virtual void Store(const PlainValue& value) = 0;
    // The value's invariant text form.
    virtual std::string ToString() const = 0;

protected:
    IStrongBox() = default;
    IStrongBox(const IStrongBox&) = default;
    IStrongBox& operator=(const IStrongBox&) = default;
};

[[noreturn]] void ThrowStoreMismatch(TypeCode stored, TypeCode container);

template <class T>
class StrongBox final : public IStrongBox
{
public:
    static constexpr TypeCode Type = TypeCodeOf<T>();

    StrongBox() = default;
    explicit StrongBox(T value) : Value(std::move(value)) {}

    T Value{};

    bool AsBoolean() const override { return Invariant::Convert<bool>(Value); }
    std::uint8_t AsByte() const override { return Invariant::Convert<std::uint8_t>(Value); }
    std::int16_t AsInt16() const override { return Invariant::Convert<std::int16_t>(Value); }
    std::int32_t AsInt32() const override { return Invariant::Convert<std::int32_t>(Value); }
    std::int64_t AsInt64() const override { return Invariant::Convert<std::int64_t>(Value); }
    std::int8_t AsSByte() const override { return Invariant::Convert<std::int8_t>(Value); }
    std::uint16_t AsUInt16() const override { return Invariant::Convert<std::uint16_t>(Value); }
    std::uint32_t AsUInt32() const override { return Invariant::Convert<std::uint32_t>(Value); }
    std::uint64_t AsUInt64() const override { return Invariant::Convert<std::uint64_t>(Value); }
    float AsSingle() const override { return Invariant::Convert<float>(Value); }
    double AsDouble() const override { return Invariant::Convert<double>(Value); }
    Decimal AsDecimal() const override { return Invariant::Convert<Decimal>(Value); }
    TypeCode ValueType() const override { return Type; }
    PlainValue AsObject() const override { return PlainValue(Value); }
    std::string ToString() const override { return Invariant::ToText(Value); }

    void Store(const PlainValue& value) override
    {
        if (const T* held = std::get_if<T>(&value))
            Value = *held;
        else
            ThrowStoreMismatch(TypeOf(value), Type);
    }

    // Typed store: only a value of exactly T is accepted, nothing is converted.
    template <class U>
    requires(!std::is_same_v<std::decay_t<U>, PlainValue>) void Store(const U& value)
    {
        if constexpr (std::is_same_v<std::decay_t<U>, T>)
            Value = value;
        else
            ThrowStoreMismatch(TypeCodeOf<std::decay_t<U>>(), Type);
    }
};

}  // namespace Ostrik::Data
