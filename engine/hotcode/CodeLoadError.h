#pragma once
// Raised by the hot-update runtime when a code module or a metadata image cannot be loaded,
// or a method cannot be called; the message says which and why.

#include <stdexcept>
#include <string>

namespace engine {

class CodeLoadError : public std::runtime_error {
public:
    explicit CodeLoadError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
