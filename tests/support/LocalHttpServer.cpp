/*
 * Runs an httplib server on a loopback port inside the test process and plays the answers a test
 * has planned. A hook counts each request, then route chooses an answer or handler under the lock
 * and carries it out after releasing it. Faults work through body providers, which the library
 * calls repeatedly with a growing offset, or act directly on the connection's socket, found by its
 * ports. Test and serving threads share the plans, counters and stop flag under one mutex, and a
 * condition variable wakes waiting answers.
 */
#include "tests/support/LocalHttpServer.h"

#include "tests/support/HangLimit.h"

#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <httplib.h>
#include <iterator>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace nolt::test {

namespace {

constexpr const char* kHost = "127.0.0.1";
// Enough threads for twenty kept-alive clients plus stalled answers.
constexpr std::size_t kServerThreads = 48;
// How long a held answer waits before it checks again that its client is still there.
constexpr auto kPollStep = std::chrono::milliseconds(20);

// Gives the port in host byte order, or -1 for other address families, so a Unix socket cannot
// match a bound port.
int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    return -1;
}

// Calls fn with each of the process's sockets whose local port is localPort, by walking its open
// descriptors. Accepted connections share the listening socket's port, so both kinds are visited.
// A client socket in the same process has the server's port as its peer instead and is left out.
template <typename Fn> void forEachSocketOn(int localPort, Fn&& fn) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) {
            continue;
        }
        const int fd = std::stoi(name);
        sockaddr_storage local{};
        socklen_t length = sizeof(local);
        // Files and pipes also appear in the listing; getsockname fails on them, which filters
        // them out.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0 && portOf(local) == localPort) {
            fn(fd);
        }
    }
}

// The library listens with a backlog of five; twenty clients connecting at once would see
// dropped connection requests and a one-second retry.
void widenBacklog(int port) {
    forEachSocketOn(port, [](int fd) {
        // Accepted connections on the port are passed over. Calling listen again on a socket that
        // already listens just changes its backlog.
        int listening = 0;
        socklen_t length = sizeof(listening);
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) == 0 && listening) {
            ::listen(fd, SOMAXCONN);
        }
    });
}

// Shuts the server side of connections on localPort (with the given peer port, or all of them),
// so that the client sees the connection end and the serving thread wakes up.
void shutdownConnections(int localPort, int peerPort) {
    forEachSocketOn(localPort, [peerPort](int fd) {
        sockaddr_storage peer{};
        socklen_t length = sizeof(peer);
        // The listening socket has no peer, so getpeername fails and it is left alone. A negative
        // peerPort matches every connection.
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
            (peerPort < 0 || portOf(peer) == peerPort)) {
            ::shutdown(fd, SHUT_RDWR);
        }
    });
}

// Counts an answer as held from its first wait until its body provider returns.
class Holding {
public:
    explicit Holding(std::atomic<int>& count) : count(count) {}
    Holding(const Holding&) = delete;
    Holding& operator=(const Holding&) = delete;
    ~Holding() {
        if (counted) {
            --count;
        }
    }
    // Safe to call on each round of a wait loop: one answer raises the count once, and the
    // destructor lowers it only if it was raised.
    void Mark() {
        if (!counted) {
            counted = true;
            ++count;
        }
    }

private:
    std::atomic<int>& count;
    bool counted = false;
};

// Reads the whole file in binary; one that cannot be opened gives an empty string.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool insideFolder(const std::string& relative) {
    if (relative.find('\\') != std::string::npos || relative.find('\0') != std::string::npos) {
        return false;
    }
    for (const auto& part : std::filesystem::path(relative)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

} // namespace

