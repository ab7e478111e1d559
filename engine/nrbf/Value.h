#pragma once

#include "engine/nrbf/Index.h"
#include "engine/nrbf/PrimitiveType.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace Engine::Nrbf {

enum class ValueKind : std::uint8_t {
    Null,
    Primitive,
    Object,    // a reference to an object of the message, by index
    NullRun,   // storage only: a run of null array elements (ArrayView hides it)
    PendingId, // reader only: an object id not yet resolved to an index
};

// One member or array element: null, a primitive, or a reference to an object. 12 bytes, so the
// values of a decoded graph stay in one compact array.
class Value {
public:
    constexpr Value() = default;

    static constexpr Value Null() { return {}; }
    static constexpr Value Reference(ObjectIndex object) {
        return Value(ValueKind::Object, PrimitiveType::None, ToIndex(object));
    }
    static constexpr Value FromBits(PrimitiveType type, std::uint64_t bits) {
        return Value(ValueKind::Primitive, type, bits);
    }
    static constexpr Value Boolean(bool value) { return FromBits(PrimitiveType::Boolean, value); }
    static constexpr Value Byte(std::uint8_t value) { return FromBits(PrimitiveType::Byte, value); }
    static constexpr Value SByte(std::int8_t value) {
        return FromBits(PrimitiveType::SByte, static_cast<std::uint8_t>(value));
    }
    static constexpr Value Int16(std::int16_t value) {
        return FromBits(PrimitiveType::Int16, static_cast<std::uint16_t>(value));
    }
    static constexpr Value UInt16(std::uint16_t value) {
        return FromBits(PrimitiveType::UInt16, value);
    }
    static constexpr Value Int32(std::int32_t value) {
        return FromBits(PrimitiveType::Int32, static_cast<std::uint32_t>(value));
    }
    static constexpr Value UInt32(std::uint32_t value) {
        return FromBits(PrimitiveType::UInt32, value);
    }
    static constexpr Value Int64(std::int64_t value) {
        return FromBits(PrimitiveType::Int64, static_cast<std::uint64_t>(value));
    }
    static constexpr Value UInt64(std::uint64_t value) {
        return FromBits(PrimitiveType::UInt64, value);
    }
    static constexpr Value Single(float value) {
        return FromBits(PrimitiveType::Single, std::bit_cast<std::uint32_t>(value));
    }
    static constexpr Value Double(double value) {
        return FromBits(PrimitiveType::Double, std::bit_cast<std::uint64_t>(value));
    }
    // A UTF-16 code unit that is not a surrogate, as .NET's char.
    static constexpr Value Char(char32_t value) { return FromBits(PrimitiveType::Char, value); }
    static constexpr Value TimeSpan(std::int64_t ticks) {
        return FromBits(PrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks));
    }
    // Ticks in the low 62 bits, the kind in the top two, as .NET stores a DateTime.
    static constexpr Value DateTime(std::uint64_t raw) {
        return FromBits(PrimitiveType::DateTime, raw);
    }

    constexpr ValueKind Kind() const { return kind; }
    constexpr bool IsNull() const { return kind == ValueKind::Null; }
    constexpr bool IsPrimitive() const { return kind == ValueKind::Primitive; }
    constexpr bool IsObject() const { return kind == ValueKind::Object; }
    constexpr PrimitiveType Type() const { return type; }
    constexpr ObjectIndex Object() const { return ObjectIndex{low}; }
    constexpr std::uint64_t Bits() const { return (std::uint64_t{high} << 32) | low; }

    // The primitive read as a given type; the caller checks Type() first (the views do).
    constexpr bool AsBoolean() const { return low != 0; }
    constexpr std::uint8_t AsByte() const { return static_cast<std::uint8_t>(low); }
    constexpr std::int8_t AsSByte() const { return static_cast<std::int8_t>(low); }
    constexpr std::int16_t AsInt16() const { return static_cast<std::int16_t>(low); }
    constexpr std::uint16_t AsUInt16() const { return static_cast<std::uint16_t>(low); }
    constexpr std::int32_t AsInt32() const { return static_cast<std::int32_t>(low); }
    constexpr std::uint32_t AsUInt32() const { return low; }
    constexpr std::int64_t AsInt64() const { return static_cast<std::int64_t>(Bits()); }
    constexpr std::uint64_t AsUInt64() const { return Bits(); }
    constexpr float AsSingle() const { return std::bit_cast<float>(low); }
    constexpr double AsDouble() const { return std::bit_cast<double>(Bits()); }
    constexpr char32_t AsChar() const { return static_cast<char32_t>(low); }

    // Storage forms used inside the codec.
    static constexpr Value NullRun(std::uint32_t count) {
        return Value(ValueKind::NullRun, PrimitiveType::None, count);
    }
    // `slotKinds` is the reader's note of which objects the slot may refer to.
    static constexpr Value PendingId(std::int32_t id, std::uint8_t slotKinds) {
        Value value(ValueKind::PendingId, PrimitiveType::None, static_cast<std::uint32_t>(id));
        value.spare = slotKinds;
        return value;
    }
    // A Decimal's text lives in the message; the value holds where.
    static constexpr Value Decimal(TextRef text) {
        return FromBits(PrimitiveType::Decimal, (std::uint64_t{text.length} << 32) | text.offset);
    }
    constexpr std::uint32_t RunLength() const { return low; }
    constexpr std::int32_t PendingObjectId() const { return static_cast<std::int32_t>(low); }
    constexpr std::uint8_t PendingSlotKinds() const { return static_cast<std::uint8_t>(spare); }
    constexpr TextRef DecimalText() const { return {low, high}; }

    friend constexpr bool operator==(const Value&, const Value&) = default;

private:
    constexpr Value(ValueKind kind, PrimitiveType type, std::uint64_t bits)
        : kind(kind), type(type), low(static_cast<std::uint32_t>(bits)),
          high(static_cast<std::uint32_t>(bits >> 32)) {}

    ValueKind kind = ValueKind::Null;
    PrimitiveType type = PrimitiveType::None;
    std::uint16_t spare = 0;
    std::uint32_t low = 0;
    std::uint32_t high = 0;
};

static_assert(sizeof(Value) == 12);

} // namespace Engine::Nrbf
