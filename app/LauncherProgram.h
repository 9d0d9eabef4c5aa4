#pragma once
// Runs the engine loop at 60 frames per second on the wall clock with the launcher object in
// the first scene and the terminal front end drawing its windows, and decides the exit code:
// 0 once the game module's entry has returned and the frame after it has run (unless the
// module asked to keep running), 1 when the hand-over failed (its error is printed), 3 when
// the entry was not reached within the time limit, 4 when a start-up question was answered by
// quitting or could get no answer, 5 when the app left for a newer build (the platform side took
// the package for installation, or the app store or a web page was opened; it says which), 6 when
// the module was still running at the time limit (it says what it was waiting for).
// A run that ends with 0 prints what it fetched. Log lines reach the terminal only when verbose.
// Main thread only; once per process.

#include "app/FetchSummary.h"
#include "app/LauncherOptions.h"
#include "app/TerminalFrontEnd.h"

#include <memory>
#include <optional>

namespace app {

class LauncherProgram {
public:
    // The process's own terminal: stdout, stderr and stdin.
    [[nodiscard]] static TerminalFrontEnd::Terminal StandardTerminal();

    explicit LauncherProgram(LauncherOptions options, TerminalFrontEnd::Terminal terminal = StandardTerminal());

    [[nodiscard]] int Run();
    // Everything before the loop, on the clock the engine has: the folders, the application,
    // the front end, the watch on the hand-over and the launcher object. An exit code when the
    // set-up failed, else nothing and the frames may run.
    [[nodiscard]] std::optional<int> Start();
    // What this run fetched and how fast, for the last line; "" before Start.
    [[nodiscard]] std::string Summary() const;

    static constexpr int kExitHandOverFailed = 1;
    static constexpr int kExitBadSetup = 2;
    static constexpr int kExitTimedOut = 3;
    static constexpr int kExitQuitAtPrompt = TerminalFrontEnd::kExitQuitAtPrompt;
    static constexpr int kExitLeftForUpdate = 5;
    static constexpr int kExitStillRunning = 6;

private:
    void configureApplication() const;
    void watchHandOver();
    void quit(int code, const std::string& message) const;
    [[nodiscard]] bool timeIsUp() const;
    // What a module that asked to keep running is still waiting for.
    [[nodiscard]] static std::string moduleActivity();
    // How the app left for a newer build, or nothing while it has not.
    [[nodiscard]] static std::optional<std::string> leftForUpdate();

    LauncherOptions options;
    TerminalFrontEnd::Terminal terminal;
    std::unique_ptr<TerminalFrontEnd> frontEnd;
    std::optional<FetchSummary> fetched;
};

} // namespace app