LocalHttpServer::LocalHttpServer()
    : server(std::make_unique<httplib::Server>()), placeholder(::open("/dev/null", O_RDONLY | O_CLOEXEC)) {
    // A client that goes away mid-answer must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    // The library deletes the pool itself. A kept-alive connection occupies one thread for as long
    // as it is open, as does a stalled answer, so too few threads would leave new clients waiting.
    server->new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
    // The high count keeps the library from closing a connection after a number of requests, which
    // would disturb ConnectionCount.
    server->set_keep_alive_max_count(100000);
    server->set_keep_alive_timeout(5);
    // Without this, small trickled pieces could be merged before they are sent.
    server->set_tcp_nodelay(true);
    // Runs before a route is chosen, so requests that end in 404 are counted too. Ports go into a
    // set: three requests over one kept-alive connection add one entry. Unhandled lets normal
    // routing go on.
    server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        std::lock_guard guard(lock);
        ++counts[request.path];
        ++total;
        peerPorts.insert(request.remote_port);
        return httplib::Server::HandlerResponse::Unhandled;
    });
    const auto route = [this](const httplib::Request& request, httplib::Response& response) {
        this->route(request, response);
    };
    server->Get(".*", route);
    server->Post(".*", route);
    // Binding comes before the thread starts, so the port is known and the backlog widened before
    // any request is served.
    boundPort = server->bind_to_any_port(kHost);
    if (boundPort <= 0) {
        throw std::runtime_error("LocalHttpServer: no free port on 127.0.0.1");
    }
    widenBacklog(boundPort);
    listener = std::thread([this] { server->listen_after_bind(); });
    if (!WaitUntil([this] { return server->is_running(); })) {
        // A throwing constructor does not run the destructor, and destroying a thread that is
        // still joinable would end the process, so the listener is joined here first.
        Stop();
        throw std::runtime_error("LocalHttpServer: the server did not start");
    }
}

// The placeholder is closed after Stop has joined the listener, because a reset answer may still
// need it until then.
LocalHttpServer::~LocalHttpServer() {
    Stop();
    ::close(placeholder);
}

// Ends the server; later calls return at once. The flag goes up first and wakes held, delayed and
// trickling answers, then the library stops accepting, and shutting the connections wakes threads
// blocked on a socket. Joining before these steps could wait on an answer that nobody lets
// through.
void LocalHttpServer::Stop() {
    {
        // Set under the lock, so a thread that has just checked the flag and is about to sleep
        // cannot miss the notification.
        std::lock_guard guard(lock);
        if (stopping) {
            return;
        }
        stopping = true;
    }
    changed.notify_all();
    server->stop();
    shutdownConnections(boundPort, -1);
    if (listener.joinable()) {
        listener.join();
    }
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return "http://" + std::string(kHost) + ":" + std::to_string(boundPort) + std::string(path);
}

void LocalHttpServer::ServeFolder(const std::filesystem::path& folder) {
    // The empty path is the fallback key in route, so planned answers and handlers for an exact
    // path win over the folder. Files are read again for each request, so changes on disk show up
    // in the next answer.
    SetHandler("", [folder](const httplib::Request& request, httplib::Response& response) {
        // Drops the leading slash: "/a/b.bin" looks up "a/b.bin" under the folder. A folder itself
        // gives 404.
        const std::string relative = request.path.substr(1);
        const auto file = folder / relative;
        if (!insideFolder(relative) || !std::filesystem::is_regular_file(file)) {
            response.status = 404;
            return;
        }
        response.set_content(readFile(file), "application/octet-stream");
    });
}

void LocalHttpServer::Set(const std::string& path, Answer answer) {
    std::lock_guard guard(lock);
    // Replaces an earlier answer for the path. Answers already under way hold their own copy and
    // do not change.
    answers[path] = std::move(answer);
}

void LocalHttpServer::SetHandler(const std::string& path, Handler handler) {
    std::lock_guard guard(lock);
    handlers[path] = std::move(handler);
}

void LocalHttpServer::LetThrough(const std::string& path, std::size_t bytes) {
    {
        std::lock_guard guard(lock);
        // Amounts add up and are not used up by an answer: 3 and then 4 allow 7 bytes past the
        // stall point, also for a later request of the same path and for calls made before the
        // request arrives.
        allowance[path] += bytes;
    }
    changed.notify_all();
}

int LocalHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard guard(lock);
    const auto it = counts.find(path);
    // Looks up without inserting, so a path that was not requested gives 0.
    return it == counts.end() ? 0 : it->second;
}

int LocalHttpServer::TotalRequests() const {
    std::lock_guard guard(lock);
    return total;
}

int LocalHttpServer::ConnectionCount() const {
    std::lock_guard guard(lock);
    return static_cast<int>(peerPorts.size());
}

LocalHttpServer::Received LocalHttpServer::LastRequest(const std::string& path) const {
    std::lock_guard guard(lock);
    const auto it = lastRequests.find(path);
    return it == lastRequests.end() ? Received{} : it->second;
}

