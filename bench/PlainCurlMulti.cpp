/*
 * Fetches a list of URLs with libcurl alone and adds up the body bytes received. Each worker
 * thread drives its own multi handle, and the workers share an atomic index into the list, so no
 * entry is fetched twice. A finished transfer makes room for the next, and the per-thread counts
 * are summed after the joins.
 */
#include "bench/PlainCurlMulti.h"

#include <atomic>
#include <curl/curl.h>
#include <memory>
#include <thread>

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
        // Stays -1 when the server announces no length; the string then grows as chunks arrive.
        curl_off_t length = -1;
        curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length > 0) {
            transfer.body.reserve(static_cast<std::size_t>(length));
        }
        transfer.sized = true;
    }
    transfer.body.append(data, size * count);
    // Any other count would make libcurl abort the transfer.
    return size * count;
}

// One thread's multi handle, taking the next URL of the shared list while it has room.
std::size_t fetchOnOneThread(const std::vector<std::string>& urls, std::atomic<std::size_t>& next, int concurrency) {
    CURLM* multi = curl_multi_init();
    std::size_t bytes = 0;
    int running = 0;
    const auto startOne = [&] {
        const std::size_t index = next++;
        if (index >= urls.size()) {
            return false;
        }
        auto transfer = std::make_unique<PlainTransfer>();
        transfer->easy = curl_easy_init();
        curl_easy_setopt(transfer->easy, CURLOPT_URL, urls[index].c_str());
        curl_easy_setopt(transfer->easy, CURLOPT_WRITEFUNCTION, &appendBody);
        curl_easy_setopt(transfer->easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(transfer->easy, CURLOPT_PRIVATE, transfer.get());
        // The easy handle's private pointer now carries ownership, until the completion loop takes
        // it back.
        curl_multi_add_handle(multi, transfer.release()->easy);
        return true;
    };
    for (int i = 0; i < concurrency; ++i) {
        if (!startOne()) {
            break;
        }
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
            // Removing the handle invalidates the message, so nothing reads it from here on.
            curl_multi_remove_handle(multi, transfer->easy);
            curl_easy_cleanup(transfer->easy);
            if (startOne()) {
                // The count predates the new transfer: if the last one running has just finished
                // it is 0, and without this the loop would end before the new one is performed.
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

} // namespace

std::size_t PlainCurlMultiFetch(const std::vector<std::string>& urls, int concurrency, int threads) {
    // A static initialiser runs once, here before any worker exists.
    static const bool initialised = (curl_global_init(CURL_GLOBAL_DEFAULT), true);
    (void)initialised;
    std::atomic<std::size_t> next = 0;
    std::vector<std::size_t> bytes(static_cast<std::size_t>(threads));
    std::vector<std::thread> workers;
    // For example, 20 transfers on 3 threads are shared as 7, 7 and 6.
    for (int i = 0; i < threads; ++i) {
        // The transfers split as evenly as the loader's do between its network threads.
        const int share = concurrency / threads + (i < concurrency % threads ? 1 : 0);
        // The index and share are copied, as both go out of scope while the thread runs.
        workers.emplace_back(
            [&, i, share] { bytes[static_cast<std::size_t>(i)] = fetchOnOneThread(urls, next, share); });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    std::size_t total = 0;
    for (const std::size_t part : bytes) {
        total += part;
    }
    return total;
}

} // namespace nolt::bench
