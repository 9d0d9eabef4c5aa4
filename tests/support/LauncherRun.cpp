/*
 * Prepares and runs a launcher process for tests: a copy of the sample package whose config names
 * the test's server, a loopback port for that server, and a child process whose output is
 * collected through a pipe until it ends or the hang limit passes.
 */
#include "tests/support/LauncherRun.h"

#include "engine/io/File.h"
#include "foundation/JSONArray.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNode.h"
#include "tests/support/HangLimit.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nolt::test {

namespace fs = std::filesystem;

void WriteLauncherPackage(const fs::path& samplePackage, const fs::path& to, const std::string& baseUrl) {
    fs::create_directories(to);
    fs::copy(samplePackage, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The edit is made in the copy, so the sample package stays as it was for other tests.
    const fs::path config = to / "Resources" / "LocalConfig.txt";
    const auto document = JSONNode::Parse(engine::File::ReadAllText(config));
    auto urls = std::make_shared<JSONArray>();
    urls->Add(JSONNodePtr(baseUrl));
    document->Get("formal")->Get("channelUrl")->AsObject()->Add("official", JSONNodePtr(urls));
    engine::File::WriteAllText(config, document->ToString());
}

int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which asks the kernel to choose a free one; getsockname then reads back
    // the choice.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("no free port on 127.0.0.1");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args) {
    int pipeFds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the new program. The copies dup2 makes
    // on stdout and stderr do not inherit that flag and stay open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe for " + program);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_RDONLY);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(pipeFds[1], STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        // execv needs a null-terminated list. It returns only on failure, and the child then
        // leaves with 127, without running the parent's exit handlers.
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    ProcessResult result;
    // One deadline covers the whole run, not each read: after 30 seconds of output the next poll
    // waits at most the remaining 90.
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    char chunk[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{pipeFds[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) == 0) {
            ::kill(child, SIGKILL);
            break;
        }
        const auto got = ::read(pipeFds[0], chunk, sizeof chunk);
        // Zero means end of file, reached once no process holds the write end; the parent had to
        // close its own copy for this to happen.
        if (got <= 0) {
            break;
        }
        result.output.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal, such as the kill above, has no exit status and reports -1, with
    // the output read so far kept.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace nolt::test