std::size_t LocalHttpServer::SentBytes(const std::string& path) const {
    std::lock_guard guard(lock);
    const auto it = sent.find(path);
    return it == sent.end() ? 0 : it->second;
}

// Returns true only if the condition held before the limit and the server is not stopping. The
// condition runs with the lock held, so it may read shared state but must not lock again. With a
// condition that is never true this is a sleep that Stop can cut short.
bool LocalHttpServer::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    std::unique_lock guard(lock);
    return changed.wait_for(guard, limit, [&] { return stopping || condition(); }) && !stopping;
}

void LocalHttpServer::route(const httplib::Request& request, httplib::Response& response) {
    Answer planned;
    Handler handler;
    {
        // The request is recorded before it is answered, so a test can inspect it while the answer
        // is still held. The plan is copied out, so a slow handler or a delay does not block other
        // requests or the test's own calls.
        std::lock_guard guard(lock);
        lastRequests[request.path] = {request.method, request.target, request.body,
                                      request.get_header_value("Content-Type")};
        if (const auto it = answers.find(request.path); it != answers.end()) {
            planned = it->second;
        } else if (const auto h = handlers.find(request.path); h != handlers.end()) {
            handler = h->second;
        } else if (const auto folder = handlers.find(""); folder != handlers.end()) {
            handler = folder->second;
        } else {
            // Nothing matched: an otherwise default answer with an empty body.
            planned.status = 404;
        }
    }
    if (handler) {
        handler(request, response);
        return;
    }
    answer(request.path, planned, request, response);
}

// Plays one planned answer. The order decides which settings win: the delay applies to all
// answers, Close comes before any status, and a redirect takes precedence over the body faults.
void LocalHttpServer::answer(const std::string& path, const Answer& planned, const httplib::Request& request,
                             httplib::Response& response) {
    if (planned.delay.count() > 0) {
        waitFor([] { return false; }, planned.delay);
    }
    if (planned.fault == Fault::Close) {
        shutdownConnections(boundPort, request.remote_port);
        return;
    }
    response.status = planned.status;
    if (!planned.location.empty()) {
        // 200 is the default and so counts as not set: it becomes 302, while an explicit 301 or
        // 307 is kept.
        response.status = planned.status == 200 ? 302 : planned.status;
        response.set_header("Location", planned.location);
        return;
    }
    if (planned.fault == Fault::Stall || planned.fault == Fault::Truncate) {
        holdingBody(path, planned, response);
        return;
    }
    if (planned.fault == Fault::Reset) {
        resettingBody(planned, request.remote_port, response);
        return;
    }
    if (planned.fault == Fault::Trickle) {
        tricklingBody(planned, response);
        return;
    }
    std::string body = planned.body;
    if (planned.fault == Fault::WrongBytes) {
        for (char& c : body) {
            // XOR with a nonzero value changes every byte and keeps the length: 0x41 becomes 0x1B.
            // A client can notice it by the content but not by the size.
            c = static_cast<char>(c ^ 0x5A);
        }
    }
    if (!planned.unknownLength) {
        response.set_content(body, planned.contentType);
        return;
    }
    response.set_chunked_content_provider(planned.contentType,
                                          [body = std::move(body)](std::size_t offset, httplib::DataSink& sink) {
                                              // The first call sends the whole body; the next one
                                              // comes with the offset at its end, and done closes
                                              // the chunked stream.
                                              if (offset < body.size()) {
                                                  sink.write(body.data() + offset, body.size() - offset);
                                              } else {
                                                  sink.done();
                                              }
                                              return true;
                                          });
}

