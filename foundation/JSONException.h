#pragma once
// The error of the JSON node model: text that cannot be parsed, binary data that cannot be
// loaded, and files or Base64 text that cannot be read or written.

#include <stdexcept>
#include <string>

namespace nolt {

class JSONException : public std::runtime_error {
public:
    explicit JSONException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace nolt
