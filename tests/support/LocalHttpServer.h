#pragma once
// A real HTTP server for network tests, bound to 127.0.0.1 on a free port and run on its own
// threads. It serves a folder and per-path answers (status, delay, stall mid-body, truncated
// body, wrong bytes, closed or reset connection, slow trickle, redirect, no announced length) and
// counts the requests per path.
// Stalled answers hold their connection until they are let through or the server stops.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace nolt::test {

class LocalHttpServer {
public:
    enum class Fault {
        None,
        Stall,      // sends the body up to stallAt, then holds until LetThrough or Stop
        Truncate,   // announces the whole length, sends up to stallAt, then closes
        WrongBytes, // sends a body of the same length with every byte changed
        Close,      // closes the connection without answering
        Reset,      // sends the head and stallAt bytes of the body, then resets the connection
        Trickle,    // sends the body a few bytes at a time, trickleGap apart
    };
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/octet-stream";
        std::chrono::milliseconds delay{0}; // before the answer starts
        Fault fault = Fault::None;
        std::size_t stallAt = std::string::npos; // npos: half of the body
        bool unknownLength = false;              // chunked, no Content-Length
        std::string location = {};               // non-empty: a redirect there (status 302 unless set)
        std::size_t trickleBytes = 16;
        std::chrono::milliseconds trickleGap{5};
    };
    struct Received {
        std::string method;
        std::string target; // path and query as sent
        std::string body;
        std::string contentType;
    };
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Files under the folder answer GET and HEAD of their relative path.
    void ServeFolder(const std::filesystem::path& folder);
    void Set(const std::string& path, Answer answer);
    void SetHandler(const std::string& path, Handler handler);
    // Lets a stalled answer for the path send `bytes` more of its body.
    void LetThrough(const std::string& path, std::size_t bytes);
    void Stop();

    [[nodiscard]] int port() const { return boundPort; }
    // "http://127.0.0.1:<port>" + path.
    [[nodiscard]] std::string Url(std::string_view path) const;
    [[nodiscard]] int RequestCount(const std::string& path) const;
    [[nodiscard]] int TotalRequests() const;
    // Distinct client connections seen so far.
    [[nodiscard]] int ConnectionCount() const;
    [[nodiscard]] Received LastRequest(const std::string& path) const;
    // Bytes of stalled answers for the path that are on the wire.
    [[nodiscard]] std::size_t SentBytes(const std::string& path) const;
    // Stalled answers now waiting to be let through.
    [[nodiscard]] int HeldAnswers() const { return held.load(); }

private:
    void route(const httplib::Request& request, httplib::Response& response);
    void answer(const std::string& path, const Answer& planned, const httplib::Request& request,
                httplib::Response& response);
    void holdingBody(const std::string& path, const Answer& planned, httplib::Response& response);
    void resettingBody(const Answer& planned, int peerPort, httplib::Response& response);
    void tricklingBody(const Answer& planned, httplib::Response& response);
    bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit);

    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    int boundPort = 0;

    mutable std::mutex lock;
    std::condition_variable changed;
    bool stopping = false;
    std::map<std::string, Answer> answers;
    std::map<std::string, Handler> handlers;
    std::map<std::string, int> counts;
    std::map<std::string, Received> lastRequests;
    std::map<std::string, std::size_t> allowance;
    std::map<std::string, std::size_t> sent;
    std::set<int> peerPorts;
    int total = 0;
    std::atomic<int> held{0};
    // Taken over by reset connections' numbers; open for the server's life.
    int placeholder = -1;
};

} // namespace nolt::test
