#pragma once
// A file or folder operation that could not be done: the message names the path and the
// system's reason. Thrown by File and Directory; nothing is left half-written when it is.

#include <stdexcept>

namespace engine {

class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
