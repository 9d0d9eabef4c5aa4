#pragma once
// A real HTTPS server for tests of certificate checks, bound to 127.0.0.1 on a free port and run
// on its own threads. Its key and certificate are made when it starts: a certificate for
// 127.0.0.1 that it signs itself, so no trusted root vouches for it. It answers GET of the paths
// it was given and counts the TLS handshakes begun and the requests that got through them.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class SSLServer;
} // namespace httplib

namespace nolt::test {

class LocalHttpsServer {
public:
    LocalHttpsServer();
    ~LocalHttpsServer();
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    // GET of the path answers 200 with the body.
    void Set(const std::string& path, std::string body);

    // "https://127.0.0.1:<port>" + path.
    [[nodiscard]] std::string Url(std::string_view path) const;
    // Connections whose TLS handshake the server began: a client came, whatever it then decided.
    [[nodiscard]] int HandshakesBegun() const { return handshakes.load(); }
    // Requests that arrived over a finished handshake, for any path.
    [[nodiscard]] int TotalRequests() const;

private:
    struct Identity;

    std::unique_ptr<Identity> identity;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread listener;
    int boundPort = 0;
    std::atomic<int> handshakes{0};

    mutable std::mutex lock;
    std::map<std::string, std::string> bodies;
    int total = 0;
};

} // namespace nolt::test
