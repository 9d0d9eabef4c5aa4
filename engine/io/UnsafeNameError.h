#pragma once
// A name from outside that would leave its folder or change what a path means. The message
// quotes the name (control bytes escaped) and says what is wrong with it.

#include <stdexcept>

namespace engine {

class UnsafeNameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
