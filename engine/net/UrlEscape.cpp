#include "engine/net/UrlEscape.h"

#include <climits>
#include <curl/curl.h>
#include <memory>
#include <stdexcept>

namespace engine {

std::string UrlEscape::Escape(std::string_view value) {
    if (value.empty()) {
        return {};
    }
    if (value.size() > static_cast<std::size_t>(INT_MAX)) {
        throw std::length_error("value too long to escape");
    }
    // The handle argument is not used by libcurl's escaping.
    const std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size())), &curl_free);
    if (!escaped) {
        throw std::bad_alloc();
    }
    return std::string(escaped.get());
}

} // namespace engine
