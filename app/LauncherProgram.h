#pragma once
// Runs the engine loop at 60 frames per second on the wall clock with the launcher object in
// the first scene, and decides the exit code: 0 once the game module's entry has returned and
// the frame after it has run (unless the module asked to keep running), 1 when the hand-over
// failed (its error is printed), 3 when the entry was not reached within the time limit.
// Main thread only; once per process.

#include "app/LauncherOptions.h"

namespace app {

class LauncherProgram {
public:
    explicit LauncherProgram(LauncherOptions options) : options(std::move(options)) {}

    [[nodiscard]] int Run();

    static constexpr int kExitHandOverFailed = 1;
    static constexpr int kExitBadSetup = 2;
    static constexpr int kExitTimedOut = 3;

private:
    void configureApplication() const;
    void watchHandOver();

    LauncherOptions options;
};

} // namespace app
