#pragma once
// The error of a web transfer that failed or was answered with a non-success status, for
// callers that wait for the transfer synchronously. The text is the request's error text.

#include <stdexcept>
#include <string>

namespace engine {

class WebException : public std::runtime_error {
public:
    explicit WebException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
