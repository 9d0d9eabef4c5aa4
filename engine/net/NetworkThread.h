#pragma once
// The engine's network thread: owns the shared transfer engine (one libcurl multi handle, so
// connections to a host are kept alive and reused) and the thread that drives it. Requests
// are handed over through locked lists; finished ones come back the same way and are published
// on the main thread by the frame loop's network stage (Pump). A fresh world stops the thread
// and drops every transfer in flight; their requests never complete. Submit, Cancel,
// CompleteUnsent and Pump are main-thread calls.

#include "engine/net/WebRequest.h"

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

private:
    NetworkThread();
    void wake();
    void ensurePump();
    void ensureRunning();
    void shutdown();
    void run();
    void start(std::map<CURL*, WebRequestPtr>& running, WebRequestPtr request);
    void cancel(std::map<CURL*, WebRequestPtr>& running, const WebRequestPtr& request);
    void collect(std::map<CURL*, WebRequestPtr>& running);
    void finish(WebRequestPtr request);

    std::mutex lock;
    std::condition_variable finishedSignal;
    std::condition_variable workSignal;
    std::vector<WebRequestPtr> incoming;
    std::vector<WebRequestPtr> cancelling;
    std::vector<WebRequestPtr> finished;
    bool stopping = false;
    std::thread worker;
    CURLM* multi = nullptr;
    std::size_t activeCount = 0;
    int framesSinceDelivery = 0;
    bool pumpRegistered = false;
};

} // namespace engine
