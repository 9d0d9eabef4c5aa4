#include "engine/net/WebRequest.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"

#include <chrono>
#include <condition_variable>
#include <curl/curl.h>
#include <map>
#include <mutex>
#include <thread>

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

    // Sets up the easy handle; false (with the reason in errorBuffer) when the URL is refused.
    bool Prepare();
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

namespace {

constexpr long kMaxRedirects = 10;
// Idle connections kept for reuse, beyond the default of four per transfer still running.
constexpr long kKeptConnections = 64;
constexpr int kPollLimitMs = 1000;
// On a manual clock frames are stepped back to back; the pump then waits this long for a
// transfer to end so that real sockets get real time without the caller sleeping.
constexpr auto kManualClockWait = std::chrono::milliseconds(2);
// Frames after a delivery that run without waiting: the delivery's own frame and the two a routine
// typically spends before it sends its next request.
constexpr int kReactionFrames = 3;

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string trimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
        line.remove_suffix(1);
    }
    return std::string(line);
}

} // namespace

// Owns the transfer engine and the thread that drives it. Requests are handed over through
// locked lists; finished ones come back the same way and are published by the frame pump.
class NetworkThread {
    struct Cancellation {
        CURL* easy;
        WebRequestPtr request;
    };

public:
    static NetworkThread& Instance() {
        static NetworkThread instance;
        return instance;
    }

    ~NetworkThread() { shutdown(); }

    void Submit(WebRequestPtr request) {
        ensurePump();
        ensureRunning();
        ++activeCount;
        {
            std::lock_guard guard(lock);
            incoming.push_back(std::move(request));
        }
        wake();
    }

    // The handle is read here, on the main thread: by the time the network thread looks, the
    // request may have finished and been published, which drops its transfer.
    void Cancel(WebRequestPtr request) {
        {
            std::lock_guard guard(lock);
            cancelling.push_back({request->transfer->easy, std::move(request)});
        }
        wake();
    }

    // An aborted request that never reached the network still completes through the pump.
    void CompleteUnsent(WebRequestPtr request) {
        ensurePump();
        ++activeCount;
        std::lock_guard guard(lock);
        finished.push_back(std::move(request));
    }

    void Pump() {
        std::vector<WebRequestPtr> batch;
        {
            std::unique_lock guard(lock);
            // Right after a delivery the frames belong to the code reacting to it.
            const bool quiet = framesSinceDelivery >= kReactionFrames;
            if (quiet && activeCount > 0 && finished.empty() && Engine::Instance().manualClock()) {
                finishedSignal.wait_for(guard, kManualClockWait, [this] { return !finished.empty(); });
            }
            batch.swap(finished);
        }
        framesSinceDelivery = batch.empty() ? framesSinceDelivery + 1 : 0;
        for (auto& request : batch) {
            --activeCount;
            request->publish();
        }
    }

    [[nodiscard]] std::size_t active() const { return activeCount; }

private:
    NetworkThread() {
        World::OnReset(this, [this] { shutdown(); });
    }

    void wake() {
        workSignal.notify_one();
        curl_multi_wakeup(multi);
    }

    void ensurePump() {
        if (pumpRegistered) {
            return;
        }
        Engine::Instance().AddFrameHook(FrameStage::Network, [this] { Pump(); });
        pumpRegistered = true;
    }

    void ensureRunning() {
        if (worker.joinable()) {
            return;
        }
        initCurlOnce();
        multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, kKeptConnections);
        stopping = false;
        worker = std::thread([this] { run(); });
    }

    // A fresh world drops every transfer in flight; their requests never complete.
    void shutdown() {
        if (worker.joinable()) {
            {
                std::lock_guard guard(lock);
                stopping = true;
            }
            wake();
            worker.join();
            curl_multi_cleanup(multi);
            multi = nullptr;
        }
        std::lock_guard guard(lock);
        incoming.clear();
        cancelling.clear();
        finished.clear();
        activeCount = 0;
        pumpRegistered = false;
    }

    void run() {
        std::map<CURL*, WebRequestPtr> running;
        for (;;) {
            std::vector<WebRequestPtr> starting;
            std::vector<Cancellation> ending;
            {
                std::unique_lock guard(lock);
                // With nothing running there is nothing for the transfer engine to wait on.
                if (running.empty()) {
                    workSignal.wait(guard, [this] { return stopping || !incoming.empty() || !cancelling.empty(); });
                }
                if (stopping) {
                    break;
                }
                starting.swap(incoming);
                ending.swap(cancelling);
            }
            for (auto& request : starting) {
                CURL* easy = request->transfer->easy;
                curl_multi_add_handle(multi, easy);
                running.emplace(easy, std::move(request));
            }
            for (const auto& cancellation : ending) {
                cancel(running, cancellation);
            }
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            collect(running);
            if (!running.empty()) {
                curl_multi_poll(multi, nullptr, 0, kPollLimitMs, nullptr);
            }
        }
        for (auto& [easy, request] : running) {
            curl_multi_remove_handle(multi, easy);
        }
    }

    // Only a request still running is ended; a handle address can be reused by a later request,
    // so the request itself must match too.
    void cancel(std::map<CURL*, WebRequestPtr>& running, const Cancellation& cancellation) {
        const auto it = running.find(cancellation.easy);
        if (it == running.end() || it->second != cancellation.request) {
            return;
        }
        curl_multi_remove_handle(multi, it->first);
        it->second->transfer->aborted = true;
        finish(std::move(it->second));
        running.erase(it);
    }

    void collect(std::map<CURL*, WebRequestPtr>& running) {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            const auto it = running.find(message->easy_handle);
            if (it == running.end()) {
                continue;
            }
            curl_multi_remove_handle(multi, it->first);
            it->second->transfer->result = message->data.result;
            finish(std::move(it->second));
            running.erase(it);
        }
    }

    void finish(WebRequestPtr request) {
        {
            std::lock_guard guard(lock);
            finished.push_back(std::move(request));
        }
        finishedSignal.notify_one();
    }

    std::mutex lock;
    std::condition_variable finishedSignal;
    std::condition_variable workSignal;
    std::vector<WebRequestPtr> incoming;
    std::vector<Cancellation> cancelling;
    std::vector<WebRequestPtr> finished;
    bool stopping = false;
    std::thread worker;
    CURLM* multi = nullptr;
    std::size_t activeCount = 0;
    int framesSinceDelivery = 0;
    bool pumpRegistered = false;
};

