#pragma once
// What a running code module may ask of the program that hosts it. The launcher program ends
// after the module's entry has returned unless the module asked to keep running. Main thread only;
// a fresh world forgets the request.

namespace engine {

class CodeModuleHost {
public:
    static void RequestKeepRunning();
    [[nodiscard]] static bool keepRunningRequested();
};

} // namespace engine
