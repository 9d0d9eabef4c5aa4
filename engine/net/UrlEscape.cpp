#include "engine/net/UrlEscape.h"

#include <climits>
#include <curl/curl.h>
#include <memory>
#include <new>

namespace engine {

std::string UrlEscape(std::string_view value) {
    // The library reads a length of 0 as "use strlen", which a view may not allow.
    if (value.empty()) {
        return {};
    }
    if (value.size() > static_cast<std::size_t>(INT_MAX)) {
        throw std::bad_alloc();
    }
    // The handle is not used for escaping.
    const std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size())), &curl_free);
    if (!escaped) {
        throw std::bad_alloc();
    }
    return std::string(escaped.get());
}

} // namespace engine
