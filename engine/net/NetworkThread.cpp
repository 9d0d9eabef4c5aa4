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
    Lane* chosen = &lanes.front();
    {
        std::lock_guard guard(lock);
        for (auto& lane : lanes) {
            if (lane.load < chosen->load) {
                chosen = &lane;
            }
        }
        ++chosen->load;
        chosen->incoming.push_back(std::move(request));
    }
    wake(*chosen);
}

// Every lane hears of it; the one running the request ends it.
void NetworkThread::Cancel(WebRequestPtr request) {
    {
        std::lock_guard guard(lock);
        for (auto& lane : lanes) {
            lane.cancelling.push_back(request);
        }
    }
    for (auto& lane : lanes) {
        wake(lane);
    }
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

void NetworkThread::wake(Lane& lane) {
    lane.workSignal.notify_one();
    curl_multi_wakeup(lane.multi);
}

void NetworkThread::ensurePump() {
    if (pumpRegistered) {
        return;
    }
    Engine::Instance().AddFrameHook(FrameStage::Network, [this] { Pump(); });
    pumpRegistered = true;
}

void NetworkThread::ensureRunning() {
    if (lanes.front().worker.joinable()) {
        return;
    }
    WebRequest::Transfer::InitLibrary();
    stopping = false;
    for (auto& lane : lanes) {
        lane.multi = curl_multi_init();
        curl_multi_setopt(lane.multi, CURLMOPT_MAXCONNECTS, kKeptConnections);
        lane.worker = std::thread([this, &lane] { run(lane); });
    }
}

// A fresh world drops every transfer in flight; their requests never complete.
void NetworkThread::shutdown() {
    if (lanes.front().worker.joinable()) {
        {
            std::lock_guard guard(lock);
            stopping = true;
        }
        for (auto& lane : lanes) {
            wake(lane);
            lane.worker.join();
            curl_multi_cleanup(lane.multi);
            lane.multi = nullptr;
        }
    }
    std::lock_guard guard(lock);
    for (auto& lane : lanes) {
        lane.incoming.clear();
        lane.cancelling.clear();
        lane.load = 0;
    }
    finished.clear();
    activeCount = 0;
    pumpRegistered = false;
}

void NetworkThread::run(Lane& lane) {
    std::map<CURL*, WebRequestPtr> running;
    for (;;) {
        std::vector<WebRequestPtr> starting;
        std::vector<WebRequestPtr> ending;
        {
            std::unique_lock guard(lock);
            // With nothing running there is nothing for the transfer engine to wait on.
            if (running.empty()) {
                lane.workSignal.wait(
                    guard, [this, &lane] { return stopping || !lane.incoming.empty() || !lane.cancelling.empty(); });
            }
            if (stopping) {
                break;
            }
            starting.swap(lane.incoming);
            ending.swap(lane.cancelling);
        }
        for (auto& request : starting) {
            start(lane, running, std::move(request));
        }
        for (const auto& request : ending) {
            cancel(lane, running, request);
        }
        int stillRunning = 0;
        curl_multi_perform(lane.multi, &stillRunning);
        collect(lane, running);
        if (!running.empty()) {
            curl_multi_poll(lane.multi, nullptr, 0, kPollLimitMs, nullptr);
        }
    }
    for (auto& [easy, request] : running) {
        curl_multi_remove_handle(lane.multi, easy);
    }
}

// The transfer is set up here, so its handle lives and dies on this thread.
void NetworkThread::start(Lane& lane, std::map<CURL*, WebRequestPtr>& running, WebRequestPtr request) {
    auto& transfer = *request->transfer;
    if (!transfer.Prepare()) {
        transfer.result = CURLE_FAILED_INIT;
        finish(lane, std::move(request));
        return;
    }
    curl_multi_add_handle(lane.multi, transfer.easy);
    running.emplace(transfer.easy, std::move(request));
}

// Only a request still running is ended: one that finished meanwhile keeps its result.
void NetworkThread::cancel(Lane& lane, std::map<CURL*, WebRequestPtr>& running, const WebRequestPtr& request) {
    const auto it =
        std::find_if(running.begin(), running.end(), [&](const auto& entry) { return entry.second == request; });
    if (it == running.end()) {
        return;
    }
    curl_multi_remove_handle(lane.multi, it->first);
    it->second->transfer->aborted = true;
    it->second->transfer->Release();
    finish(lane, std::move(it->second));
    running.erase(it);
}

void NetworkThread::collect(Lane& lane, std::map<CURL*, WebRequestPtr>& running) {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(lane.multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        const auto it = running.find(message->easy_handle);
        if (it == running.end()) {
            continue;
        }
        curl_multi_remove_handle(lane.multi, it->first);
        it->second->transfer->result = message->data.result;
        it->second->transfer->Release();
        finish(lane, std::move(it->second));
        running.erase(it);
    }
}

void NetworkThread::finish(Lane& lane, WebRequestPtr request) {
    {
        std::lock_guard guard(lock);
        --lane.load;
        finished.push_back(std::move(request));
    }
    finishedSignal.notify_one();
}

} // namespace engine
