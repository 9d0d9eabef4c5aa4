#pragma once
// An archive that cannot be read as asked: not a zip, no entry, a wrong password, a damaged
// or oversized entry. The message says which; it never contains the password.

#include <stdexcept>

namespace engine {

class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
