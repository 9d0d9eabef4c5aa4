#pragma once
// One GET, POST or HEAD of an http, https or file URL. Sent requests run on the engine's network
// thread over one shared transfer engine, so connections to a host are kept alive and reused.
// Received bytes and progress may be read live from any thread; the result (status, error text,
// body) is published on the main thread in the frame loop's network stage, together with isDone
// and the completion handler. Send, Abort and the result accessors are main-thread calls.
// Requests are made through Get, Post or Head (shared ownership: the network thread holds one).

#include "engine/core/Routine.h"
#include "engine/io/Utf8.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WebRequest final : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
public:
    enum class Method { Get, Post, Head };
    using CompletedHandler = std::function<void(WebRequest&)>;

    [[nodiscard]] static std::shared_ptr<WebRequest> Get(std::string url);
    // The body is sent as is, with exactly the given content type.
    [[nodiscard]] static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
    [[nodiscard]] static std::shared_ptr<WebRequest> Head(std::string url);

    WebRequest(Method method, std::string url, std::string body = {}, std::string contentType = {});
    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Limit for the whole transfer; 0 (the default) lets a sending server take as long as it needs.
    void SetTimeout(float seconds);
    // Runs once on the main thread when the request completes, aborted or not.
    void OnCompleted(CompletedHandler handler);

    // Hands the transfer to the network thread; a request is sent once, later calls do nothing.
    void Send();
    // Runs the transfer on the calling thread and returns when it has ended, with the result and
    // isDone already set and the completion handler run. For synchronous callers; blocks.
    void SendAndWait();
    // Ends the transfer; the request then completes as aborted in the next network stage. A request
    // whose result was already published stays as it is.
    void Abort();

    // Live values, any thread. Progress is 0..1 of the announced length, 0 while the length is not
    // known, and 1 once the result is published.
    [[nodiscard]] float downloadProgress() const;
    [[nodiscard]] std::uint64_t downloadedBytes() const { return received.load(std::memory_order_relaxed); }
    // The length the server announced, -1 while none is known.
    [[nodiscard]] std::int64_t contentLength() const { return expected.load(std::memory_order_relaxed); }

    [[nodiscard]] bool isDone() const override { return done.load(std::memory_order_acquire); }
    [[nodiscard]] float progress() const override { return downloadProgress(); }

    // The result, final once isDone. The error text is empty on success and set for failures
    // (the transfer engine's message), non-2xx answers (the status line) and aborts.
    [[nodiscard]] bool isAborted() const { return aborted; }
    // The transfer itself failed: no connection, a time-out, a body shorter than announced. Set
    // also when a status line had already arrived; never for an abort, nor for a whole answer of
    // any status.
    [[nodiscard]] bool isNetworkError() const { return networkError; }
    [[nodiscard]] long responseCode() const { return status; }
    [[nodiscard]] const std::string& error() const { return errorText; }
    [[nodiscard]] const std::vector<std::uint8_t>& data() const { return body; }
    [[nodiscard]] std::vector<std::uint8_t> TakeData() { return std::move(body); }
    // The body decoded as UTF-8.
    [[nodiscard]] std::string text() const { return Utf8::Decode(body); }
    [[nodiscard]] const std::string& url() const { return address; }
    [[nodiscard]] Method method() const { return verb; }

    // Requests sent and not yet completed.
    [[nodiscard]] static std::size_t ActiveCount();

    struct Transfer;

private:
    friend class NetworkThread;
    void publish();

    Method verb;
    std::string address;
    std::string requestBody;
    std::string contentType;
    long timeoutMs = 0;
    CompletedHandler completed;

    std::unique_ptr<Transfer> transfer;
    std::atomic<std::uint64_t> received{0};
    std::atomic<std::int64_t> expected{-1};
    std::atomic<bool> done{false};
    bool sent = false;
    bool abortRequested = false;

    bool aborted = false;
    bool networkError = false;
    long status = 0;
    std::string errorText;
    std::vector<std::uint8_t> body;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

} // namespace engine
