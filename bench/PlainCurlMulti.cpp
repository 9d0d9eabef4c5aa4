#include "bench/PlainCurlMulti.h"

#include <curl/curl.h>
#include <memory>

namespace nolt::bench {

namespace {

// A plain client's transfer: the body buffer is sized from the announced length, as the loader's is.
struct PlainTransfer {
    CURL* easy = nullptr;
    std::string body;
    bool sized = false;
};

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<PlainTransfer*>(user);
    if (!transfer.sized) {
        curl_off_t length = -1;
        curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length > 0) {
            transfer.body.reserve(static_cast<std::size_t>(length));
        }
        transfer.sized = true;
    }
    transfer.body.append(data, size * count);
    return size * count;
}

} // namespace

std::size_t PlainCurlMultiFetch(const std::vector<std::string>& urls, int concurrency) {
    static const bool initialised = (curl_global_init(CURL_GLOBAL_DEFAULT), true);
    (void)initialised;
    CURLM* multi = curl_multi_init();
    std::size_t next = 0;
    std::size_t bytes = 0;
    int running = 0;
    const auto startOne = [&] {
        auto transfer = std::make_unique<PlainTransfer>();
        transfer->easy = curl_easy_init();
        curl_easy_setopt(transfer->easy, CURLOPT_URL, urls[next++].c_str());
        curl_easy_setopt(transfer->easy, CURLOPT_WRITEFUNCTION, &appendBody);
        curl_easy_setopt(transfer->easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(transfer->easy, CURLOPT_PRIVATE, transfer.get());
        curl_multi_add_handle(multi, transfer.release()->easy);
    };
    while (next < urls.size() && next < static_cast<std::size_t>(concurrency)) {
        startOne();
    }
    do {
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            PlainTransfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            const std::unique_ptr<PlainTransfer> owned(transfer);
            bytes += transfer->body.size();
            curl_multi_remove_handle(multi, transfer->easy);
            curl_easy_cleanup(transfer->easy);
            if (next < urls.size()) {
                startOne();
                ++running;
            }
        }
        if (running > 0) {
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    } while (running > 0);
    curl_multi_cleanup(multi);
    return bytes;
}

} // namespace nolt::bench