bool WebRequest::Transfer::Prepare() {
    easy = curl_easy_init();
    if (!easy) {
        return false;
    }
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_URL, owner.address.c_str());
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
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(owner.requestBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, owner.requestBody.data());
        headers = curl_slist_append(headers, ("Content-Type: " + owner.contentType).c_str());
        // The body goes out at once rather than after a round trip for permission.
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }
    return true;
}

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
        self.statusLine = trimLineEnd(line);
        return length;
    }
    if (line != "\r\n" && line != "\n") {
        return length;
    }
    curl_off_t announced = -1;
    if (curl_easy_getinfo(self.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK && announced > 0) {
        self.owner.expected.store(announced, std::memory_order_relaxed);
        self.body.reserve(static_cast<std::size_t>(announced));
    }
    return length;
}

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
    if (status != 0 && (status < 200 || status > 299)) {
        return statusLine.empty() ? "HTTP " + std::to_string(status) : statusLine;
    }
    return {};
}

WebRequestPtr WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(Method::Get, std::move(url));
}

WebRequestPtr WebRequest::Post(std::string url, std::string body, std::string contentType) {
    return std::make_shared<WebRequest>(Method::Post, std::move(url), std::move(body), std::move(contentType));
}

WebRequestPtr WebRequest::Head(std::string url) {
    return std::make_shared<WebRequest>(Method::Head, std::move(url));
}

WebRequest::WebRequest(Method method, std::string url, std::string body, std::string contentType)
    : verb(method), address(std::move(url)), requestBody(std::move(body)), contentType(std::move(contentType)) {}

WebRequest::~WebRequest() = default;

void WebRequest::SetTimeout(float seconds) {
    timeoutMs = seconds > 0 ? static_cast<long>(seconds * 1000.0f) : 0;
}

void WebRequest::OnCompleted(CompletedHandler handler) {
    completed = std::move(handler);
}

void WebRequest::Send() {
    if (sent) {
        return;
    }
    sent = true;
    initCurlOnce();
    transfer = std::make_unique<Transfer>(*this);
    if (!transfer->Prepare()) {
        transfer->result = CURLE_FAILED_INIT;
        NetworkThread::Instance().CompleteUnsent(shared_from_this());
        return;
    }
    NetworkThread::Instance().Submit(shared_from_this());
}

void WebRequest::SendAndWait() {
    if (sent) {
        return;
    }
    sent = true;
    initCurlOnce();
    transfer = std::make_unique<Transfer>(*this);
    transfer->result = transfer->Prepare() ? curl_easy_perform(transfer->easy) : CURLE_FAILED_INIT;
    publish();
}

void WebRequest::Abort() {
    if (isDone() || abortRequested) {
        return;
    }
    abortRequested = true;
    if (!sent) {
        sent = true;
        NetworkThread::Instance().CompleteUnsent(shared_from_this());
        return;
    }
    NetworkThread::Instance().Cancel(shared_from_this());
}

float WebRequest::downloadProgress() const {
    if (isDone()) {
        return 1.0f;
    }
    const auto total = expected.load(std::memory_order_relaxed);
    if (total <= 0) {
        return 0.0f;
    }
    const auto now = static_cast<double>(received.load(std::memory_order_relaxed));
    return static_cast<float>(std::min(1.0, now / static_cast<double>(total)));
}

void WebRequest::publish() {
    if (transfer) {
        if (transfer->easy && !transfer->aborted) {
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &transfer->status);
        }
        transfer->aborted = transfer->aborted || abortRequested;
        aborted = transfer->aborted;
        status = transfer->status;
        errorText = transfer->ErrorText();
        if (!aborted) {
            body = std::move(transfer->body);
        }
        transfer.reset();
    } else {
        aborted = true;
        errorText = "Request aborted";
    }
    done.store(true, std::memory_order_release);
    if (completed) {
        Engine::Instance().RunGuarded("web request completion", [this] { completed(*this); });
    }
}

std::size_t WebRequest::ActiveCount() {
    return NetworkThread::Instance().active();
}

} // namespace engine
