#pragma once
// The engine's network threads: each drives its own transfer engine (a libcurl multi handle, so
// connections to a host are kept alive and reused), and a request goes to the one with the
// fewest in hand, since on a fast link one thread's receiving copies are the limit. Requests
// are handed over through locked lists; finished ones come back the same way and are published
// on the main thread by the frame loop's network stage (Pump). A fresh world stops the threads
// and drops every transfer in flight; their requests never complete. Submit, Cancel,
// CompleteUnsent and Pump are main-thread calls.

#include "engine/net/WebRequest.h"

#include <array>
#include <condition_variable>
#include <curl/curl.h>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class NetworkThread {
public:
    static NetworkThread& Instance();

    ~NetworkThread();
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    // The thread sets up the request's transfer and starts it.
    void Submit(WebRequestPtr request);
    void Cancel(WebRequestPtr request);
    // An aborted request that never reached the network still completes through the pump.
    void CompleteUnsent(WebRequestPtr request);
    // Publishes the requests that finished since the last call.
    void Pump();

    // Requests handed over and not yet published.
    [[nodiscard]] std::size_t active() const { return activeCount; }

    // The threads, each with its transfer engine.
    static constexpr std::size_t kLanes = 2;

private:
    // One transfer engine and the thread that drives it.
    struct Lane {
        std::thread worker;
        CURLM* multi = nullptr;
        std::condition_variable workSignal;
        std::vector<WebRequestPtr> incoming;
        std::vector<WebRequestPtr> cancelling;
        // Requests handed to this lane that it has not finished.
        std::size_t load = 0;
    };

    NetworkThread();
    void wake(Lane& lane);
    void ensurePump();
    void ensureRunning();
    void shutdown();
    void run(Lane& lane);
    void start(Lane& lane, std::map<CURL*, WebRequestPtr>& running, WebRequestPtr request);
    void cancel(Lane& lane, std::map<CURL*, WebRequestPtr>& running, const WebRequestPtr& request);
    void collect(Lane& lane, std::map<CURL*, WebRequestPtr>& running);
    void finish(Lane& lane, WebRequestPtr request);

    // Guards the lanes' lists and loads, the finished list and the stop flag.
    std::mutex lock;
    std::condition_variable finishedSignal;
    std::array<Lane, kLanes> lanes;
    std::vector<WebRequestPtr> finished;
    bool stopping = false;
    std::size_t activeCount = 0;
    int framesSinceDelivery = 0;
    bool pumpRegistered = false;
};

} // namespace engine
