#include "tools/nolt-pack/CdnServer.h"

#include "tools/nolt-pack/PackError.h"

#include <httplib.h>
#include <sys/socket.h>

namespace nolt::pack {

CdnServer::CdnServer() : server(std::make_unique<httplib::Server>()) {
    // Without the library's SO_REUSEPORT a port that another server holds is refused, not shared.
    server->set_socket_options([](int socket) {
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
}

CdnServer::~CdnServer() {
    Stop();
}

std::string CdnServer::Start(const std::filesystem::path& tree, int port) {
    if (!std::filesystem::is_directory(tree)) {
        throw PackError("serve: " + tree.string() + " is no folder");
    }
    // The mount point answers files only: no listing, nothing outside the tree.
    if (!server->set_mount_point("/", tree.string())) {
        throw PackError("serve: cannot serve " + tree.string());
    }
    const int bound =
        port == 0 ? server->bind_to_any_port("127.0.0.1") : (server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        throw PackError("serve: cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    listener = std::thread([this] { server->listen_after_bind(); });
    return "http://127.0.0.1:" + std::to_string(bound) + "/";
}

void CdnServer::Stop() {
    if (listener.joinable()) {
        server->stop();
        listener.join();
    }
}

} // namespace nolt::pack
