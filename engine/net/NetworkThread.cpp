#include "engine/net/NetworkThread.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/net/WebRequestTransfer.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
// Idle connections kept for reuse, beyond the default of four per transfer still running.
constexpr long kKeptConnections = 64;
constexpr int kPollLimitMs = 1000;
// On a manual clock frames are stepped back to back; the pump then waits this long for a
// transfer to end so that real sockets get real time without the caller sleeping.
constexpr auto kManualClockWait = std::chrono::milliseconds(2);
// Frames after a delivery that run without waiting: the delivery's own frame and the two a routine
// typically spends before it sends its next request.
constexpr int kReactionFrames = 3;
} // namespace

NetworkThread& NetworkThread::Instance() {
    static NetworkThread instance;
    return instance;
}

NetworkThread::~NetworkThread() {
    shutdown();
}

void NetworkThread::Submit(WebRequestPtr request) {
    ensurePump();
    ensureRunning();
    ++activeCount;
    {
        std::lock_guard guard(lock);
        incoming.push_back(std::move(request));
    }
    wake();
}

void NetworkThread::Cancel(WebRequestPtr request) {
    {
        std::lock_guard guard(lock);
        cancelling.push_back(std::move(request));
    }
    wake();
}

void NetworkThread::CompleteUnsent(WebRequestPtr request) {
    ensurePump();
    ++activeCount;
    std::lock_guard guard(lock);
    finished.push_back(std::move(request));
}

void NetworkThread::Pump() {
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

NetworkThread::NetworkThread() {
    World::OnReset(this, [this] { shutdown(); });
}

void NetworkThread::wake() {
    workSignal.notify_one();
    curl_multi_wakeup(multi);
}

void NetworkThread::ensurePump() {
    if (pumpRegistered) {
        return;
    }
    Engine::Instance().AddFrameHook(FrameStage::Network, [this] { Pump(); });
    pumpRegistered = true;
}

void NetworkThread::ensureRunning() {
    if (worker.joinable()) {
        return;
    }
    WebRequest::Transfer::InitLibrary();
    multi = curl_multi_init();
    curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, kKeptConnections);
    stopping = false;
    worker = std::thread([this] { run(); });
}

// A fresh world drops every transfer in flight; their requests never complete.
void NetworkThread::shutdown() {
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

void NetworkThread::run() {
    std::map<CURL*, WebRequestPtr> running;
    for (;;) {
        std::vector<WebRequestPtr> starting;
        std::vector<WebRequestPtr> ending;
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
            start(running, std::move(request));
        }
        for (const auto& request : ending) {
            cancel(running, request);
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

// The transfer is set up here, so its handle lives and dies on this thread.
void NetworkThread::start(std::map<CURL*, WebRequestPtr>& running, WebRequestPtr request) {
    auto& transfer = *request->transfer;
    if (!transfer.Prepare()) {
        transfer.result = CURLE_FAILED_INIT;
        finish(std::move(request));
        return;
    }
    curl_multi_add_handle(multi, transfer.easy);
    running.emplace(transfer.easy, std::move(request));
}

// Only a request still running is ended: one that finished meanwhile keeps its result.
void NetworkThread::cancel(std::map<CURL*, WebRequestPtr>& running, const WebRequestPtr& request) {
    const auto it =
        std::find_if(running.begin(), running.end(), [&](const auto& entry) { return entry.second == request; });
    if (it == running.end()) {
        return;
    }
    curl_multi_remove_handle(multi, it->first);
    it->second->transfer->aborted = true;
    it->second->transfer->Release();
    finish(std::move(it->second));
    running.erase(it);
}

void NetworkThread::collect(std::map<CURL*, WebRequestPtr>& running) {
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
        it->second->transfer->Release();
        finish(std::move(it->second));
        running.erase(it);
    }
}

void NetworkThread::finish(WebRequestPtr request) {
    {
        std::lock_guard guard(lock);
        finished.push_back(std::move(request));
    }
    finishedSignal.notify_one();
}

} // namespace engine
