// test-labels: nginx
#include "engine/io/File.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LauncherRun.h"
#include "tools/nolt-pack/DemoCdnTree.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The CDN tree is plain static files: a stock nginx serves it to a whole cold start. nginx runs
// in the foreground as this user, with its configuration, pid, logs and temporary files in the
// test's folder.
class NginxCdnTest : public nolt::test::FreshWorld {
protected:
    // SIGQUIT asks nginx to finish its open requests and leave; waiting for the master then reaps
    // it, so no process outlives its test. The pid is above zero only after a successful fork.
    void TearDown() override {
        if (nginx > 0) {
            ::kill(nginx, SIGQUIT);
            int status = 0;
            ::waitpid(nginx, &status, 0);
        }
        FreshWorld::TearDown();
    }

    // The configuration the README shows, with this test's paths.
    std::string config(const fs::path& prefix, const fs::path& tree) const {
        std::string user;
        // Workers of a root master would switch to "nobody", who may not read the test's folder.
        if (::geteuid() == 0) {
            user = "user " + std::string(::getpwuid(::geteuid())->pw_name) + ";\n";
        }
        // With the daemon off, the forked process stays the master, so its pid is the one to watch
        // and to signal. The temporary paths all lie under the prefix because the built-in ones
        // may not be writable for this user. A path without a file answers 404.
        const std::string p = prefix.string();
        return user + "worker_processes 1;\ndaemon off;\npid " + p + "/nginx.pid;\nerror_log " + p +
               "/error.log;\nevents { worker_connections 256; }\nhttp {\n"
               "    types { application/json json; text/plain txt; }\n"
               "    default_type application/octet-stream;\n    access_log " +
               p + "/access.log;\n" + "    client_body_temp_path " + p + "/body;\n    proxy_temp_path " + p +
               "/proxy;\n" + "    fastcgi_temp_path " + p + "/fastcgi;\n    uwsgi_temp_path " + p + "/uwsgi;\n" +
               "    scgi_temp_path " + p + "/scgi;\n    server {\n        listen 127.0.0.1:" + std::to_string(port) +
               ";\n        root " + tree.string() + ";\n        location / { try_files $uri =404; }\n    }\n}\n";
    }

    // The port has to be chosen first, since the configuration written next contains it. The call
    // returns right after the fork; listening tells when nginx accepts connections.
    void startNginx(const fs::path& prefix, const fs::path& tree) {
        port = nolt::test::FreeLoopbackPort();
        engine::File::WriteAllText(prefix / "nginx.conf", config(prefix, tree));
        nginx = ::fork();
        // In the child, execl returns only if nginx could not be started. _exit then leaves
        // without running the exit handlers or flushing the buffers copied from the test process.
        if (nginx == 0) {
            const std::string p = prefix.string();
            const std::string conf = p + "/nginx.conf";
            // Given on the command line too, so that errors met before the configuration is read
            // also land in the file the test prints on failure.
            const std::string errors = p + "/error.log";
            ::execl(NOLT_NGINX, NOLT_NGINX, "-e", errors.c_str(), "-p", p.c_str(), "-c", conf.c_str(), nullptr);
            ::_exit(127);
        }
    }

    // nginx listens once its master has read the configuration; a master that exits failed.
    [[nodiscard]] bool listening() const {
        const auto giveUp = std::chrono::steady_clock::now() + nolt::test::kHangLimit;
        while (std::chrono::steady_clock::now() < giveUp) {
            int status = 0;
            // WNOHANG makes the call return 0 while the master still runs, so a match means it has
            // exited and waiting longer is pointless.
            if (::waitpid(nginx, &status, WNOHANG) == nginx) {
                return false;
            }
            // Each try takes a new socket, because one whose connect has failed cannot be reused
            // portably.
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            ::close(fd);
            if (connected) {
                return true;
            }
            // A refused connection fails at once, so without the pause the loop would spin until
            // nginx is up.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Stays -1 until startNginx forks, which tells TearDown that there is nothing to stop.
    pid_t nginx = -1;
    int port = 0;
};

// Runs the real launcher as a separate process against the served tree, with an empty device
// folder, so every file has to come over HTTP.
TEST_F(NginxCdnTest, ServesTheDemoTreeToAWholeColdStart) {
    const fs::path prefix = dataFolder() / "nginx";
    const fs::path tree = dataFolder() / "cdn";
    fs::create_directories(prefix);
    ASSERT_EQ(nolt::pack::DemoCdnTree::Write(tree, false), 1);
    startNginx(prefix, tree);
    ASSERT_TRUE(listening()) << engine::File::ReadAllText(prefix / "error.log");

    const fs::path package = dataFolder() / "package";
    // The package is written after nginx has started because it carries the server's address,
    // whose port is known only then.
    nolt::test::WriteLauncherPackage(NOLT_SAMPLE_PACKAGE_DIR, package,
                                     "http://127.0.0.1:" + std::to_string(port) + "/");
    // The launcher gets the hang limit as its own time limit, so a stuck download ends the run
    // instead of blocking the test.
    const auto run = nolt::test::RunProcess(
        NOLT_LAUNCHER, {"--package", package.string(), "--data", (dataFolder() / "device").string(), "--answer", "yes",
                        "--max-seconds", std::to_string(nolt::test::kHangLimit.count())});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // A device that holds nothing has to fetch both sets in full. The words around the number in
    // the search keep a count such as 12 from matching 112 or 120.
    const auto fetched = std::to_string(nolt::pack::DemoCdnTree::kForcedFiles + nolt::pack::DemoCdnTree::kBackFiles);
    EXPECT_NE(run.output.find("Fetched " + fetched + " files ("), std::string::npos) << run.output;
}

} // namespace