// With linger off, closing the connection sends a reset instead of the orderly end.
void LocalHttpServer::resettingBody(const Answer& planned, int peerPort, httplib::Response& response) {
    // Half the body unless stallAt is given, and at most all of it: for 7 bytes the default is 3,
    // and a stallAt of 20 becomes 7.
    const std::size_t open =
        std::min(planned.stallAt == std::string::npos ? planned.body.size() / 2 : planned.stallAt, planned.body.size());
    const int localPort = boundPort;
    response.set_content_provider(planned.body.size(), planned.contentType,
                                  [this, open, localPort, peerPort,
                                   body = planned.body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      // The full length has been announced, so the client is still
                                      // expecting the rest when the connection breaks.
                                      if (offset < open) {
                                          return sink.write(body.data() + offset, open - offset);
                                      }
                                      forEachSocketOn(localPort, [this, peerPort](int fd) {
                                          sockaddr_storage peer{};
                                          socklen_t length = sizeof(peer);
                                          if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 ||
                                              portOf(peer) != peerPort) {
                                              // Another client's connection, or the listening
                                              // socket, must not be reset.
                                              return;
                                          }
                                          // Linger is enabled with a timeout of zero, which makes
                                          // the close drop unsent data and send the reset.
                                          const linger abort{1, 0};
                                          ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
                                          // Closed under the server's feet, so the reset goes out now: the number is
                                          // taken over by /dev/null, which the server's own shutdown and close then
                                          // meet instead.
                                          ::dup2(placeholder, fd);
                                      });
                                      // Tells the library that the body failed, so it gives up on
                                      // this answer.
                                      return false;
                                  });
}

void LocalHttpServer::tricklingBody(const Answer& planned, httplib::Response& response) {
    response.set_content_provider(planned.body.size(), planned.contentType,
                                  [this, planned](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset > 0) {
                                          // No gap before the first piece. The result is ignored
                                          // because it is false both after a full gap and on a
                                          // stop; the flag is checked separately below.
                                          waitFor([] { return false; }, planned.trickleGap);
                                      }
                                      {
                                          std::lock_guard guard(lock);
                                          if (stopping) {
                                              return false;
                                          }
                                      }
                                      // The last piece is whatever remains: 40 bytes in steps of
                                      // 16 go out as 16, 16 and 8.
                                      const std::size_t step =
                                          std::min(planned.trickleBytes, planned.body.size() - offset);
                                      return sink.write(planned.body.data() + offset, step);
                                  });
}

// Serves both Stall and Truncate: sends the open part, then either waits for LetThrough or breaks
// off. With a 10-byte body and no stallAt, 5 bytes go out and the answer is held; letting 3
// through sends bytes 5 to 7 and holds it again at offset 8.
void LocalHttpServer::holdingBody(const std::string& path, const Answer& planned, httplib::Response& response) {
    const std::size_t open =
        std::min(planned.stallAt == std::string::npos ? planned.body.size() / 2 : planned.stallAt, planned.body.size());
    const bool truncate = planned.fault == Fault::Truncate;
    // The library calls this after route has returned, so the path and body are captured by value.
    auto provider = [this, path, open, truncate, body = planned.body](std::size_t offset, httplib::DataSink& sink) {
        Holding holding(held);
        for (;;) {
            std::size_t allowed = open;
            {
                // The lock covers just the look at the shared state. The write below happens
                // without it, since a client that reads slowly could block it.
                std::lock_guard guard(lock);
                if (stopping) {
                    return false;
                }
                if (!truncate) {
                    allowed = std::min(body.size(), open + allowance[path]);
                }
            }
            if (offset < allowed) {
                if (!sink.write(body.data() + offset, allowed - offset)) {
                    return false;
                }
                std::lock_guard guard(lock);
                // Counted after a successful write, so a failed one does not show in SentBytes.
                sent[path] += allowed - offset;
                return true;
            }
            // A chunked answer needs done to mark its end, also when the stall point lies at or
            // beyond the end of the body.
            if (offset >= body.size()) {
                sink.done();
                return true;
            }
            // Truncate fails here with part of the body unsent, which makes the library close the
            // connection. A stalled answer leaves the same way once its client has gone.
            if (truncate || !sink.is_writable()) {
                return false;
            }
            holding.Mark();
            // Wakes early when enough is let through or the server stops. The result is not
            // needed, since the loop reads the state afresh.
            waitFor(
                [this, &path, open, offset, &body] { return std::min(body.size(), open + allowance[path]) > offset; },
                kPollStep);
        }
    };
    // The same provider serves both forms; the wrappers only adapt its signature, as the sized
    // form also passes a length.
    if (planned.unknownLength) {
        response.set_chunked_content_provider(
            planned.contentType,
            [provider](std::size_t offset, httplib::DataSink& sink) mutable { return provider(offset, sink); });
        return;
    }
    response.set_content_provider(planned.body.size(), planned.contentType,
                                  [provider](std::size_t offset, std::size_t, httplib::DataSink& sink) mutable {
                                      return provider(offset, sink);
                                  });
}

} // namespace nolt::test
