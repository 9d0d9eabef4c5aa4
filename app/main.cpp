// nolt-launcher: runs the launcher on a package folder with a terminal front end.

#include "app/LauncherOptions.h"
#include "app/LauncherProgram.h"
#include "engine/core/World.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
std::string defaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        return std::string(data) + "/nolt-launcher";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/nolt-launcher";
    }
    return {};
}
} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::LauncherOptions::Parse(args, NOLT_SAMPLE_PACKAGE_DIR, defaultDataFolder());
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "nolt-launcher: %s\n%s", error->c_str(), app::LauncherOptions::kUsage);
        return app::LauncherProgram::kExitBadSetup;
    }
    auto& options = std::get<app::LauncherOptions>(parsed);
    if (options.help) {
        std::printf("%s", app::LauncherOptions::kUsage);
        return 0;
    }
    const int code = app::LauncherProgram(std::move(options)).Run();
    // Tear the world down while every registry it uses still exists, not in static destruction.
    engine::World::Reset();
    return code;
}
