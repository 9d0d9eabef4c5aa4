#pragma once
// The tag byte in front of every node of the binary storage form.

#include <cstdint>

namespace nolt {

enum class JSONBinaryTag : std::uint8_t {
    Array = 1,
    Class = 2,
    Value = 3,
    NullValue = 4,
    BoolValue = 5,
    IntValue = 6,
    LongValue = 7,
    FloatValue = 8,
    DoubleValue = 9,
};

} // namespace nolt
