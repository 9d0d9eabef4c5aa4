#pragma once
// Raised when the hand-over to the hot-update module cannot go on: no module from any source,
// a missing metadata image, or a module without the entry the launcher calls.

#include <stdexcept>
#include <string>

namespace nolt {

class HotCodeError : public std::runtime_error {
public:
    explicit HotCodeError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace nolt
