#pragma once
// Raised by XBuffer when a read would leave the buffer, a count in the data is invalid, or an
// offset is negative or would pass the 32-bit range. Carries no message of its own.

#include <stdexcept>

namespace nolt {

class XBufferOutOfIndexException : public std::runtime_error {
public:
    XBufferOutOfIndexException() : std::runtime_error("XBufferOutOfIndexException") {}
};

} // namespace nolt
