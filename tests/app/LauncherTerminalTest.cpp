// test-labels: threads
#include "engine/io/File.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LauncherRun.h"
#include "tools/nolt-pack/DemoCdnTree.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nolt::pack::DemoCdnTree;

// The real nolt-launcher on a pseudo-terminal, as a player starts it, against the demo tree that
// `nolt-pack serve` serves on 127.0.0.1.
class LauncherTerminalTest : public nolt::test::FreshWorld {
protected:
    // The order matters: the server needs the tree, and the package needs the base URL, which is
    // known only once the server has printed it.
    void SetUp() override {
        FreshWorld::SetUp();
        tree = dataFolder() / "cdn";
        ASSERT_EQ(DemoCdnTree::Write(tree, false), 1);
        serve();
        ASSERT_FALSE(baseUrl.empty()) << "nolt-pack serve printed no URL";
        nolt::test::WriteLauncherPackage(NOLT_SAMPLE_PACKAGE_DIR, dataFolder() / "package", baseUrl);
    }
    void TearDown() override {
        // This also runs when SetUp stopped early. The guard matters because server is -1 until a
        // fork succeeds, and kill with -1 would signal every process that the user may signal.
        if (server > 0) {
            ::kill(server, SIGTERM);
            int status = 0;
            ::waitpid(server, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the server stops cleanly on SIGTERM";
        }
        FreshWorld::TearDown();
    }

    // Starts the server as a child process with its output on a pipe and takes the base URL from
    // the first line it prints. If the command cannot be started, the child exits, the pipe ends
    // without a line and baseUrl stays empty, which SetUp reports.
    void serve() {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        server = ::fork();
        if (server == 0) {
            ::dup2(pipeFds[1], STDOUT_FILENO);
            ::execl(NOLT_PACK_COMMAND, NOLT_PACK_COMMAND, "serve", tree.c_str(), "0", nullptr);
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        // The parent has closed its own write end by now. Otherwise a child that died without
        // printing would leave the read below waiting forever.
        std::string line;
        char c = 0;
        while (line.find('\n') == std::string::npos && ::read(pipeFds[0], &c, 1) == 1) {
            line += c;
        }
        ::close(pipeFds[0]);
        if (const auto at = line.find(" at http://127.0.0.1:"); at != std::string::npos) {
            // Four characters skip " at ", and the fifth one taken off the length is the newline.
            // With the match at 10 and a URL of 24 characters the line has 39, and 39 - 10 - 5 is
            // 24. The URL must therefore be the last thing on the line.
            baseUrl = line.substr(at + 4, line.size() - at - 5);
        }
    }

    struct Run {
        // Stays -1 for a program that did not exit by itself, for example one that was killed.
        int exitCode = -1;
        std::string screen;
    };
    // The launcher's whole session on a terminal of its own, every extra option added.
    Run runOnTerminal(const std::vector<std::string>& extra = {}) const {
        // The data folder is the same for each call in a test, so a later run finds what an
        // earlier one stored. The launcher also gets the hang limit as its own time limit.
        std::vector<std::string> args{NOLT_LAUNCHER,
                                      "--package",
                                      (dataFolder() / "package").string(),
                                      "--data",
                                      (dataFolder() / "device").string(),
                                      "--answer",
                                      "yes",
                                      "--max-seconds",
                                      std::to_string(nolt::test::kHangLimit.count())};
        args.insert(args.end(), extra.begin(), extra.end());
        int terminal = -1;
        // The child gets a new session with the terminal as its input, output and error stream.
        // Both output streams therefore end up in the screen text, which is what lets the test say
        // that no log line was shown.
        const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
        if (child == 0) {
            // execv wants a list of plain pointers that ends with a null one. They point into
            // args, which outlives the call.
            std::vector<char*> argv;
            for (const auto& arg : args) {
                argv.push_back(const_cast<char*>(arg.c_str()));
            }
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        Run run;
        char chunk[4096];
        pollfd ready{terminal, POLLIN, 0};
        // The terminal reports an error once the program has closed its side; a program silent for
        // the hang limit is killed.
        const auto silence = std::chrono::milliseconds(nolt::test::kHangLimit).count();
        for (;;) {
            // The wait starts anew after each chunk, so this catches silence and not a long run.
            // An error from poll is treated the same way.
            if (::poll(&ready, 1, static_cast<int>(silence)) <= 0) {
                ::kill(child, SIGKILL);
                break;
            }
            const auto got = ::read(terminal, chunk, sizeof chunk);
            // On Linux, reading the terminal after the program has closed its side fails instead
            // of returning 0, so both count as the normal end.
            if (got <= 0) {
                break;
            }
            run.screen.append(chunk, static_cast<std::size_t>(got));
        }
        ::close(terminal);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A program ended by a signal has no exit code of its own. It gets -1, so it can't pass
        // for a success.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    static bool has(const Run& run, const std::string& text) { return run.screen.find(text) != std::string::npos; }

    fs::path tree;
    pid_t server = -1;
    std::string baseUrl;
};

TEST_F(LauncherTerminalTest, ThePlayerSeesTheStartTheProgressAndWhatWasFetchedButNoLogLines) {
    // The first run starts with an empty device folder, so the language question and the whole
    // download must show up.
    const auto cold = runOnTerminal();
    ASSERT_EQ(cold.exitCode, 0) << cold.screen;
    EXPECT_TRUE(has(cold, "Checking for updates...")) << cold.screen;
    EXPECT_TRUE(has(cold, "[1] English  [2] Fran")) << "the language question: " << cold.screen;
    EXPECT_TRUE(has(cold, "> English")) << "the preselected language is kept: " << cold.screen;
    EXPECT_TRUE(has(cold, "\r\x1b[K[")) << "the status line is redrawn in place: " << cold.screen;
    EXPECT_TRUE(has(cold, "% Updating resources ")) << "a progress bar with the size: " << cold.screen;
    EXPECT_TRUE(has(cold, "/13.98M")) << "the size of the forced set: " << cold.screen;
    // The terminal turns the program's newline into a carriage return and a newline, hence the
    // \r\n in front of the summary.
    EXPECT_TRUE(
        has(cold, "\r\nFetched " + std::to_string(DemoCdnTree::kForcedFiles + DemoCdnTree::kBackFiles) + " files ("))
        << "the summary starts on a line of its own: " << cold.screen;
    for (const char* logged : {"[log]", "[warning]", "[error]", "nolt-launcher: package"}) {
        EXPECT_FALSE(has(cold, logged)) << logged << " is not the player's view: " << cold.screen;
    }
    bool logged = false;
    // The log file is looked for by its extension anywhere below the device folder, so its name
    // and place may change.
    for (const auto& entry : fs::recursive_directory_iterator(dataFolder() / "device")) {
        logged =
            logged || (entry.path().extension() == ".log" &&
                       engine::File::ReadAllText(entry.path()).find("GameManager.Initialize") != std::string::npos);
    }
    EXPECT_TRUE(logged) << "the log lines went to the day's log file";

    // The tree and the device folder are unchanged, so there is nothing left to fetch.
    const auto again = runOnTerminal({"--verbose"});
    ASSERT_EQ(again.exitCode, 0) << again.screen;
    EXPECT_TRUE(has(again, "Fetched nothing in ")) << again.screen;
    EXPECT_FALSE(has(again, "Updating resources")) << again.screen;
    EXPECT_TRUE(has(again, "[log] GameManager.Initialize received")) << "--verbose shows the log lines";

    // The new version goes into the folder that the running server already serves, so neither the
    // server nor the package has to be set up again.
    ASSERT_EQ(DemoCdnTree::Write(tree, true), 2);
    const auto updated = runOnTerminal();
    ASSERT_EQ(updated.exitCode, 0) << updated.screen;
    EXPECT_TRUE(has(updated, "Fetched " + std::to_string(DemoCdnTree::kChangedFiles + 1) + " files ("))
        << "only the changed forced files and the changed background file: " << updated.screen;
}

} // namespace
