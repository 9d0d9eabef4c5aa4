#pragma once
// A signing key that cannot be read or used; the message says why and never holds the key.

#include <stdexcept>

namespace engine {

class SignatureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
