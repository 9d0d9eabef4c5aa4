#pragma once
// Percent-encoding of one value for a URL (query value or path segment): every byte except the
// unreserved characters A-Z a-z 0-9 - . _ ~ becomes %XX. Done by the HTTP client library.
// Throws std::bad_alloc when the library cannot allocate. Any thread.

#include <string>
#include <string_view>

namespace engine {

[[nodiscard]] std::string UrlEscape(std::string_view value);

} // namespace engine
