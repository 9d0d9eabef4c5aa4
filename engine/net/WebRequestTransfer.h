#pragma once
// The libcurl side of one web request: its easy handle, headers and the bytes received. The
// network thread (or SendAndWait's caller) sets it up, drives it and releases the handle at its
// end, so libcurl's memory stays with that thread; the owner publishes the result on the main
// thread and then drops it. The callbacks run on the thread that drives the transfer.

#include "engine/net/WebRequest.h"

#include <curl/curl.h>
#include <string>
#include <vector>

namespace engine {

struct WebRequest::Transfer {
    explicit Transfer(WebRequest& owner) : owner(owner) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
        if (headers) {
            curl_slist_free_all(headers);
        }
    }

    // libcurl's process-wide set-up, once; any thread.
    static void InitLibrary();
    // Sets up the easy handle; false (with the reason in errorBuffer) when the URL is refused.
    bool Prepare();
    // The transfer has ended: keeps its status code and gives the easy handle back.
    void Release();
    [[nodiscard]] std::string ErrorText() const;
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);

    WebRequest& owner;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string statusLine;
    std::vector<std::uint8_t> body;
    CURLcode result = CURLE_OK;
    long status = 0;
    bool aborted = false;
};

} // namespace engine
