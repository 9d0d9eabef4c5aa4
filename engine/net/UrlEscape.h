#pragma once
// Percent-encoding of a value that goes into a URL, so that it can neither add a parameter nor
// change the path: every byte but the unreserved letters, digits and "-._~" becomes %XX. Any
// thread.

#include <string>
#include <string_view>

namespace engine {

class UrlEscape {
public:
    [[nodiscard]] static std::string Escape(std::string_view value);
};

} // namespace engine
