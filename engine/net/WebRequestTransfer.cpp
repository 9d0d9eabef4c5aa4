/*
 * Configures a libcurl easy handle from the owning request, gathers what arrives and turns the
 * outcome into a status and an error text. Prepare must come first, then the transfer runs and
 * calls OnHeader and OnBody, and Release ends it. The callbacks get the Transfer as their user
 * pointer, so it must stay at the same address while the handle is in use. Byte counts go to the
 * owner's atomics, where other threads can read them during the transfer.
 */
#include "engine/net/WebRequestTransfer.h"

#include <mutex>
#include <string_view>

namespace engine {

namespace {
constexpr long kMaxRedirects = 10;

// "HTTP/1.1 404 Not Found\r\n" becomes "HTTP/1.1 404 Not Found"; a line of nothing but line ends
// and spaces becomes empty.
std::string trimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
        line.remove_suffix(1);
    }
    return std::string(line);
}
} // namespace

void WebRequest::Transfer::InitLibrary() {
    static std::once_flag once;
    // Callers arriving together wait here until the first has finished, so no easy handle is
    // created before the library is set up.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool WebRequest::Transfer::Prepare() {
    easy = curl_easy_init();
    if (!easy) {
        return false;
    }
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_URL, owner.address.c_str());
    // Keeps libcurl from using signals for time-outs, which do not work reliably in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A server may redirect to another web address, never to a local file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    if (owner.timeoutMs > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, owner.timeoutMs);
    }
    if (owner.verb == Method::Head) {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    }
    if (owner.verb == Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes; without it libcurl would measure the
        // body with strlen.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(owner.requestBody.size()));
        // libcurl does not copy these bytes, so requestBody must stay unchanged until the transfer
        // has ended.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, owner.requestBody.data());
        headers = curl_slist_append(headers, ("Content-Type: " + owner.contentType).c_str());
        // The body goes out at once rather than after a round trip for permission.
        headers = curl_slist_append(headers, "Expect:");
        // The handle only refers to the list, which is why the destructor frees it after cleaning
        // up the handle.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }
    return true;
}

void WebRequest::Transfer::Release() {
    if (!easy) {
        return;
    }
    if (!aborted) {
        // The code must be read before the cleanup below destroys the handle. An aborted transfer
        // keeps status 0.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    }
    curl_easy_cleanup(easy);
    easy = nullptr;
}

// libcurl calls this for each piece of the body. Returning anything other than the full length
// would make it fail the transfer with a write error.
std::size_t WebRequest::Transfer::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& self = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    self.body.insert(self.body.end(), bytes, bytes + length);
    self.owner.received.store(self.body.size(), std::memory_order_relaxed);
    return length;
}

std::size_t WebRequest::Transfer::OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& self = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    const std::string_view line(data, length);
    if (line.starts_with("HTTP/")) {
        // Each answer's status line replaces the one before, so after a redirect the last answer's
        // line remains.
        self.statusLine = trimLineEnd(line);
        return length;
    }
    // Only the blank line that ends a header block goes further, because by then the length header
    // has been read.
    if (line != "\r\n" && line != "\n") {
        return length;
    }
    curl_off_t announced = -1;
    // An unknown length is reported as -1 and an empty body as 0; both leave expected as it was. A
    // known length also sizes the buffer once, which avoids repeated growth in OnBody.
    if (curl_easy_getinfo(self.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK && announced > 0) {
        self.owner.expected.store(announced, std::memory_order_relaxed);
        self.body.reserve(static_cast<std::size_t>(announced));
    }
    return length;
}

// The first match wins: abort, then transfer failure, then status. A time-out after a 200 status
// line therefore gives libcurl's message.
std::string WebRequest::Transfer::ErrorText() const {
    if (aborted) {
        return "Request aborted";
    }
    if (result != CURLE_OK) {
        std::string text = curl_easy_strerror(result);
        if (errorBuffer[0] != '\0') {
            text += std::string(": ") + errorBuffer;
        }
        return text;
    }
    // Status 0 means no HTTP answer code, as with a file URL, and counts as success here. A 404
    // without a stored status line gives "HTTP 404".
    if (status != 0 && (status < 200 || status > 299)) {
        return statusLine.empty() ? "HTTP " + std::to_string(status) : statusLine;
    }
    return {};
}

} // namespace engine
