#pragma once
// Input nolt-pack cannot pack or read: a missing file, a bad manifest, damaged data. The
// message is one line that names the input.

#include <stdexcept>

namespace nolt::pack {

class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace nolt::pack
