/*
 * Takes a request from construction to its published result. Send and SendAndWait both mark the
 * request as sent and create its Transfer; Send then hands it to NetworkThread, while SendAndWait
 * prepares, performs and releases the transfer on the calling thread. publish moves the outcome
 * out of the Transfer, drops it, sets done and only then runs the completion handler. An abort
 * before sending has no Transfer, and publish recognises it by that.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/Engine.h"
#include "engine/net/NetworkThread.h"
#include "engine/net/WebRequestTransfer.h"

#include <algorithm>

namespace engine {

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

// Seconds become whole milliseconds, so 2.5 gives 2500; zero or less means no limit. Prepare reads
// the value, so set it before sending.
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
    Transfer::InitLibrary();
    transfer = std::make_unique<Transfer>(*this);
    // shared_from_this needs the request to be owned by a shared_ptr already, as Get, Post and
    // Head arrange.
    NetworkThread::Instance().Submit(shared_from_this());
}

void WebRequest::SendAndWait() {
    if (sent) {
        return;
    }
    sent = true;
    Transfer::InitLibrary();
    transfer = std::make_unique<Transfer>(*this);
    // When Prepare fails there is no easy handle, so Release does nothing and the status stays 0.
    transfer->result = transfer->Prepare() ? curl_easy_perform(transfer->easy) : CURLE_FAILED_INIT;
    transfer->Release();
    publish();
}

void WebRequest::Abort() {
    if (isDone() || abortRequested) {
        return;
    }
    abortRequested = true;
    if (!sent) {
        // Marked as sent so that a later Send or SendAndWait does nothing.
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
    // 300 bytes of an announced 1200 give 0.25; receiving more than announced stays at 1.
    const auto now = static_cast<double>(received.load(std::memory_order_relaxed));
    return static_cast<float>(std::min(1.0, now / static_cast<double>(total)));
}

void WebRequest::publish() {
    if (transfer) {
        // An abort requested after the transfer ended but before this point still counts, and the
        // body is then dropped.
        transfer->aborted = transfer->aborted || abortRequested;
        aborted = transfer->aborted;
        networkError = !aborted && transfer->result != CURLE_OK;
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
    // The release store pairs with the acquire in isDone, so whoever sees done also sees the
    // result fields written above. It comes before the handler so that the handler finds isDone
    // true.
    done.store(true, std::memory_order_release);
    if (completed) {
        Engine::Instance().RunGuarded("web request completion", [this] { completed(*this); });
    }
}

std::size_t WebRequest::ActiveCount() {
    return NetworkThread::Instance().active();
}

} // namespace engine
