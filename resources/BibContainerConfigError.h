#pragma once
// A build-in container configuration that cannot be read; the message says why.

#include <stdexcept>

namespace nolt {

class BibContainerConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace nolt
