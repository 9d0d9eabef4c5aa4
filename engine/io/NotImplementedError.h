#pragma once
// An operation a class declares but deliberately does not carry out (the length of a stream
// that lies inside a shared file of unknown extent).

#include <stdexcept>

namespace engine {

class NotImplementedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
