#pragma once
// Serves a CDN tree as plain static files on 127.0.0.1, the way any static host in front of a CDN
// does: GET and HEAD of a file's path below the tree, 404 for anything else. Start binds (port 0:
// a free one) and runs the server on its own thread; Stop ends it. Start throws PackError when the
// tree is no folder or the port cannot be bound.

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace nolt::pack {

class CdnServer {
public:
    CdnServer();
    ~CdnServer();
    CdnServer(const CdnServer&) = delete;
    CdnServer& operator=(const CdnServer&) = delete;

    // The base URL, "http://127.0.0.1:<port>/".
    std::string Start(const std::filesystem::path& tree, int port);
    void Stop();

private:
    std::unique_ptr<httplib::Server> server;
    std::thread listener;
};

} // namespace nolt::pack
